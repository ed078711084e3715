/*
 * Paints the store's pictures from shapes and gradients: a preview card for each theme, one for
 * each lighter, and the backdrop behind them. storePictures only lists the painters; the drawing
 * happens when a painter is called with a raster. Each painter works from back to front, so the
 * order of fills decides what covers what, and the raster's clip and hidden area are shared state
 * that a step must reset before the next one. Positions are fractions of the picture with y
 * pointing up, and scattered details are keyed by item numbers instead of a running generator.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "content/materials/LighterSkins.h"
#include "content/pictures/PictureNames.h"
#include "content/pictures/PicturePainter.h"
#include "content/pictures/PictureStyle.h"

namespace content::pictures {

namespace {

using paint::Bounds;
using paint::Paint;
using paint::Raster;
using paint::Shape;

constexpr float kPi = glm::pi<float>();

glm::vec4 opaque(glm::vec3 c) {
  return {c, 1};
}

// A `t` of 0 gives `a` and 1 gives `b`. Alpha is blended along with the colour, and `t` is not
// clamped.
glm::vec4 mix(glm::vec4 a, glm::vec4 b, float t) {
  return a + (b - a) * t;
}

enum class Horizon { Hills, Mountains, Skyline };
enum class Extra { None, Aurora, Lanterns };
// None also means night: paintTheme then leaves the white caps off the mountains and warms the
// pool of light on the ground.
enum class Sun { None, High, Low };

// What a theme's preview shows; the colours are those of the theme scene it stands for.
struct ThemeArt {
  glm::vec3 skyTop;
  glm::vec3 skyHorizon;
  glm::vec3 ground;
  Sun sun;
  // A share of forty stars: 0.5 draws 20.
  float stars;
  float moon;  // the scene's moon size; 0 for none
  // 0 draws no cloud; above that the count is one plus the whole part of five times this, so 0.25
  // gives 2 and 0.45 gives 3.
  float clouds;
  glm::vec3 cloudColor;
  Horizon horizon;
  glm::vec3 horizonColor;
  // Read only for a skyline; black leaves the windows out.
  glm::vec3 windowGlow;
  Extra extra;
  glm::vec3 extraGlow;
  // paintTheme draws the first three at most.
  std::vector<glm::vec3> bursts;  // firework colours of a night show
};

// Entry 0 is theme 1, so the order here is the themes' numbering. The entries are filled by
// position, which means a new field has to be added at the same place in each of them. The table
// is built on the first call and the reference stays good afterwards.
const std::array<ThemeArt, 9>& themeArt() {
  static const std::array<ThemeArt, 9> art{{
      {{0.20F, 0.48F, 0.92F},
       {0.70F, 0.86F, 1.0F},
       {0.42F, 0.40F, 0.33F},
       Sun::High,
       0,
       0,
       0.25F,
       {1, 1, 1},
       Horizon::Hills,
       {0.38F, 0.58F, 0.36F},
       {0, 0, 0},
       Extra::None,
       {0, 0, 0},
       {}},
      {{0.01F, 0.02F, 0.08F},
       {0.06F, 0.09F, 0.20F},
       {0.08F, 0.08F, 0.10F},
       Sun::None,
       0.9F,
       8,
       0,
       {1, 1, 1},
       Horizon::Hills,
       {0.04F, 0.05F, 0.08F},
       {0, 0, 0},
       Extra::None,
       {0, 0, 0},
       {{0.55F, 0.75F, 1}, {0.8F, 0.6F, 1}}},
      {{0.33F, 0.45F, 0.75F},
       {1.0F, 0.78F, 0.45F},
       {0.50F, 0.40F, 0.28F},
       Sun::Low,
       0,
       0,
       0.35F,
       {1, 0.88F, 0.72F},
       Horizon::Mountains,
       {0.52F, 0.40F, 0.40F},
       {0, 0, 0},
       Extra::None,
       {0, 0, 0},
       {}},
      {{0.16F, 0.08F, 0.32F},
       {0.85F, 0.42F, 0.50F},
       {0.20F, 0.15F, 0.22F},
       Sun::None,
       0.3F,
       6,
       0.3F,
       {0.55F, 0.35F, 0.55F},
       Horizon::Skyline,
       {0.12F, 0.07F, 0.18F},
       {1.0F, 0.70F, 0.35F},
       Extra::None,
       {0, 0, 0},
       {{1, 0.45F, 0.75F}, {1.0F, 0.78F, 0.35F}}},
      {{0.0F, 0.03F, 0.18F},
       {0.05F, 0.18F, 0.45F},
       {0.10F, 0.10F, 0.16F},
       Sun::None,
       0.5F,
       0,
       0,
       {1, 1, 1},
       Horizon::Skyline,
       {0.03F, 0.05F, 0.12F},
       {1.0F, 0.85F, 0.45F},
       Extra::Lanterns,
       {1.0F, 0.55F, 0.15F},
       {{0.3F, 0.6F, 1}, {1, 0.3F, 0.3F}, {0.3F, 1, 0.5F}}},
      {{0.55F, 0.70F, 0.95F},
       {1.0F, 0.82F, 0.85F},
       {0.55F, 0.50F, 0.48F},
       Sun::Low,
       0,
       0,
       0.45F,
       {1, 0.90F, 0.93F},
       Horizon::Hills,
       {0.62F, 0.58F, 0.72F},
       {0, 0, 0},
       Extra::None,
       {0, 0, 0},
       {}},
      {{0.03F, 0.05F, 0.14F},
       {0.15F, 0.20F, 0.32F},
       {0.14F, 0.15F, 0.18F},
       Sun::None,
       0.4F,
       30,
       0.2F,
       {0.35F, 0.38F, 0.48F},
       Horizon::Mountains,
       {0.06F, 0.07F, 0.12F},
       {0, 0, 0},
       Extra::None,
       {0, 0, 0},
       {{0.9F, 0.92F, 1}}},
      {{0.0F, 0.06F, 0.08F},
       {0.05F, 0.28F, 0.22F},
       {0.08F, 0.12F, 0.12F},
       Sun::None,
       0.75F,
       0,
       0,
       {1, 1, 1},
       Horizon::Mountains,
       {0.03F, 0.06F, 0.07F},
       {0, 0, 0},
       Extra::Aurora,
       {0.25F, 1.0F, 0.6F},
       {{0.3F, 1, 0.6F}, {0.2F, 0.8F, 1}}},
      {{0.12F, 0.0F, 0.04F},
       {0.55F, 0.08F, 0.12F},
       {0.16F, 0.07F, 0.08F},
       Sun::None,
       0.35F,
       0,
       0,
       {1, 1, 1},
       Horizon::Skyline,
       {0.10F, 0.02F, 0.04F},
       {1.0F, 0.80F, 0.40F},
       Extra::Lanterns,
       {1.0F, 0.20F, 0.10F},
       {{1, 0.25F, 0.15F}, {1.0F, 0.78F, 0.35F}, {1, 0.2F, 0.3F}}},
  }};
  return art;
}

// `r` is the distance from the centre to the beads at the ray tips; the halo reaches a little
// further, to 1.1 r, and fades to nothing there.
void burst(Raster& raster, glm::vec2 c, float r, glm::vec3 colour, std::uint32_t seed) {
  raster.fill(Shape::circle(c, r * 1.1F),
              Paint::radial(c, glm::vec2(r * 1.1F),
                            {{0, glm::vec4(colour, 0.35F)}, {1, glm::vec4(colour, 0)}}));
  const int rays = 14;
  for (int i = 0; i < rays; ++i) {
    // Fourteen rays stand about 25.7 degrees apart. A scatter value of 1 turns a ray by 0.3 of
    // that step, about 7.7 degrees, so the spokes look uneven without running into each other.
    const float a = 2 * kPi *
                    (static_cast<float>(i) + scatter(seed, static_cast<std::uint32_t>(i)) * 0.3F) /
                    rays;
    const glm::vec2 d(std::cos(a), std::sin(a));
    // The pixel minimums keep small bursts visible: at r = 10 the streak's half width would be
    // 0.35, and 0.6 is used instead.
    raster.fill(Shape::segment(c + d * (r * 0.3F), c + d * (r * 0.85F), std::max(0.6F, r * 0.035F)),
                mix(glm::vec4(colour, 1), kWhite, 0.3F), 0.85F);
    raster.fill(Shape::circle(c + d * r, std::max(0.8F, r * 0.07F)),
                mix(glm::vec4(colour, 1), kWhite, 0.6F));
  }
  raster.fill(Shape::circle(c, std::max(1.0F, r * 0.1F)), kWhite, 0.9F);
}

void cloud(Raster& raster, glm::vec2 c, float s, glm::vec4 colour) {
  // The puffs are joined into one shape before filling. Filled one by one at 0.95 opacity, their
  // overlaps would show as denser patches. The top is at 0.22 + 0.58 = 0.8 s, which is where the
  // gradient starts.
  const Shape puff =
      Shape::circle(c + glm::vec2(-0.5F, 0) * s, s * 0.42F) |
      Shape::circle(c + glm::vec2(0, 0.22F) * s, s * 0.58F) |
      Shape::circle(c + glm::vec2(0.55F, 0.02F) * s, s * 0.4F) |
      Shape::roundedRect(c + glm::vec2(-0.9F, -0.4F) * s, c + glm::vec2(0.95F, 0.1F) * s, s * 0.3F);
  raster.fill(puff,
              Paint::linear(c + glm::vec2(0, 0.8F * s), c - glm::vec2(0, 0.4F * s), colour,
                            mix(colour, rgb(0x8090B0), 0.25F)),
              0.95F);
}

// `number` counts from 1 and must not exceed the table's nine entries, as the lookup does not
// check it.
void paintTheme(Raster& raster, int number) {
  const ThemeArt& art = themeArt()[static_cast<std::size_t>(number - 1)];
  const bool night = art.sun == Sun::None;
  const glm::vec2 size = raster.size();
  const float unit = std::min(size.x, size.y);
  const Bounds box = inset(raster, unit * 0.05F);
  const glm::vec2 ext = extent(box);
  const float radius = unit * 0.1F;
  const Shape card = Shape::roundedRect(box.min, box.max, radius);
  const float edge = std::max(2.0F, unit * 0.02F);
  // Each hidden shape matches what the next layer covers: first the white rim over the dark
  // border, then the sky over the rim. It has to be cleared before the sky, which fills the card
  // itself.
  raster.setHidden(card.grown(edge));
  raster.shadow(card.grown(edge * 2), {0, -unit * 0.025F}, unit * 0.03F, kShadow);
  raster.fill(card.grown(edge * 2), rgb(0x2E1458));
  raster.setHidden(card);
  raster.fill(card.grown(edge), kWhite);
  raster.setHidden(std::nullopt);
  // From here the scenery may run past the card, as the hills and the ground do, and the clip
  // gives it the rounded corners. It stays on until the ground is done.
  raster.setClip(card);
  // The sky reaches its horizon colour at 0.3 of the card's height, above the ground's top at
  // 0.14; the land painted later fills the gap between them.
  const float horizon = box.min.y + ext.y * 0.3F;
  raster.fill(card, Paint::linear({0, box.max.y}, {0, horizon}, opaque(art.skyTop),
                                  opaque(art.skyHorizon)));
  // Maps fractions of the card to pixels: (0, 0) is the bottom left and (1, 1) the top right.
  const auto point = [&](float x, float y) { return box.min + ext * glm::vec2(x, y); };

  const int stars = static_cast<int>(art.stars * 40);
  for (int i = 0; i < stars; ++i) {
    const auto item = static_cast<std::uint32_t>(i);
    const glm::vec2 at = point(scatter(item, 1), 0.4F + 0.6F * scatter(item, 2));
    // One value picks both the kind of star and its brightness: 0.5 gives a dot at 0.75 opacity,
    // 0.9 a sparkle.
    const float twinkle = scatter(item, 3);
    if (twinkle > 0.85F) {
      raster.fill(sparkle(at, unit * 0.05F), kWhite, 0.9F);
    } else {
      raster.fill(Shape::circle(at, std::max(0.6F, unit * 0.006F * (1 + twinkle))), kWhite,
                  0.5F + 0.5F * twinkle);
    }
  }
  if (art.sun == Sun::High) {
    const glm::vec2 at = point(0.74F, 0.8F);
    raster.glow(Shape::circle(at, unit * 0.09F), unit * 0.14F, rgb(0xFFF6C0, 0.8F));
    raster.fill(Shape::circle(at, unit * 0.09F), rgb(0xFFF4B0));
  } else if (art.sun == Sun::Low) {
    // The low sun must be painted before the land, which then covers its foot. On a hilly card the
    // left hill rises to 0.42 of the height, almost to the sun's centre at 0.44.
    const glm::vec2 at = point(0.28F, 0.44F);
    raster.glow(Shape::circle(at, unit * 0.12F), unit * 0.22F,
                mix(opaque(art.skyHorizon), kWhite, 0.5F));
    raster.fill(Shape::circle(at, unit * 0.12F), mix(opaque(art.skyHorizon), rgb(0xFFF6D0), 0.6F));
  }
  if (art.moon > 0) {
    // A moon size of 8 gives a radius of 0.082 of the card's unit, and 30 gives 0.17.
    const float r = unit * (0.05F + 0.004F * art.moon);
    const glm::vec2 at = point(0.76F, 0.76F);
    raster.glow(Shape::circle(at, r), r * 1.4F, rgb(0xE8F0FF, 0.45F));
    // The crescent is this disc less a slightly smaller one shifted right and up, so the part left
    // over lies at the lower left.
    const Shape disc = Shape::circle(at, r);
    // A small moon shows as a crescent, the full moon whole with its seas.
    const Shape moon =
        art.moon < 20 ? disc - Shape::circle(at + glm::vec2(r * 0.5F, r * 0.3F), r * 0.85F) : disc;
    raster.fill(moon, rgb(0xF4F2E0));
    if (art.moon >= 20) {
      raster.fill(Shape::circle(at + glm::vec2(-0.3F, 0.2F) * r, r * 0.22F), rgb(0xD8D4C0));
      raster.fill(Shape::circle(at + glm::vec2(0.25F, -0.3F) * r, r * 0.16F), rgb(0xD8D4C0));
    }
  }
  if (art.extra == Extra::Aurora) {
    for (int band = 0; band < 2; ++band) {
      std::vector<glm::vec2> wave;
      for (int i = 0; i <= 24; ++i) {
        const float x = static_cast<float>(i) / 24;
        // x runs from -0.1 to 1.1, which puts the ribbon's round ends outside the clipped card.
        // The second band sits 0.08 higher with its wave shifted.
        wave.push_back(point(x * 1.2F - 0.1F,
                             0.66F + 0.08F * static_cast<float>(band) +
                                 0.07F * std::sin(x * 6.5F + static_cast<float>(band) * 1.7F)));
      }
      const Shape ribbon = Shape::polyline(wave, unit * 0.025F);
      raster.glow(ribbon, unit * 0.1F, glm::vec4(art.extraGlow, 0.5F));
      raster.fill(ribbon, glm::vec4(art.extraGlow, 0.55F));
    }
  }
  for (std::size_t i = 0; i < art.bursts.size() && i < 3; ++i) {
    // The bursts stand at x 0.2, 0.5 and 0.8, the middle one higher, and each is smaller than the
    // one before.
    const glm::vec2 at =
        point(0.2F + 0.3F * static_cast<float>(i), 0.62F + 0.14F * static_cast<float>(i % 2));
    // Seeds go up by 7 per theme and at most three are used, so no two themes share a burst's
    // seed.
    burst(raster, at, unit * (0.13F - 0.02F * static_cast<float>(i)), art.bursts[i],
          static_cast<std::uint32_t>(number * 7 + static_cast<int>(i)));
  }
  const int clouds = art.clouds > 0 ? 1 + static_cast<int>(art.clouds * 5) : 0;
  for (int i = 0; i < clouds; ++i) {
    // Ten keys are set aside per theme and at most three are used with the present table, so
    // themes do not share cloud positions.
    const auto item = static_cast<std::uint32_t>(i + number * 10);
    cloud(raster, point(0.1F + 0.8F * scatter(item, 4), 0.5F + 0.4F * scatter(item, 5)),
          unit * (0.07F + 0.05F * scatter(item, 6)), glm::vec4(art.cloudColor, 1));
  }

  const glm::vec4 land = opaque(art.horizonColor);
  // The farther land is drawn 40 percent towards the horizon colour, which reads as haze and sets
  // it back from the near land.
  const glm::vec4 far = mix(land, opaque(art.skyHorizon), 0.4F);
  switch (art.horizon) {
    case Horizon::Hills:
      raster.fill(Shape::ellipse(point(0.2F, 0.26F), ext * glm::vec2(0.5F, 0.16F)), far);
      raster.fill(Shape::ellipse(point(0.85F, 0.24F), ext * glm::vec2(0.55F, 0.2F)), far);
      raster.fill(Shape::ellipse(point(0.5F, 0.16F), ext * glm::vec2(0.7F, 0.2F)), land);
      break;
    case Horizon::Mountains:
      for (int i = 0; i < 5; ++i) {
        // Peaks stand 0.3 apart and each is 0.6 wide at the foot, so neighbours overlap and leave
        // no gap. Their heights are keyed by index alone, which gives every mountain theme the
        // same ridge. The feet at 0.1 end up behind the ground.
        const float x = -0.1F + 0.3F * static_cast<float>(i);
        const float top = 0.42F + 0.12F * scatter(static_cast<std::uint32_t>(i), 7);
        const glm::vec4 tone = i % 2 == 0 ? far : land;
        raster.fill(Shape::polygon({point(x - 0.3F, 0.1F), point(x, top), point(x + 0.3F, 0.1F)}),
                    tone);
        if (!night) {
          raster.fill(Shape::polygon({point(x - 0.06F, top - 0.06F), point(x, top),
                                      point(x + 0.06F, top - 0.06F)}),
                      rgb(0xFFFFFF, 0.85F));
        }
      }
      break;
    case Horizon::Skyline:
      for (int i = 0; i < 9; ++i) {
        const auto item = static_cast<std::uint32_t>(i + number * 20);
        const float x = -0.04F + 0.12F * static_cast<float>(i);
        const float w = 0.08F + 0.05F * scatter(item, 8);
        const float top = 0.32F + 0.22F * scatter(item, 9);
        raster.fill(Shape::roundedRect(point(x, 0.1F), point(x + w, top), 0),
                    i % 2 == 0 ? far : land);
        if (art.windowGlow != glm::vec3(0)) {
          // Rows stop 0.04 below the roof: a tower with its top at 0.5 gets rows at 0.36 and 0.42,
          // and one at 0.32 gets none.
          for (float wy = 0.36F; wy < top - 0.04F; wy += 0.06F) {
            for (float wx = x + 0.02F; wx < x + w - 0.025F; wx += 0.035F) {
              // The window's place is packed into one key, and a value under 0.45 leaves that
              // window dark. The sum must not go negative, since converting a negative float to
              // unsigned is undefined; the leftmost window, at x -0.02 and y 0.36, still gives
              // about 16.
              if (scatter(item, static_cast<std::uint32_t>(wx * 1000 + wy * 100)) < 0.45F) continue;
              raster.fill(Shape::roundedRect(point(wx, wy), point(wx + 0.015F, wy + 0.025F), 0),
                          glm::vec4(art.windowGlow, 0.9F));
            }
          }
        }
      }
      break;
  }
  if (art.extra == Extra::Lanterns) {
    std::vector<glm::vec2> string;
    for (int i = 0; i <= 12; ++i) {
      const float x = static_cast<float>(i) / 12;
      string.push_back(point(x, 0.9F - 0.08F * std::sin(x * kPi)));
    }
    raster.fill(Shape::polyline(string, std::max(0.5F, unit * 0.004F)), rgb(0x000000, 0.6F));
    for (int i = 1; i < 6; ++i) {
      const float x = static_cast<float>(i) / 6;
      // The lanterns follow the cord's own sine, 0.04 lower: in the middle the cord is at 0.82 and
      // the lantern at 0.78. Changing the sag means changing both.
      const glm::vec2 at = point(x, 0.86F - 0.08F * std::sin(x * kPi));
      const Shape lantern = Shape::ellipse(at, glm::vec2(unit * 0.035F, unit * 0.045F));
      raster.glow(lantern, unit * 0.06F, glm::vec4(art.extraGlow, 0.5F));
      raster.fill(lantern,
                  Paint::radial(at, unit * 0.045F, rgb(0xFFF2A0), glm::vec4(art.extraGlow, 1)));
    }
  }
  // The square itself: the ground, paving lines and a warm pool of light in the middle.
  const float groundTop = box.min.y + ext.y * 0.14F;
  // The ground goes a pixel past the box so that no softened edge shows at the sides; the clip
  // trims it. It also hides the feet of the hills, peaks and towers.
  raster.fill(Shape::roundedRect(box.min - glm::vec2(1), {box.max.x + 1, groundTop}, 0),
              Paint::linear({0, groundTop}, {0, box.min.y}, opaque(art.ground * 1.15F),
                            opaque(art.ground * 0.8F)));
  raster.fill(Shape::ellipse(point(0.5F, 0.08F), ext * glm::vec2(0.32F, 0.05F)),
              night ? rgb(0xFFC870, 0.22F) : rgb(0xFFFFFF, 0.16F));
  raster.setClip(std::nullopt);
  // A glassy sheen across the top of the card.
  raster.fill(card & Shape::ellipse(point(0.3F, 1.0F), ext * glm::vec2(0.8F, 0.22F)), kWhite,
              0.16F);
}

void paintLighter(Raster& raster, int number) {
  const auto skins = lighterSkins();
  // `number` is used as the index unchanged, unlike in paintTheme, so entry 0 gets no preview, as
  // storePictures starts at 1. The list is kept in a local so that this reference into it stays
  // valid.
  const auto& skin = skins.at(static_cast<std::size_t>(number));
  const glm::vec4 base = skin->color;
  const glm::vec3 emission = skin->emission;
  // Laid out on the picture's height: body, hood, then the flame reaching near the top.
  const glm::vec2 size = raster.size();
  // The height normally decides the width: at 380 by 260 the choice is between 342 and 161.2, and
  // the smaller wins.
  const float w = std::min(size.x * 0.9F, size.y * 0.62F);
  const glm::vec2 c(size.x * 0.5F, size.y * 0.52F);
  // A spotlight in the skin's own colour, fading out before the corners.
  const float spot = std::min(size.x, size.y) * 0.5F;
  raster.fill(Shape::circle(c, spot),
              Paint::radial(c, glm::vec2(spot),
                            {{0, glm::vec4(glm::vec3(mix(base, kWhite, 0.5F)), 0.6F)},
                             {1, glm::vec4(glm::vec3(base), 0)}}));
  // Offsets from `c`, with x in lighter widths and y in picture heights. The flame's tip is at
  // 0.26 + 0.19 = 0.45, which is 0.97 of the picture's height.
  const auto at = [&](float x, float y) { return c + glm::vec2(x * w, y * size.y); };
  const float edge = std::max(1.5F, w * 0.03F);
  // The skin's perceived brightness. Below 0.15 the highlights are toned down, because strong
  // white streaks would make a black lighter look grey.
  const float luma = glm::dot(glm::vec3(base), glm::vec3(0.3F, 0.59F, 0.11F));

  // A few glints about it, as on a prize.
  for (const glm::vec3 glint : {glm::vec3(-0.62F, 0.28F, 0.16F), glm::vec3(0.58F, 0.08F, 0.12F),
                                glm::vec3(0.5F, -0.34F, 0.09F)}) {
    raster.fill(sparkle(at(glint.x, glint.y), size.y * glint.z), kWhite, 0.85F);
  }
  const Shape body = Shape::roundedRect(at(-0.26F, -0.45F), at(0.26F, 0.08F), w * 0.08F);
  const Shape hood = Shape::roundedRect(at(-0.26F, 0.05F), at(0.26F, 0.22F), w * 0.05F);
  const Shape wheel = Shape::roundedRect(at(0.02F, 0.21F), at(0.2F, 0.27F), w * 0.03F);
  const Shape nozzle = Shape::roundedRect(at(-0.16F, 0.21F), at(-0.02F, 0.25F), w * 0.02F);
  // The parts overlap slightly and are joined here, so the shadow and outline run round the
  // lighter as a whole with no lines between parts.
  const Shape whole = body | hood | wheel | nozzle;
  // Only skins that emit light get a halo. Each channel is capped at 1: an emission of 0.5 is
  // raised to at least 1.25 and cut back. The body is painted over it afterwards.
  if (emission != glm::vec3(0)) {
    raster.glow(body, w * 0.3F,
                glm::vec4(glm::min(glm::vec3(1), emission * 2.5F + glm::vec3(base) * 0.3F), 0.6F));
  }
  raster.shadow(whole.grown(edge), {w * 0.03F, -w * 0.04F}, w * 0.05F, kShadow);
  raster.fill(whole.grown(edge), mix(rgb(0x140A1E), glm::vec4(glm::vec3(base) * 0.3F, 1), 0.4F));
  // Rounded sides: dark edges, a bright band where the light hits, the colour in between.
  const float shine = luma < 0.15F ? 0.25F : 0.55F;
  const glm::vec4 lit = mix(base, kWhite, shine);
  const glm::vec4 shade = glm::vec4(glm::vec3(base) * 0.55F, 1);
  raster.fill(body,
              Paint::linear(at(-0.26F, 0), at(0.26F, 0),
                            {{0, shade}, {0.18F, lit}, {0.32F, base}, {0.8F, base}, {1, shade}}));
  if (number == 7) {  // the galaxy skin carries its stars
    // The tilted haze reaches about 0.267 w right of the centre, just past the body's side at
    // 0.26, so the clip trims it. The clip has to come off before the hood, which lies mostly
    // above the body.
    raster.setClip(body);
    for (int i = 0; i < 16; ++i) {
      const auto item = static_cast<std::uint32_t>(i);
      const glm::vec2 p =
          at(-0.22F + 0.44F * scatter(item, 11), -0.42F + 0.48F * scatter(item, 12));
      raster.fill(Shape::circle(p, std::max(0.6F, w * 0.012F * (1 + scatter(item, 13)))), kWhite,
                  0.8F);
    }
    raster.fill(Shape::ellipse(at(0.05F, -0.15F), glm::vec2(w * 0.25F, w * 0.12F))
                    .rotated(0.6F, at(0.05F, -0.15F)),
                rgb(0xFF7AD8, 0.25F));
    raster.setClip(std::nullopt);
  }
  raster.fill(body & Shape::roundedRect(at(-0.2F, -0.43F), at(-0.12F, 0.06F), w * 0.04F), kWhite,
              luma < 0.15F ? 0.12F : 0.3F);
  // The steel hood with its chimney holes, the spark wheel and the nozzle.
  raster.fill(
      hood,
      Paint::linear(
          at(-0.26F, 0), at(0.26F, 0),
          {{0, rgb(0x7A808C)}, {0.2F, rgb(0xF4F6FA)}, {0.5F, rgb(0xB8BEC8)}, {1, rgb(0x6A707C)}}));
  for (int row = 0; row < 2; ++row) {
    for (int col = 0; col < 3; ++col) {
      raster.fill(Shape::circle(at(-0.14F + 0.14F * static_cast<float>(col),
                                   0.1F + 0.065F * static_cast<float>(row)),
                                w * 0.03F),
                  rgb(0x2A2E38));
    }
  }
  raster.fill(wheel, Paint::linear(at(0, 0.27F), at(0, 0.21F), rgb(0xD0D4DC), rgb(0x5A606C)));
  raster.setClip(wheel);
  // Five ridges, at 0.03 to 0.17. Each line is longer than the wheel is high, and the clip cuts
  // off its round ends.
  for (float x = 0.03F; x < 0.2F; x += 0.035F) {
    raster.fill(Shape::segment(at(x, 0.2F), at(x, 0.28F), w * 0.006F), rgb(0x3A3E48));
  }
  raster.setClip(std::nullopt);
  raster.fill(nozzle, rgb(0x9AA0AA));
  // The flame: a teardrop with a hot core.
  const glm::vec2 root = at(-0.09F, 0.26F);
  // Scales the flame about its root, so the core sits inside the outer flame. The triangle starts
  // 0.25 h either side at height 0.38 h, where the circle is about 0.247 h wide either side, and
  // the outline therefore runs on without a step. The tip's lean to the right is not scaled.
  const auto drop = [&](float scale) {
    const float h = size.y * 0.19F;
    return Shape::circle(root + glm::vec2(0, h * 0.3F * scale), h * 0.26F * scale) |
           Shape::polygon({root + glm::vec2(-h * 0.25F * scale, h * 0.38F * scale),
                           root + glm::vec2(h * 0.06F, h * scale),
                           root + glm::vec2(h * 0.25F * scale, h * 0.38F * scale)});
  };
  // Must equal `h` inside `drop`, or the gradients would no longer end at the flame's tip.
  const float flame = size.y * 0.19F;
  raster.glow(drop(1), flame * 0.4F, rgb(0xFFA21A, 0.5F));
  raster.fill(drop(1),
              Paint::linear(root + glm::vec2(0, flame), root, rgb(0xFF3A0A), rgb(0xFFB21A)));
  raster.fill(drop(0.62F), Paint::linear(root + glm::vec2(0, flame * 0.62F), root, rgb(0xFFE45A),
                                         rgb(0xFFFFFF)));
  raster.fill(Shape::circle(root + glm::vec2(0, flame * 0.14F), flame * 0.09F),
              rgb(0x7AC8FF, 0.8F));
}

void paintStoreBackground(Raster& raster) {
  const glm::vec2 size = raster.size();
  raster.fillAll(Paint::linear({0, size.y}, {0, 0},
                               {{0, rgb(0x2A1060)}, {0.55F, rgb(0x7A2A8A)}, {1, rgb(0xE86A5A)}}));
  // Soft rays from behind the header, a few glints, and a dark header band.
  const glm::vec2 source(size.x * 0.5F, size.y * 1.02F);
  // Nine rays fan out round straight down, 0.16 radians apart. Each is about 0.15 radians wide, so
  // they nearly touch but do not overlap into brighter wedges.
  for (int i = 0; i < 9; ++i) {
    const float a = -kPi * 0.5F + (static_cast<float>(i) - 4) * 0.16F;
    const glm::vec2 d(std::cos(a), std::sin(a));
    const glm::vec2 side(-d.y, d.x);
    // Each ray fades out by the end of its length.
    const float len = size.y * 0.8F;
    raster.fill(Shape::polygon({source, source + d * len + side * (len * 0.075F),
                                source + d * len - side * (len * 0.075F)}),
                Paint::linear(source, source + d * len, rgb(0xFFFFFF, 0.1F), rgb(0xFFFFFF, 0)));
  }
  const float unit = std::min(size.x, size.y);
  for (int i = 0; i < 26; ++i) {
    const auto item = static_cast<std::uint32_t>(i);
    const glm::vec2 at(size.x * scatter(item, 21), size.y * (0.05F + 0.85F * scatter(item, 22)));
    const float s = unit * (0.012F + 0.03F * scatter(item, 23));
    // Every third glint is a sparkle, which makes 9 sparkles and 17 dots.
    raster.fill(i % 3 == 0 ? sparkle(at, s * 2) : Shape::circle(at, s * 0.25F), kWhite,
                0.25F + 0.4F * scatter(item, 24));
  }
  // The band takes 0.115 of the height, about 221 pixels of 1920. It is painted after the rays and
  // glints, which show through it faintly.
  const float header = size.y * 0.115F;
  raster.fill(
      Shape::roundedRect({-1, size.y - header}, {size.x + 1, size.y + 1}, 0),
      Paint::linear({0, size.y}, {0, size.y - header}, rgb(0x140830, 0.85F), rgb(0x24104A, 0.85F)));
  raster.fill(Shape::roundedRect({-1, size.y - header - std::max(1.0F, unit * 0.006F)},
                                 {size.x + 1, size.y - header}, 0),
              rgb(0xFFC23A, 0.8F));
  raster.fill(Shape::roundedRect({-1, -1}, {size.x + 1, size.y * 0.05F}, 0),
              Paint::linear({0, size.y * 0.05F}, {0, 0}, rgb(0x000000, 0), rgb(0x000000, 0.25F)));
}

}  // namespace

// Theme numbers run up to kThemePreviews, which must not pass the size of themeArt, and lighter
// numbers must be valid indexes into lighterSkins.
std::vector<PicturePainter> storePictures() {
  std::vector<PicturePainter> made = {
      {pic::kStoreBackground, {1080, 1920}, true, paintStoreBackground},
  };
  for (int n = 1; n <= pic::kThemePreviews; ++n) {
    // `n` is captured by value because the painter runs after this loop has ended.
    made.push_back({pic::theme(n), {380, 260}, false, [n](Raster& r) { paintTheme(r, n); }});
  }
  for (int n = 1; n <= pic::kLighterPreviews; ++n) {
    made.push_back({pic::lighter(n), {380, 260}, false, [n](Raster& r) { paintLighter(r, n); }});
  }
  return made;
}

}  // namespace content::pictures
