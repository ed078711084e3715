/*
 * Clears the whole drawable to black, then draws the 3D view and the UI over it.
 */
#include "platform/render/FrameDrawing.h"

#include <GLES3/gl3.h>

#include "platform/render/SceneRenderer.h"
#include "platform/render/ui/UiRenderer.h"

namespace platform {

void drawFrame(engine::Engine& engine, SceneRenderer& scene, UiRenderer& ui, glm::ivec2 drawable,
               const Viewport& viewport) {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // Clearing obeys the scissor box and the depth mask, so both are reset before glClear().
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, drawable.x, drawable.y);
  glDepthMask(GL_TRUE);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  scene.draw(engine, viewport);
  ui.draw(engine, viewport);
}

}  // namespace platform
