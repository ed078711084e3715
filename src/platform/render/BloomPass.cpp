/*
 * Adds a soft glow round the brightest parts of a rendered scene and draws the result to the
 * default framebuffer with darkened edges. glow() filters the scene into a quarter-size texture
 * and blurs it across and then down between two stages, leaving the result in stage 0. composite()
 * reads that stage, so with the glow on it has to follow a glow() call for the same scene. Both
 * turn off depth test, culling, blending and scissor and don't turn them back on.
 */
#include "platform/render/BloomPass.h"

#include <algorithm>

namespace platform {

namespace {

// The glow is worked out at this fraction of the view's size each way.
constexpr int kGlowDivisor = 4;
constexpr float kGlowStrength = 0.7F;

// One triangle made from gl_VertexID alone, with corners (-1, -1), (3, -1) and (-1, 3). It covers
// the whole viewport, and vUv runs from 0 to 1 over the visible part.
const char* const kVertex = R"(#version 300 es
out vec2 vUv;
void main() {
  vec2 corner = vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0);
  vUv = corner * 0.5 + 0.5;
  gl_Position = vec4(corner, 0.0, 1.0);
}
)";

// Four bilinear taps average the sixteen pixels a glow texel covers; only what comes near white
// (a burst, a flame, a lamp) passes.
const char* const kBrightFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D uScene;
uniform vec2 uTexel;
vec3 over(vec2 at) {
  vec3 c = texture(uScene, at).rgb;
  float peak = max(max(c.r, c.g), c.b);
  return c * smoothstep(0.86, 1.0, peak);
}
void main() {
  vec3 sum = over(vUv + vec2(-uTexel.x, -uTexel.y)) + over(vUv + vec2(uTexel.x, -uTexel.y)) +
             over(vUv + vec2(-uTexel.x, uTexel.y)) + over(vUv + vec2(uTexel.x, uTexel.y));
  fragColor = vec4(sum * 0.25, 1.0);
}
)";

// Nine weights of a Gaussian in five bilinear taps.
const char* const kBlurFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D uSource;
uniform vec2 uStep;
void main() {
  vec3 sum = texture(uSource, vUv).rgb * 0.2270270;
  sum += texture(uSource, vUv + uStep * 1.3846154).rgb * 0.3162162;
  sum += texture(uSource, vUv - uStep * 1.3846154).rgb * 0.3162162;
  sum += texture(uSource, vUv + uStep * 3.2307692).rgb * 0.0702703;
  sum += texture(uSource, vUv - uStep * 3.2307692).rgb * 0.0702703;
  fragColor = vec4(sum, 1.0);
}
)";

// With strength 0.7, a full glow lifts 0.5 to 0.85 and leaves 1.0 as it is. The darkening applies
// without the glow too: edge is 0 at the centre and about 1.28 in the corners, where some 28
// percent of the dark brown is mixed in.
const char* const kCompositeFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D uScene;
uniform sampler2D uGlow;
uniform float uStrength;
void main() {
  vec3 color = texture(uScene, vUv).rgb;
  // Added as a screen, so the glow shows round a bright thing without washing out what is
  // already bright.
  if (uStrength > 0.0) color += texture(uGlow, vUv).rgb * uStrength * (1.0 - color);
  float edge = length((vUv * 2.0 - 1.0) * vec2(1.0, 0.8));
  color = mix(color, vec3(0.05, 0.02, 0.0), 0.32 * smoothstep(0.7, 1.45, edge));
  fragColor = vec4(color, 1.0);
}
)";

}  // namespace

BloomPass::BloomPass()
    : bright_("bloom bright", kVertex, kBrightFragment),
      blur_("bloom blur", kVertex, kBlurFragment),
      composite_("composite", kVertex, kCompositeFragment) {
  // The shaders read no vertex attributes, so this array object stays empty and is bound just for
  // the draws.
  glGenVertexArrays(1, empty_.out());
  brightScene_ = bright_.uniform("uScene");
  brightTexel_ = bright_.uniform("uTexel");
  blurSource_ = blur_.uniform("uSource");
  blurStep_ = blur_.uniform("uStep");
  compositeScene_ = composite_.uniform("uScene");
  compositeGlow_ = composite_.uniform("uGlow");
  compositeStrength_ = composite_.uniform("uStrength");
}

// Makes the textures anew only when the size changes, so calling it every frame is cheap.
void BloomPass::ensure(glm::ivec2 size) {
  if (size == glowSize_) return;
  glowSize_ = size;
  for (Stage& stage : stages_)
    makeTexture(stage.texture, GL_RGBA8, size.x, size.y, &stage.framebuffer);
}

// Relies on the caller having blur_ in use, texture unit 0 active and the viewport set to the
// glow's size. The two stages must differ, as GL leaves reading a texture while drawing into it
// undefined.
void BloomPass::blur(const Stage& from, const Stage& to, glm::vec2 step) {
  glBindFramebuffer(GL_FRAMEBUFFER, to.framebuffer.get());
  glBindTexture(GL_TEXTURE_2D, from.texture.get());
  glUniform2f(blurStep_, step.x, step.y);
  glDrawArrays(GL_TRIANGLES, 0, 3);
}

int BloomPass::glow(GLuint scene, glm::ivec2 size) {
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(empty_.get());
  glActiveTexture(GL_TEXTURE0);
  // A 1080x1920 scene gives a glow of 270x480. The lower bound of 1 keeps a view under four pixels
  // from asking for an empty texture. The viewport below needs the size set here.
  ensure(glm::max(size / kGlowDivisor, glm::ivec2(1)));
  glViewport(0, 0, glowSize_.x, glowSize_.y);
  glBindFramebuffer(GL_FRAMEBUFFER, stages_[0].framebuffer.get());
  bright_.use();
  glBindTexture(GL_TEXTURE_2D, scene);
  glUniform1i(brightScene_, 0);
  // One scene pixel, not one glow texel: the taps then fall between pixels, and each averages a
  // different block of four.
  glUniform2f(brightTexel_, 1.0F / static_cast<float>(size.x), 1.0F / static_cast<float>(size.y));
  glDrawArrays(GL_TRIANGLES, 0, 3);
  blur_.use();
  glUniform1i(blurSource_, 0);
  const glm::vec2 texel = 1.0F / glm::vec2(glowSize_);
  // Blurring one axis at a time takes five taps per pass instead of 25 in one. The second pass has
  // to end in stage 0, where composite() looks for the glow.
  blur(stages_[0], stages_[1], {texel.x, 0});
  blur(stages_[1], stages_[0], {0, texel.y});
  glBindVertexArray(0);
  return 3;
}

void BloomPass::composite(GLuint scene, const Viewport& viewport, bool withGlow) {
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(empty_.get());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
  composite_.use();
  glActiveTexture(GL_TEXTURE1);
  // Without the glow the scene stands in, so unit 1 still has a valid texture, and a strength of 0
  // makes the shader skip it.
  glBindTexture(GL_TEXTURE_2D, withGlow ? stages_[0].texture.get() : scene);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, scene);
  glUniform1i(compositeScene_, 0);
  glUniform1i(compositeGlow_, 1);
  glUniform1f(compositeStrength_, withGlow ? kGlowStrength : 0.0F);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
}

}  // namespace platform
