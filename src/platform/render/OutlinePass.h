#pragma once

#include <span>

#include <glm/glm.hpp>

#include "platform/render/GlProgram.h"
#include "platform/render/RenderView.h"
#include "platform/render/Viewport.h"

namespace platform {

// One highlighted mesh as the outline sees it: where it stands and what to draw.
struct OutlinedMesh {
  glm::mat4 model{1};
  GLuint vertexArray = 0;  // positions at location 0, indices bound
  GLsizei indexCount = 0;
  glm::vec4 color{1, 0.85F, 0.2F, 1};  // its highlight's
};

// The ring around highlighted objects, drawn over everything else of the view: their whole
// silhouettes (even where something stands in front of them) into a mask the size of the view,
// then a ring in the first one's colour wherever a silhouette lies within the ring's width, and
// a fainter halo as far again. Both steps touch only the rectangle the objects cover.
class OutlinePass {
 public:
  OutlinePass();
  // An outline `widthPixels` wide around `meshes`, blended into `target` (the view's
  // framebuffer); 0 wide or no meshes draws nothing. Leaves `target` bound. Returns the draws
  // issued.
  int draw(const RenderView& view, const Viewport& viewport, float widthPixels, GLuint target,
           std::span<const OutlinedMesh> meshes);

 private:
  GlProgram mask_;
  GlProgram edge_;
  GlTexture maskTexture_;
  GlFramebuffer maskFramebuffer_;
  glm::ivec2 maskSize_{0, 0};
  GlVertexArray empty_;
  GLint maskModel_ = -1, maskViewProjection_ = -1;
  GLint edgeMask_ = -1, edgeOrigin_ = -1, edgeTexel_ = -1, edgeWidth_ = -1, edgeColor_ = -1;
};

}  // namespace platform
