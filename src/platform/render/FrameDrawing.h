#pragma once

#include <glm/glm.hpp>

#include "platform/render/Viewport.h"

namespace engine {
class Engine;
}

namespace platform {

class SceneRenderer;
class UiRenderer;

// One frame of the game into the default framebuffer of `drawable` pixels: black bars around
// the letterboxed viewport, the 3D view, then the UI over it. The window's, the page's and the
// benchmark's frames are all drawn so.
void drawFrame(engine::Engine& engine, SceneRenderer& scene, UiRenderer& ui, glm::ivec2 drawable,
               const Viewport& viewport);

}  // namespace platform
