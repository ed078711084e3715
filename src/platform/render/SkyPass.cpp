#include "platform/render/SkyPass.h"

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/Environment.h"

namespace platform {

namespace {

// One triangle over the whole viewport; no vertex buffer needed.
const char* const kVertex = R"(#version 300 es
out vec2 vNdc;
void main() {
  vec2 corner = vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0);
  vNdc = corner;
  gl_Position = vec4(corner, 1.0, 1.0);
}
)";

const char* const kFragment = R"(#version 300 es
precision highp float;
in vec2 vNdc;
out vec4 fragColor;
uniform vec3 uRight, uUp, uForward;
uniform vec2 uTanHalf;
uniform vec3 uTop, uHorizon, uGround;
uniform vec3 uSunDirection, uSunColor, uMoonDirection;
uniform float uNight, uStars, uClouds, uTime, uPixelAngle, uAurora;
uniform vec3 uAuroraColor;

uint hash(uvec2 v) {
  uint h = v.x * 1597334677u ^ v.y * 3812015801u;
  h ^= h >> 16; h *= 0x7feb352du; h ^= h >> 15; h *= 0x846ca68bu; h ^= h >> 16;
  return h;
}
float random(uvec2 v, uint salt) { return float(hash(v + uvec2(salt * 7919u, salt)) & 0xffffffu) / 16777216.0; }

float noise(vec2 p) {
  vec2 i = floor(p), f = fract(p);
  vec2 u = f * f * (3.0 - 2.0 * f);
  uvec2 c = uvec2(ivec2(i) + 4096);
  float a = random(c, 1u), b = random(c + uvec2(1, 0), 1u);
  float d = random(c + uvec2(0, 1), 1u), e = random(c + uvec2(1, 1), 1u);
  return mix(mix(a, b, u.x), mix(d, e, u.x), u.y);
}
float clouds(vec2 p) {
  float sum = 0.0, amplitude = 0.55;
  for (int octave = 0; octave < 5; ++octave) {
    sum += amplitude * noise(p);
    p = mat2(1.6, 1.2, -1.2, 1.6) * p + 3.1;
    amplitude *= 0.5;
  }
  return sum;
}

// Stars on rows of equal-area cells: each cell may hold one, at a random place and brightness.
vec3 stars(vec3 dir) {
  const float kCell = 0.011;
  float latitude = asin(clamp(dir.y, -1.0, 1.0));
  float row = floor(latitude / kCell);
  float rowLatitude = (row + 0.5) * kCell;
  float cells = max(1.0, floor(6.2831853 * cos(rowLatitude) / kCell));
  float longitude = atan(dir.z, dir.x) + 3.1415927;
  float column = floor(longitude / 6.2831853 * cells);
  uvec2 cell = uvec2(ivec2(int(row) + 1000, int(column)));
  if (random(cell, 2u) > uStars * 0.22) return vec3(0.0);
  vec2 at = vec2((column + 0.2 + 0.6 * random(cell, 3u)) / cells * 6.2831853,
                 (row + 0.2 + 0.6 * random(cell, 4u)) * kCell);
  vec2 offset = vec2((longitude - at.x) * cos(latitude), latitude - at.y);
  float bright = pow(random(cell, 5u), 3.0);
  float radius = uPixelAngle * (0.7 + 1.3 * bright);
  float twinkle = 0.75 + 0.25 * sin(uTime * (1.5 + 3.0 * random(cell, 6u)) + 6.28 * random(cell, 7u));
  float glow = smoothstep(radius, 0.0, length(offset)) * (0.35 + 0.65 * bright) * twinkle;
  vec3 tint = mix(vec3(0.75, 0.85, 1.0), vec3(1.0, 0.9, 0.75), random(cell, 8u));
  return tint * glow * 1.6;
}

// Ribbons of light that wind along the sky and slowly change shape: each a bright lower edge
// with rays fading upward, the colour going from the theme's green toward violet at the top.
vec3 aurora(vec3 dir) {
  float elevation = asin(clamp(dir.y, -1.0, 1.0));
  float azimuth = atan(dir.x, -dir.z);
  vec3 light = vec3(0.0);
  for (int k = 0; k < 3; ++k) {
    float f = float(k);
    float edge = 0.22 + 0.09 * f +
                 0.05 * sin(azimuth * (2.0 + f) + uTime * (0.11 + 0.04 * f) + 1.7 * f) +
                 0.025 * sin(azimuth * (5.0 + 2.0 * f) - uTime * 0.23 + f);
    float above = elevation - edge;
    float band = above < 0.0 ? exp(-above * above / 0.0004) : exp(-above / (0.07 + 0.03 * f));
    float rays = 0.55 + 0.45 * noise(vec2(azimuth * 38.0 + uTime * 0.35 * (f + 1.0), f * 11.0 + uTime * 0.2));
    float fade = smoothstep(-2.6, -1.2, azimuth) * smoothstep(2.6, 1.2, azimuth);
    vec3 tint = mix(uAuroraColor, vec3(0.65, 0.3, 0.95), smoothstep(0.0, 0.16, above));
    light += tint * band * rays * fade * (0.55 - 0.12 * f);
  }
  return light;
}

void main() {
  vec3 dir = normalize(uForward + uRight * (vNdc.x * uTanHalf.x) + uUp * (vNdc.y * uTanHalf.y));
  float up = dir.y;
  vec3 color;
  if (up >= 0.0) {
    color = mix(uHorizon, uTop, smoothstep(0.0, 1.0, pow(up, 0.55)));
  } else {
    color = mix(uHorizon, uGround, smoothstep(0.0, 0.12, -up));
  }
  // A bright haze along the horizon.
  color += uHorizon * 0.12 * exp(-abs(up) * 18.0);

  float sunCos = max(dot(dir, uSunDirection), 0.0);
  float moonCos = max(dot(dir, uMoonDirection), 0.0);
  if (uNight < 0.5) {
    color += uSunColor * (0.22 * pow(sunCos, 6.0) + 0.35 * pow(sunCos, 60.0) + 1.2 * pow(sunCos, 900.0));
  } else {
    float above = smoothstep(-0.02, 0.12, up);
    color += stars(dir) * above * (1.0 - smoothstep(0.9995, 0.99995, moonCos));
    vec3 moonLight = vec3(0.95, 0.95, 0.88);
    float disc = smoothstep(cos(0.0175), cos(0.0155), moonCos);
    // Darker seas on the disc so it reads as the moon rather than a lamp.
    vec2 onDisc = vec2(dot(dir, uRight), dot(dir, uUp)) * 180.0;
    float seas = 0.82 + 0.18 * noise(onDisc);
    color = mix(color, moonLight * seas * 1.15, disc * above);
    color += moonLight * (0.05 * pow(moonCos, 40.0) + 0.22 * pow(moonCos, 900.0)) * above;
    if (uAurora > 0.0) color += aurora(dir) * uAurora * above;
  }

  if (uClouds > 0.0 && up > 0.0) {
    vec2 p = dir.xz / (up + 0.08) * 0.9 + vec2(uTime * 0.012, uTime * 0.004);
    float n = clouds(p);
    float threshold = 1.0 - uClouds * 0.95;
    float cover = smoothstep(threshold - 0.08, threshold + 0.25, n) * smoothstep(0.02, 0.3, up);
    vec3 lit = uNight < 0.5 ? mix(vec3(1.0), uHorizon, 0.25) + uSunColor * 0.25 * pow(sunCos, 4.0)
                            : mix(uHorizon, uTop, 0.4) * 1.4 + vec3(0.05);
    vec3 shade = mix(lit, uTop, 0.35) * (uNight < 0.5 ? 0.92 : 0.8);
    vec3 cloud = mix(lit, shade, smoothstep(threshold, threshold + 0.5, n));
    color = mix(color, cloud, cover * 0.85);
  }
  fragColor = vec4(color, 1.0);
}
)";

}  // namespace

SkyPass::SkyPass() : program_("sky", kVertex, kFragment) {
  glGenVertexArrays(1, empty_.out());
  right_ = program_.uniform("uRight");
  up_ = program_.uniform("uUp");
  forward_ = program_.uniform("uForward");
  tanHalf_ = program_.uniform("uTanHalf");
  top_ = program_.uniform("uTop");
  horizon_ = program_.uniform("uHorizon");
  ground_ = program_.uniform("uGround");
  sunDirection_ = program_.uniform("uSunDirection");
  sunColor_ = program_.uniform("uSunColor");
  moonDirection_ = program_.uniform("uMoonDirection");
  night_ = program_.uniform("uNight");
  stars_ = program_.uniform("uStars");
  clouds_ = program_.uniform("uClouds");
  time_ = program_.uniform("uTime");
  pixelAngle_ = program_.uniform("uPixelAngle");
  aurora_ = program_.uniform("uAurora");
  auroraColor_ = program_.uniform("uAuroraColor");
}

void SkyPass::draw(const RenderView& view, const engine::Environment& environment, float seconds) {
  program_.use();
  glUniform3fv(right_, 1, glm::value_ptr(view.right));
  glUniform3fv(up_, 1, glm::value_ptr(view.up));
  glUniform3fv(forward_, 1, glm::value_ptr(view.forward));
  glUniform2fv(tanHalf_, 1, glm::value_ptr(view.tanHalfFov));
  glUniform3fv(top_, 1, glm::value_ptr(environment.skyTop));
  glUniform3fv(horizon_, 1, glm::value_ptr(environment.skyHorizon));
  glUniform3fv(ground_, 1, glm::value_ptr(environment.ground));
  const glm::vec3 towardsSun = -glm::normalize(environment.lightDirection);
  glUniform3fv(sunDirection_, 1, glm::value_ptr(towardsSun));
  glUniform3fv(sunColor_, 1, glm::value_ptr(environment.lightColor));
  const glm::vec3 moon = glm::normalize(environment.moonDirection);
  glUniform3fv(moonDirection_, 1, glm::value_ptr(moon));
  glUniform1f(night_, environment.night ? 1.0F : 0.0F);
  glUniform1f(stars_, glm::clamp(environment.starDensity, 0.0F, 1.0F));
  glUniform1f(clouds_, glm::clamp(environment.cloudCover, 0.0F, 1.0F));
  glUniform1f(time_, seconds);
  glUniform1f(pixelAngle_, 2 * view.tanHalfFov.y / view.viewportPixels.y);
  glUniform1f(aurora_, glm::clamp(environment.aurora, 0.0F, 1.0F));
  glUniform3fv(auroraColor_, 1, glm::value_ptr(environment.auroraColor));
  glBindVertexArray(empty_.get());
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
}

}  // namespace platform
