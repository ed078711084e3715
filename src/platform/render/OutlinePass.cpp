/*
 * Draws a coloured ring around highlighted meshes in two passes. The constructor builds both
 * shader programs and looks up their uniforms. Each draw projects the meshes' bounds to a pixel
 * rectangle, fills a mask texture with the silhouettes, then runs one screen-covering triangle
 * over the target that samples the mask around each pixel. The mask and its framebuffer live on
 * between draws and are remade when the viewport's size changes.
 */
#include "platform/render/OutlinePass.h"

#include <glm/gtc/type_ptr.hpp>

namespace platform {

namespace {

const char* const kMaskVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProjection;
void main() { gl_Position = uViewProjection * uModel * vec4(aPosition, 1.0); }
)";

const char* const kMaskFragment = R"(#version 300 es
precision mediump float;
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";
// Vertex ids 0, 1 and 2 give the corners (-1, -1), (3, -1) and (-1, 3): one triangle that covers
// the whole clip square without a vertex buffer.
const char* const kEdgeVertex = R"(#version 300 es
void main() {
  vec2 corner = vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0);
  gl_Position = vec4(corner, 0.0, 1.0);
}
)";
// A pixel outside a silhouette is on the outline when the silhouette is within the outline's
// width of it; a fainter halo follows for as far again.
const char* const kEdgeFragment = R"(#version 300 es
precision highp float;
out vec4 fragColor;
uniform sampler2D uMask;
uniform vec2 uOrigin;
uniform vec2 uTexel;
uniform float uWidth;
uniform vec4 uColor;
void main() {
  vec2 uv = (gl_FragCoord.xy - uOrigin) * uTexel;
  float inside = texture(uMask, uv).r;
  if (inside > 0.99) discard;
  float core = 0.0, halo = 0.0;
  for (int i = 0; i < 16; ++i) {
    float angle = float(i) * 0.3926991;
    vec2 step = vec2(cos(angle), sin(angle)) * uTexel;
    core = max(core, texture(uMask, uv + step * uWidth).r);
    core = max(core, texture(uMask, uv + step * uWidth * 0.5).r);
    halo = max(halo, texture(uMask, uv + step * uWidth * 2.0).r);
  }
  float alpha = max(core, halo * 0.35) * (1.0 - inside);
  if (alpha <= 0.0) discard;
  fragColor = vec4(uColor.rgb, uColor.a * alpha);
}
)";

}  // namespace

OutlinePass::OutlinePass()
    : mask_("outline mask", kMaskVertex, kMaskFragment),
      edge_("outline", kEdgeVertex, kEdgeFragment) {
  maskModel_ = mask_.uniform("uModel");
  maskViewProjection_ = mask_.uniform("uViewProjection");
  edgeMask_ = edge_.uniform("uMask");
  edgeOrigin_ = edge_.uniform("uOrigin");
  edgeTexel_ = edge_.uniform("uTexel");
  edgeWidth_ = edge_.uniform("uWidth");
  edgeColor_ = edge_.uniform("uColor");
  // Has no attributes: the ring's triangle comes from gl_VertexID alone, and binding this keeps
  // the last mesh's arrays out of that draw.
  glGenVertexArrays(1, empty_.out());
}

int OutlinePass::draw(const RenderView& view, const Viewport& viewport, float widthPixels,
                      GLuint target, std::span<const OutlinedMesh> meshes) {
  if (widthPixels <= 0 || viewport.width <= 0 || viewport.height <= 0 || meshes.empty()) return 0;
  // The screen rectangle the highlighted objects cover, so both passes touch only that.
  glm::vec2 low(1e9F), high(-1e9F);
  for (const OutlinedMesh& item : meshes) {
    for (int corner = 0; corner < 8; ++corner) {
      // Bounds are taken from the unit cube around the local origin, so a mesh must fit within
      // -0.5..0.5 on each axis or the scissor may cut its silhouette.
      const glm::vec3 local((corner & 1) ? 0.5F : -0.5F, (corner & 2) ? 0.5F : -0.5F,
                            (corner & 4) ? 0.5F : -0.5F);
      const glm::vec3 world(item.model * glm::vec4(local, 1));
      const glm::vec3 pixel = view.toPixel(world);
      if (pixel.z <= view.nearPlane) {
        // Part of it is behind the camera: take the whole viewport.
        low = glm::vec2(0);
        // Corners visited later can only widen these bounds, so one such corner is enough.
        high = view.viewportPixels;
      } else {
        low = glm::min(low, glm::vec2(pixel));
        high = glm::max(high, glm::vec2(pixel));
      }
    }
  }
  // The halo samples the mask at twice the width, so the rectangle grows by that and 2 spare
  // pixels: a width of 3 gives 8.
  const float margin = 2 * widthPixels + 2;
  const glm::ivec2 from = glm::max(glm::ivec2(glm::floor(low - margin)), glm::ivec2(0));
  const glm::ivec2 to =
      glm::min(glm::ivec2(glm::ceil(high + margin)), glm::ivec2(viewport.width, viewport.height));
  // Empty when the objects lie outside the viewport; no GL state has been changed yet.
  if (to.x <= from.x || to.y <= from.y) return 0;

  const glm::ivec2 size(viewport.width, viewport.height);
  // The initial size of 0 x 0 never equals a viewport that passed the first check, so the first
  // draw always creates the texture.
  if (size != maskSize_) {
    makeTexture(maskTexture_, GL_R8, size.x, size.y, &maskFramebuffer_);
    maskSize_ = size;
  }

  // The silhouettes, whole even where something stands in front of them.
  glBindFramebuffer(GL_FRAMEBUFFER, maskFramebuffer_.get());
  glViewport(0, 0, size.x, size.y);
  glEnable(GL_SCISSOR_TEST);
  glScissor(from.x, from.y, to.x - from.x, to.y - from.y);
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  // Every mesh writes a plain 1, so overlapping silhouettes merge and share one ring.
  glDisable(GL_BLEND);
  mask_.use();
  glUniformMatrix4fv(maskViewProjection_, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
  for (const OutlinedMesh& item : meshes) {
    glUniformMatrix4fv(maskModel_, 1, GL_FALSE, glm::value_ptr(item.model));
    glBindVertexArray(item.vertexArray);
    glDrawElements(GL_TRIANGLES, item.indexCount, GL_UNSIGNED_INT, nullptr);
  }

  // The ring around them, in the first highlight's colour.
  const glm::vec4 color = meshes.front().color;
  glBindFramebuffer(GL_FRAMEBUFFER, target);
  glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
  // The mask starts at 0, 0 but the target's viewport may not, so its offset is added here and
  // taken off again in the shader through uOrigin.
  glScissor(viewport.x + from.x, viewport.y + from.y, to.x - from.x, to.y - from.y);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that an opaque target stays opaque: 0.5 over 1 gives 0.5 + 0.5 =
  // 1, where GL_SRC_ALPHA would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  edge_.use();
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, maskTexture_.get());
  glUniform1i(edgeMask_, 0);
  glUniform2f(edgeOrigin_, static_cast<float>(viewport.x), static_cast<float>(viewport.y));
  glUniform2f(edgeTexel_, 1.0F / static_cast<float>(size.x), 1.0F / static_cast<float>(size.y));
  glUniform1f(edgeWidth_, widthPixels);
  glUniform4fv(edgeColor_, 1, glm::value_ptr(color));
  glBindVertexArray(empty_.get());
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  // The scissor test stays enabled on return, opened to the whole viewport.
  glScissor(viewport.x, viewport.y, viewport.width, viewport.height);
  return static_cast<int>(meshes.size()) + 1;
}

}  // namespace platform
