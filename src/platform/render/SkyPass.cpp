/*
 * Paints the sky as one viewport-filling triangle whose fragment shader turns each pixel into a
 * view ray and works out its colour from that direction alone. The layers go on back to front: the
 * gradient, then the sun by day or stars, aurora and moon by night, then clouds, then the far
 * land. The constructor builds the program and looks up its uniforms once; draw() uploads every
 * one of them on each call, so no sky setting is carried over between frames. Depth and blend
 * state are left to the caller.
 */
#include "platform/render/SkyPass.h"

#include <algorithm>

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

// Everything random comes from hashing integer cells, so the same cell looks the same in every
// frame. random() keeps 24 bits and divides by 2^24, giving values from 0 to just under 1. Each
// star layer uses its salt and the six after it: 12 to 18 and 2 to 8, so the layers do not share
// numbers. A row's cell count shrinks with the cosine of its latitude: at a side of 0.045 the
// first row above the horizon has 139 cells, the row at 60 degrees 68. Star centres stay within
// 0.15 to 0.85 of a cell and radii below 0.14, so discs are not cut at cell borders.
const char* const kFragment = R"(#version 300 es
precision highp float;
// The hashes need all 32 bits: at medium precision every cell would draw the same numbers.
precision highp int;
in vec2 vNdc;
out vec4 fragColor;
uniform vec3 uRight, uUp, uForward;
uniform vec2 uTanHalf;
uniform vec3 uTop, uHorizon, uGround;
uniform vec3 uSunDirection, uSunColor, uMoonDirection;
uniform float uNight, uStars, uClouds, uTime, uPixelAngle, uAurora;
uniform vec3 uAuroraColor, uBackdropColor, uWindowGlow;
uniform float uMoonRadius, uMoonPhase;
uniform int uBackdrop;
uniform bool uDetail;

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

// Stars on rows of equal-area cells: each cell may hold one, anywhere in it, of a random
// brightness, size and rate of twinkling. `cell` is the cell's side in radians, `share` how many
// cells hold a star; the largest stars carry a faint halo.
vec3 starLayer(vec3 dir, float cell, uint salt, float share, float largest) {
  float latitude = asin(clamp(dir.y, -1.0, 1.0));
  float row = floor(latitude / cell);
  float rowLatitude = (row + 0.5) * cell;
  float cells = max(1.0, floor(6.2831853 * cos(rowLatitude) / cell));
  float longitude = atan(dir.z, dir.x) + 3.1415927;
  float column = floor(longitude / 6.2831853 * cells);
  uvec2 at = uvec2(ivec2(int(row) + 1000, int(column)));
  if (random(at, salt) > share) return vec3(0.0);
  vec2 centre = vec2((column + 0.15 + 0.7 * random(at, salt + 1u)) / cells * 6.2831853,
                     (row + 0.15 + 0.7 * random(at, salt + 2u)) * cell);
  vec2 offset = vec2((longitude - centre.x) * cos(latitude), latitude - centre.y);
  float bright = pow(random(at, salt + 3u), 2.5);
  // Never smaller than a pixel, never wider than the cell keeps free round it.
  float radius = min(uPixelAngle * (0.75 + largest * bright), cell * 0.14);
  float rate = 0.8 + 4.0 * random(at, salt + 4u);
  float twinkle = 0.6 + 0.4 * sin(uTime * rate + 6.28 * random(at, salt + 5u));
  float d = length(offset);
  float glow = smoothstep(radius, radius * 0.2, d) + 0.18 * bright * exp(-d / (radius * 1.6));
  vec3 tint = mix(vec3(0.7, 0.82, 1.0), vec3(1.0, 0.88, 0.7), random(at, salt + 6u));
  return tint * glow * (0.25 + 1.2 * bright) * twinkle;
}
vec3 stars(vec3 dir) {
  // Many faint ones and a few bright ones.
  vec3 bright = starLayer(dir, 0.045, 12u, uStars * 0.7, 2.6);
  return uDetail ? bright + starLayer(dir, 0.010, 2u, uStars * 0.16, 0.6) : bright;
}

// The far land against the sky, by azimuth: rounded hills in two ridges, the farther paler in
// the haze; ridged mountains lit on the sun's side; or a town's towers with rows of windows,
// some lit at night. Returns the colour and how much of the pixel it covers.
float ridge(float azimuth, float scale, float seed) {
  vec2 p = vec2(azimuth * scale, seed);
  return noise(p) * 0.75 + noise(p * 2.3 + 5.0) * 0.25;
}
// A jagged range: sharp where two slopes meet.
float peaks(float azimuth, float seed) {
  float n = 1.0 - abs(noise(vec2(azimuth * 6.0, seed)) * 2.0 - 1.0);
  return n * 0.75 + 0.25 * (1.0 - abs(noise(vec2(azimuth * 14.0, seed + 4.0)) * 2.0 - 1.0));
}
vec4 backdrop(vec3 dir) {
  float elevation = asin(clamp(dir.y, -1.0, 1.0));
  if (uBackdrop == 0 || elevation > 0.46) return vec4(0.0);
  float azimuth = atan(dir.x, -dir.z) + 3.1415927;
  float edge = uPixelAngle * 1.2;
  vec3 sunSide = normalize(vec3(uSunDirection.x, 0.0, uSunDirection.z) + 1e-4);
  float sunAzimuth = atan(sunSide.x, -sunSide.z) + 3.1415927;
  vec3 haze = uHorizon;
  // Every theme's land has its own shape.
  float seed = floor(dot(uBackdropColor, vec3(97.0, 251.0, 53.0)));
  if (uBackdrop == 1) {
    // Two ridges of hills: the near one in the theme's colour, shaded by its slope toward the
    // light and darker at the foot; the far one between it and the haze.
    float farTop = uDetail ? 0.12 + 0.16 * ridge(azimuth, 6.0, seed + 3.0) : 0.0;
    float nearTop = 0.09 + 0.13 * ridge(azimuth + 1.3, 10.0, seed + 17.0);
    float nearSlope = (0.09 + 0.13 * ridge(azimuth + 1.31, 10.0, seed + 17.0) - nearTop) / 0.01;
    float lit = 0.5 + 0.5 * clamp(nearSlope * sin(azimuth - sunAzimuth) * 0.8, -1.0, 1.0);
    vec3 nearColor = uBackdropColor * (0.72 + 0.4 * lit) * mix(0.8, 1.05,
                     smoothstep(0.0, nearTop, elevation));
    vec3 farColor = mix(uBackdropColor * 0.95, haze, 0.45);
    float nearCover = smoothstep(nearTop + edge, nearTop - edge, elevation);
    float farCover = smoothstep(farTop + edge, farTop - edge, elevation);
    return vec4(mix(farColor, nearColor, nearCover), max(nearCover, farCover));
  }
  if (uBackdrop == 2) {
    // Mountains: sharp ridged peaks, the face toward the light brighter, snow-pale tops.
    float n = peaks(azimuth, seed);
    float top = 0.1 + 0.24 * n * n;
    float slope = peaks(azimuth + 0.004, seed) - n;
    float lit = 0.5 + 0.5 * clamp(slope * 40.0 * sin(azimuth - sunAzimuth), -1.0, 1.0);
    float height = elevation / max(top, 1e-3);
    vec3 rock = uBackdropColor * (0.7 + 0.55 * lit);
    vec3 color = mix(rock, mix(rock, haze, 0.5) * 1.25, smoothstep(0.8, 0.95, height) * step(0.2, top));
    color = mix(color, haze, 0.35 * (1.0 - smoothstep(0.0, 0.2, elevation)));
    return vec4(color, smoothstep(top + edge, top - edge, elevation));
  }
  // A skyline: towers of random widths and heights, a second row behind the first.
  const float kColumns = 180.0;
  float column = floor(azimuth / 6.2831853 * kColumns);
  uvec2 id = uvec2(uint(column), uint(seed));
  float width = 1.0 + floor(random(id, 21u) * 3.0);
  float block = floor(column / width);
  uvec2 tower = uvec2(uint(block * 7.0 + width), 5u);
  float top = 0.08 + 0.24 * pow(random(tower, 22u), 1.4);
  float behindTop = uDetail ? 0.12 + 0.14 * random(uvec2(uint(column * 0.5), 9u), 23u) : 0.0;
  float cover = smoothstep(top + edge, top - edge, elevation);
  float behind = smoothstep(behindTop + edge, behindTop - edge, elevation);
  vec3 wall = uBackdropColor * (0.85 + 0.3 * random(tower, 24u));
  vec3 farWall = mix(uBackdropColor, haze, 0.35);
  vec3 color = mix(farWall, wall, cover);
  // Windows on a grid of about half a degree, lit at random at night, the lit share changing
  // slowly as people come and go.
  vec2 grid = vec2(azimuth / 0.011, elevation / 0.015);
  vec2 inCell = fract(grid);
  uvec2 pane = uvec2(ivec2(floor(grid)) + ivec2(0, 64));
  float window = step(0.3, inCell.x) * step(inCell.x, 0.75) * step(0.3, inCell.y) *
                 step(inCell.y, 0.8) * step(elevation, top - 0.006) * cover;
  float lit = step(0.58 + 0.06 * sin(uTime * 0.05 + random(pane, 25u) * 40.0), random(pane, 26u));
  vec3 windowColor = uNight > 0.5 ? uWindowGlow * (0.65 + 0.35 * random(pane, 27u)) * lit
                                  : wall * 0.8;
  if (uDetail) color = mix(color, windowColor, window * (uNight > 0.5 ? lit : 0.7));
  return vec4(color, max(cover, behind));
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
  bool day = uNight < 0.5;
  if (up >= 0.0) {
    // By day the deep colour comes down close to the horizon, so the sky reads blue, not white.
    color = mix(uHorizon, uTop, smoothstep(0.0, 1.0, pow(up, day ? 0.4 : 0.55)));
  } else {
    color = mix(uHorizon, uGround, smoothstep(0.0, 0.12, -up));
  }
  // A bright haze along the horizon.
  color += uHorizon * (day ? 0.06 : 0.12) * exp(-abs(up) * 18.0);

  float sunCos = max(dot(dir, uSunDirection), 0.0);
  float above = smoothstep(-0.02, 0.12, up);
  if (day) {
    color += uSunColor * (0.16 * pow(sunCos, 6.0) + 0.3 * pow(sunCos, 60.0));
    // The sun's disc, a soft edge a pixel wide.
    float sunAngle = acos(min(dot(dir, uSunDirection), 1.0));
    color = mix(color, vec3(1.0, 0.98, 0.9) + uSunColor * 0.2,
                smoothstep(0.03 + uPixelAngle, 0.03, sunAngle) * above);
  } else {
    float moonAngle = acos(min(dot(dir, uMoonDirection), 1.0));
    float hidden = uMoonRadius > 0.0 ? smoothstep(uMoonRadius * 1.05, uMoonRadius, moonAngle) : 0.0;
    color += stars(dir) * above * (1.0 - hidden);
    if (uAurora > 0.0) color += aurora(dir) * uAurora * above;
    if (uMoonRadius > 0.0) {
      vec3 moonLight = vec3(0.96, 0.95, 0.86);
      // The disc in its own frame: right and up across the sky as seen from the square.
      vec3 east = normalize(cross(vec3(0.0, 1.0, 0.0), uMoonDirection) + 1e-4);
      vec3 north = cross(uMoonDirection, east);
      vec2 onDisc = vec2(dot(dir, east), dot(dir, north)) / uMoonRadius;
      float disc = smoothstep(1.0 + uPixelAngle / uMoonRadius, 1.0, length(onDisc));
      // Darker seas so it reads as the moon rather than a lamp, and the shadowed part of a
      // crescent, whose dark limb still shows faintly against the sky.
      float seas = 0.8 + 0.2 * noise(onDisc * 3.0 + 7.0) - 0.08 * noise(onDisc * 7.0);
      float shadow = smoothstep(0.95, 1.05, length(onDisc - vec2(uMoonPhase * 0.9, 0.25 * uMoonPhase)) /
                     max(1.0 - uMoonPhase * 0.05, 0.5));
      float lit = uMoonPhase > 0.0 ? shadow : 1.0;
      vec3 face = mix(color * 0.9 + moonLight * 0.04, moonLight * seas * 1.1, lit);
      color = mix(color, face, disc * above);
      float halo = max(1.0 - moonAngle / (uMoonRadius * 9.0), 0.0);
      color += moonLight * (0.06 * halo * halo + 0.05 * halo) * (1.0 - 0.7 * uMoonPhase) *
               (1.0 - disc) * above;
    }
  }

  if (uClouds > 0.0 && up > 0.0) {
    vec2 p = dir.xz / (up + 0.08) * 0.9 + vec2(uTime * 0.012, uTime * 0.004);
    float n = clouds(p);
    float threshold = 1.0 - uClouds * 0.95;
    float cover = smoothstep(threshold - 0.08, threshold + 0.25, n) * smoothstep(0.02, 0.3, up);
    vec3 lit = day ? mix(vec3(1.0), uHorizon, 0.25) + uSunColor * 0.25 * pow(sunCos, 4.0)
                   : mix(uHorizon, uTop, 0.4) * 1.4 + vec3(0.05);
    vec3 shade = mix(lit, uTop, 0.35) * (day ? 0.92 : 0.8);
    vec3 cloud = mix(lit, shade, smoothstep(threshold, threshold + 0.5, n));
    color = mix(color, cloud, cover * 0.85);
  }
  // The far land stands in front of the sky and its clouds, its foot a little below the
  // horizon as seen from above the square.
  if (uBackdrop != 0 && up > -0.012 && up < 0.45) {
    vec4 land = backdrop(dir);
    color = mix(color, land.rgb, land.a);
  }
  fragColor = vec4(color, 1.0);
}
)";

}  // namespace

// Needs a current GL context, since it creates GL objects and queries the program.
SkyPass::SkyPass() : program_("sky", kVertex, kFragment) {
  glGenVertexArrays(1, empty_.out());
  // Locations stay fixed once a program is linked, so looking them up here spares a query by name
  // in each frame. The strings must match the shader's uniform names exactly; the C++ compiler
  // cannot check them. A new uniform needs its declaration in kFragment, a lookup here and an
  // upload in draw().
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
  moonRadius_ = program_.uniform("uMoonRadius");
  moonPhase_ = program_.uniform("uMoonPhase");
  backdrop_ = program_.uniform("uBackdrop");
  backdropColor_ = program_.uniform("uBackdropColor");
  windowGlow_ = program_.uniform("uWindowGlow");
  detail_ = program_.uniform("uDetail");
}

// The triangle lies at depth 1, the far plane. With the depth test on and the buffer cleared to 1,
// it passes under GL_LEQUAL but not under GL_LESS, so the caller's depth function matters. The
// shader writes alpha 1 everywhere.
void SkyPass::draw(const RenderView& view, const engine::Environment& environment, float seconds,
                   bool detail) {
  // Must come before the uploads: glUniform calls write to the program in use.
  program_.use();
  // The ray is forward + right * (x * tanHalf.x) + up * (y * tanHalf.y), normalised per pixel, so
  // the three axes should be perpendicular unit vectors. With tanHalf.x at 0.5, the right edge's
  // middle (x = 1, y = 0) looks 26.6 degrees off the centre.
  glUniform3fv(right_, 1, glm::value_ptr(view.right));
  glUniform3fv(up_, 1, glm::value_ptr(view.up));
  glUniform3fv(forward_, 1, glm::value_ptr(view.forward));
  glUniform2fv(tanHalf_, 1, glm::value_ptr(view.tanHalfFov));
  // By day the top colour takes over faster than by night: where the ray's height is 0.1, the mix
  // is about 35 percent top colour by day and 19 percent by night.
  glUniform3fv(top_, 1, glm::value_ptr(environment.skyTop));
  // Also serves as the haze that pales the far land and tints the clouds, so changing it shifts
  // more than the gradient.
  glUniform3fv(horizon_, 1, glm::value_ptr(environment.skyHorizon));
  // Reached in full where the ray's y is -0.12; between there and the horizon the two colours
  // blend.
  glUniform3fv(ground_, 1, glm::value_ptr(environment.ground));
  // The light's direction runs from the sun to the scene, while the shader compares rays with the
  // way to the sun, hence the minus. The length must not be zero, or normalising gives no usable
  // direction. The land's shading uses this vector at night as well.
  const glm::vec3 towardsSun = -glm::normalize(environment.lightDirection);
  glUniform3fv(sunDirection_, 1, glm::value_ptr(towardsSun));
  glUniform3fv(sunColor_, 1, glm::value_ptr(environment.lightColor));
  // Must be a unit vector, because the shader takes the acos of its dot product with the ray as
  // the angle from the moon's centre. A zero vector cannot be normalised.
  const glm::vec3 moon = glm::normalize(environment.moonDirection);
  glUniform3fv(moonDirection_, 1, glm::value_ptr(moon));
  // The shader splits at 0.5, so this is a switch and not a blend between day and night.
  glUniform1f(night_, environment.night ? 1.0F : 0.0F);
  // Scales the share of cells that hold a star: at 0.5, 35 percent of the large cells and 8
  // percent of the small ones. The small cells are about 20 times as many, so the faint stars
  // still outnumber the bright.
  glUniform1f(stars_, glm::clamp(environment.starDensity, 0.0F, 1.0F));
  // More cover lowers the noise level at which cloud begins: the threshold is 0.525 at 0.5 and
  // 0.05 at 1. At 0 the shader skips the clouds altogether.
  glUniform1f(clouds_, glm::clamp(environment.cloudCover, 0.0F, 1.0F));
  // Drives the cloud drift, the twinkling, the aurora and the windows. The clouds move 0.012 noise
  // cells a second along x, about 83 seconds for one cell of the coarsest octave. A window's
  // threshold swings between 0.52 and 0.64 over some 126 seconds, so 36 to 48 percent are lit.
  glUniform1f(time_, seconds);
  // The angle in radians that one pixel spans at the middle of the view, used to soften edges and
  // to keep stars from falling below pixel size. With tanHalfFov.y at 0.5 and 1000 pixels of
  // height it is 0.001. The height must be above zero.
  glUniform1f(pixelAngle_, 2 * view.tanHalfFov.y / view.viewportPixels.y);
  // Read at night only; 0 skips the three ribbons and their noise.
  glUniform1f(aurora_, glm::clamp(environment.aurora, 0.0F, 1.0F));
  glUniform3fv(auroraColor_, 1, glm::value_ptr(environment.auroraColor));
  // An angle in radians. Zero, which negative values become, turns off the disc and the halo,
  // stops the moon from hiding stars, and avoids a division by zero. The halo reaches nine radii:
  // 0.45 for a radius of 0.05.
  glUniform1f(moonRadius_, std::max(environment.moonRadius, 0.0F));
  // Zero is a full moon. Above zero, a shadow disc slides across by 0.9 of the phase in moon
  // radii, so a small phase leaves a thin crescent and a larger one widens it: at 0.5 the shadow's
  // centre sits 0.45 radii to the side. The halo dims to 30 percent at phase 1.
  glUniform1f(moonPhase_, glm::clamp(environment.moonPhase, 0.0F, 1.0F));
  // The number itself picks the shader's branch: 0 draws no land, 1 hills, 2 mountains, and other
  // values the skyline. Reordering the enumerators would change the land without a compile error.
  glUniform1i(backdrop_, static_cast<GLint>(environment.backdrop));
  // Besides colouring the land, this seeds its shape: the shader takes the floor of r * 97 + g *
  // 251 + b * 53. (0.2, 0.4, 0.1) gives 125 and (0.2, 0.4, 0.12) gives 126, so even a slight
  // change of tint can produce a different outline.
  glUniform3fv(backdropColor_, 1, glm::value_ptr(environment.backdropColor));
  // Used for lit windows at night; by day the panes are a darker shade of their wall.
  glUniform3fv(windowGlow_, 1, glm::value_ptr(environment.windowGlow));
  // Turning it off saves the second star layer, the noise of the far hills, the heights of the
  // rear towers and the mixing in of windows.
  glUniform1i(detail_, detail ? 1 : 0);
  // The shader reads no vertex attributes, so an empty array object keeps the draw independent of
  // the arrays other passes have set up.
  glBindVertexArray(empty_.get());
  // Vertices 0, 1 and 2 land at (-1, -1), (3, -1) and (-1, 3), a triangle that contains the whole
  // clip square. Clipping removes the rest, and there is no diagonal seam as with two triangles.
  glDrawArrays(GL_TRIANGLES, 0, 3);
  // Unbinding keeps later attribute setup from being recorded in empty_.
  glBindVertexArray(0);
}

}  // namespace platform
