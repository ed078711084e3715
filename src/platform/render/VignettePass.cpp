/*
 * Blends a dark tint over the bound framebuffer, stronger with distance from the centre, using one
 * triangle made from vertex numbers.
 */
#include "platform/render/VignettePass.h"

namespace platform {

namespace {

const char* const kVertex = R"(#version 300 es
out vec2 vNdc;
void main() {
  vec2 corner = vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0);
  vNdc = corner;
  gl_Position = vec4(corner, 0.0, 1.0);
}
)";

// At a corner the distance is 1.28, giving an alpha of about 0.28; below 0.7 it is 0.
const char* const kFragment = R"(#version 300 es
precision mediump float;
in vec2 vNdc;
out vec4 fragColor;
void main() {
  float edge = length(vNdc * vec2(1.0, 0.8));
  fragColor = vec4(0.05, 0.02, 0.0, 0.32 * smoothstep(0.7, 1.45, edge));
}
)";

}  // namespace

VignettePass::VignettePass() : program_("vignette", kVertex, kFragment) {
  glGenVertexArrays(1, empty_.out());
}

void VignettePass::draw() {
  program_.use();
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  // Colour blends by alpha while the target's own alpha is kept.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
  glBindVertexArray(empty_.get());
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  // The depth test stays off afterwards.
  glDisable(GL_BLEND);
}

}  // namespace platform
