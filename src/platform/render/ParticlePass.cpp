#include "platform/render/ParticlePass.h"

#include <algorithm>
#include <array>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/Environment.h"

namespace platform {

namespace {

// Each sprite is a quad around the segment from tail to head in view space, widened by the
// radius (and lengthened by it at round ends). Sprites thinner than a pixel are drawn a pixel
// wide and dimmed instead, so small sparks do not flicker as they cross pixel centres.
const char* const kVertex = R"(#version 300 es
layout(location = 0) in vec4 aHead;
layout(location = 1) in vec4 aTail;
layout(location = 2) in vec4 aColor;
uniform mat4 uView;
uniform mat4 uProjection;
uniform float uPixelScale;  // world units per pixel at depth 1
uniform float uReach;       // how far the quad reaches beyond the sprite, in radii
uniform int uGlow;
uniform vec3 uLight;        // what lights smoke and scraps
uniform int uLightCount;    // the bursts that light the smoke near them
uniform vec4 uLightPlace[8];  // world position, reach
uniform vec3 uLightColor[8];
out vec2 vLocal;
out vec3 vLight;
flat out float vLength;
flat out int vShape;
out vec4 vColor;
void main() {
  vec3 head = (uView * vec4(aHead.xyz, 1.0)).xyz;
  vec3 tail = (uView * vec4(aTail.xyz, 1.0)).xyz;
  int shape = int(aTail.w + 0.5);
  float radius = aHead.w;
  float pixel = uPixelScale * max(-head.z, 1e-3) * 1.5;
  vec4 color = aColor;
  if (radius < pixel) {
    color.a *= (radius / pixel) * (radius / pixel);
    radius = pixel;
  }
  vec2 axis = head.xy - tail.xy;
  float len = length(axis);
  vec2 along = len > 1e-6 ? axis / len : vec2(1.0, 0.0);
  vec2 side = vec2(-along.y, along.x);
  float atHead = (gl_VertexID & 1) == 1 ? 1.0 : 0.0;
  float across = (gl_VertexID & 2) == 2 ? 1.0 : -1.0;
  float ends = shape == 0 ? 0.0 : 1.0;  // a ribbon piece has no round ends
  float reach = radius * uReach;
  vec3 base = mix(tail, head, atHead);
  float outward = (atHead * 2.0 - 1.0) * ends;
  vec2 offset = along * outward * reach + side * across * reach;
  // In radii of the sprite: the segment runs from 0 to vLength along x.
  vLocal = vec2(atHead * len / radius + outward * uReach, across * uReach);
  vLength = len / radius;
  vShape = shape;
  vColor = color;
  vLight = uLight;
  if (uGlow == 0) {
    for (int i = 0; i < uLightCount; ++i) {
      vec3 to = uLightPlace[i].xyz - aHead.xyz;
      float near = max(1.0 - length(to) / uLightPlace[i].w, 0.0);
      vLight += uLightColor[i] * near * near;
    }
  }
  gl_Position = uProjection * vec4(base + vec3(offset, 0.0), 1.0);
}
)";

const char* const kFragment = R"(#version 300 es
precision highp float;
in vec2 vLocal;
flat in float vLength;
flat in int vShape;
in vec4 vColor;
in vec3 vLight;
out vec4 fragColor;
uniform highp int uGlow;
uniform float uReach;
uniform float uCover;     // how much a glowing sprite hides what is behind it
uniform float uSaturate;  // above 1 by day, so colours hold against a bright sky
uniform float uCore;      // how white-hot a star's centre burns
void main() {
  // Distance from the sprite's segment, in radii.
  float dx = vShape == 0 ? 0.0 : (vLocal.x < 0.0 ? vLocal.x : max(vLocal.x - vLength, 0.0));
  float d = length(vec2(dx, vLocal.y));
  if (d >= uReach) discard;
  if (uGlow == 1) {
    // A hot core, its soft glow, and a faint wide halo that lets far sparks carry.
    // A round head: a solid hot disc, then a soft fall-off into the halo.
    float edge = 1.0 - d / uReach;
    float glow = exp(-d * d * 2.0) + 0.3 * exp(-d * 1.6) * edge;
    float core = smoothstep(0.55, 0.1, d);
    float grey = dot(vColor.rgb, vec3(0.3, 0.55, 0.15));
    vec3 hue = max(mix(vec3(grey), vColor.rgb, uSaturate), 0.0);
    vec3 color = hue * glow + vec3(1.0, 0.95, 0.85) * core * uCore;
    fragColor = vec4(color * vColor.a, uCover * min(glow, 1.0) * vColor.a);
  } else if (vShape == 2) {
    if (d >= 1.0) discard;
    float puff = pow(1.0 - d * d, 1.6);
    float alpha = vColor.a * puff * 0.85;
    fragColor = vec4(vColor.rgb * vLight * alpha, alpha);
  } else {
    if (d >= 1.0) discard;
    float alpha = vColor.a * smoothstep(1.0, 0.6, d);
    fragColor = vec4(vColor.rgb * vLight * alpha, alpha);
  }
}
)";

constexpr std::size_t kFirstCapacity = 4096;
// The shader's arrays of burst lights hold this many.
constexpr std::size_t kMostSmokeLights = 8;
static_assert(BurstLights::kMaxLights <= kMostSmokeLights);
// A glowing sprite's halo reaches this many radii out; beyond it the glow is under 1% of the
// core's, and on a software renderer every radius more is paid for in every pixel of the quad.
constexpr float kGlowReach = 1.8F;

}  // namespace

ParticlePass::ParticlePass() : program_("particles", kVertex, kFragment) {
  view_ = program_.uniform("uView");
  projection_ = program_.uniform("uProjection");
  pixelScale_ = program_.uniform("uPixelScale");
  glow_ = program_.uniform("uGlow");
  light_ = program_.uniform("uLight");
  reach_ = program_.uniform("uReach");
  cover_ = program_.uniform("uCover");
  saturate_ = program_.uniform("uSaturate");
  core_ = program_.uniform("uCore");
  lightCount_ = program_.uniform("uLightCount");
  lightPlace_ = program_.uniform("uLightPlace");
  lightColor_ = program_.uniform("uLightColor");
  glGenVertexArrays(1, vertexArray_.out());
  glGenBuffers(1, corners_.out());
  glGenBuffers(1, indices_.out());
  glBindVertexArray(vertexArray_.get());
  glBindBuffer(GL_ARRAY_BUFFER, corners_.get());
  for (GLuint attribute = 0; attribute < 3; ++attribute) {
    glEnableVertexAttribArray(attribute);
    glVertexAttribPointer(attribute, 4, GL_FLOAT, GL_FALSE, sizeof(SpriteInstance),
                          reinterpret_cast<const void*>(attribute * sizeof(glm::vec4)));
  }
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  reserve(kFirstCapacity);
}

void ParticlePass::reserve(std::size_t sprites) {
  if (sprites <= capacity_) return;
  capacity_ = std::max(sprites, capacity_ * 2);
  // Two triangles a sprite over its corners 4n .. 4n + 3; the vertex shader reads which corner
  // it is from the vertex's index, as a strip of four would number them.
  std::vector<std::uint32_t> indices;
  indices.reserve(capacity_ * 6);
  for (std::uint32_t first = 0; first < capacity_ * 4; first += 4)
    indices.insert(indices.end(), {first, first + 1, first + 2, first + 2, first + 1, first + 3});
  glBindVertexArray(vertexArray_.get());
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_.get());
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
               GL_STATIC_DRAW);
  glBindVertexArray(0);
  cornerData_.reserve(capacity_ * 4);
}

int ParticlePass::drawSprites(const std::vector<SpriteInstance>& sprites) {
  if (sprites.empty()) return 0;
  cornerData_.clear();
  for (const SpriteInstance& sprite : sprites)
    cornerData_.insert(cornerData_.end(), 4, sprite);
  glBindBuffer(GL_ARRAY_BUFFER, corners_.get());
  // Orphaning the old storage lets the driver keep drawing from it while this frame's fills a
  // fresh block.
  glBufferData(GL_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(cornerData_.size() * sizeof(SpriteInstance)),
               cornerData_.data(), GL_STREAM_DRAW);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(sprites.size() * 6), GL_UNSIGNED_INT, nullptr);
  return 1;
}

void ParticlePass::uploadLights(const BurstLights& lights, float share) {
  const auto shown = lights.lights();
  const auto count = std::min(shown.size(), kMostSmokeLights);
  std::array<glm::vec4, kMostSmokeLights> places{};
  std::array<glm::vec3, kMostSmokeLights> colors{};
  for (std::size_t i = 0; i < count; ++i) {
    // Smoke a burst stands in is lit more than the ground it reaches: the light does not
    // travel far to it, and it should glow in the burst's colour.
    places[i] = glm::vec4(shown[i].position, std::max(shown[i].range * 1.3F, 1e-3F));
    colors[i] = shown[i].color * 0.8F * share;
  }
  const auto n = static_cast<GLsizei>(count);
  glUniform1i(lightCount_, n);
  if (n == 0) return;
  glUniform4fv(lightPlace_, n, glm::value_ptr(places[0]));
  glUniform3fv(lightColor_, n, glm::value_ptr(colors[0]));
}

int ParticlePass::draw(const RenderView& view, const ParticleBatch& batch,
                       const engine::Environment& environment, float glowShare) {
  if (batch.glowing().empty() && batch.blended().empty()) return 0;
  program_.use();
  glUniformMatrix4fv(view_, 1, GL_FALSE, glm::value_ptr(view.view));
  glUniformMatrix4fv(projection_, 1, GL_FALSE, glm::value_ptr(view.projection));
  glUniform1f(pixelScale_, view.worldPerPixel(1));
  // Smoke takes the light of the scene, dim at night; by day it is drawn darker than the sky
  // so that the bursts in front of it read against the blue.
  const float daySmoke = environment.night ? 1.0F : 0.62F;
  const glm::vec3 light =
      glm::min(environment.ambient * 1.3F + environment.lightColor * 0.55F, glm::vec3(1.1F)) *
      daySmoke;
  glUniform3fv(light_, 1, glm::value_ptr(light));
  uploadLights(batch.lights(), glowShare);
  // Before the vertex array is bound for the draws: growing binds it to give it new indices.
  reserve(std::max(batch.blended().size(), batch.glowing().size()));
  glBindVertexArray(vertexArray_.get());
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);

  // Premultiplied colour for both: smoke covers by its alpha, glow mostly adds.
  glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
  glUniform1i(glow_, 0);
  glUniform1f(reach_, 1.0F);
  int draws = drawSprites(batch.blended());

  glUniform1i(glow_, 1);
  glUniform1f(reach_, kGlowReach);
  // Against a daylit sky added light barely shows: by day sparks cover more of what is behind.
  glUniform1f(cover_, environment.night ? 0.15F : 0.5F);
  glUniform1f(saturate_, environment.night ? 1.1F : 1.45F);
  glUniform1f(core_, environment.night ? 0.55F : 0.3F);
  // A share of the glow is a constant factor on what the sprites add; what they cover is kept.
  glBlendColor(glowShare, glowShare, glowShare, 1);
  glBlendFuncSeparate(GL_CONSTANT_COLOR, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
  draws += drawSprites(batch.glowing());

  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  return draws;
}

}  // namespace platform
