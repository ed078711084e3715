/*
 * Paints the celebration words, the multiplier badges, the loading bar's spark and the logo, and
 * lists them with their sizes. A word is built once as a shape, and its rim, edge, face and bevels
 * are grown or shifted copies of that shape, painted from the outside in. The logo reuses the same
 * word and spark painters, and takes a box instead of filling the raster so that another picture
 * can place it.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/constants.hpp>

#include "content/pictures/Lettering.h"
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

struct WordLook {
  glm::vec4 top;
  glm::vec4 bottom;
  glm::vec4 edge;
  glm::vec4 glow;
};

// Celebration lettering: a gradient fill with a top bevel, a dark outline, a white outer
// rim, a warm glow and a drop shadow; `tilt` turns the word for a livelier read.
Shape bigWord(Raster& raster, std::string_view text, glm::vec2 centre, float capHeight,
              float maxWidth, const WordLook& look, float tilt) {
  // These widths follow the requested cap height, not the fitted one, and their sum is the margin
  // the lettering must reserve. For a capHeight of 100 they are 11, 7 and 28, and the reach passed
  // on is 48.
  const float outline = capHeight * 0.11F;
  const float rim = capHeight * 0.07F;
  const float glow = capHeight * 0.28F;
  const paint::Lettering lettering(text, paint::Lettering::fit(text, capHeight, maxWidth),
                                   outline + rim + glow + 2);
  const float cap = lettering.capHeight();
  // Turning about the same centre it was placed on keeps the word in position. The layers below
  // derive from the turned shape, so their offsets stay vertical on the picture instead of tilting
  // with the word.
  const Shape shape = lettering.at(centre).rotated(tilt, centre);
  const Shape outer = shape.grown(outline + rim);
  const Shape edge = shape.grown(outline);
  // Each setHidden names the shape a following layer paints, so the order of these pairs matters.
  // It is reset before the face is filled.
  raster.setHidden(outer);
  raster.glow(outer, glow, look.glow);
  raster.shadow(outer, {0, -cap * 0.09F}, cap * 0.06F, rgb(0x1A0A20, 0.5F));
  raster.setHidden(edge);
  raster.fill(outer, kWhite);
  raster.setHidden(shape);
  raster.fill(edge, look.edge);
  raster.setHidden(std::nullopt);
  // The gradient runs 0.55 cap either side of the centre, a little past the capitals' own half
  // height of 0.5, so an upright capital stops just short of both end colours.
  raster.fill(shape, Paint::linear(centre + glm::vec2(0, cap * 0.55F),
                                   centre - glm::vec2(0, cap * 0.55F), look.top, look.bottom));
  // The lower part of each letter sits in a darker band, the way embossed type catches light.
  raster.fill(shape - shape.translated({0, cap * 0.08F}), look.bottom, 0.6F);
  // Subtracting a copy moved down leaves a thin strip along the upper edges; the copy moved up in
  // the previous fill leaves the lower ones.
  raster.fill(shape - shape.translated({0, -cap * 0.06F}), kWhite, 0.55F);
  // Handed back without outline or rim, so that a caller can measure the letters themselves.
  return shape;
}

void paintWord(Raster& raster, const char* text, const WordLook& look) {
  const glm::vec2 size = raster.size();
  const glm::vec2 c = size * 0.5F;
  // At 640 by 160 the height decides: the smaller of 73.6 and 256. Long words are then narrowed by
  // the 0.8 width limit, here 512.
  const float cap = std::min(size.y * 0.46F, size.x * 0.4F);
  bigWord(raster, text, c, cap, size.x * 0.8F, look, 0.05F);
  const float s = std::min(size.x, size.y);
  // Sparkle positions are fractions of the picture measured from its centre, and they come after
  // the word so they lie over it.
  raster.fill(sparkle(c + glm::vec2(-0.44F * size.x, 0.26F * size.y), s * 0.26F), kWhite);
  raster.fill(sparkle(c + glm::vec2(0.45F * size.x, -0.24F * size.y), s * 0.2F), kWhite);
  raster.fill(sparkle(c + glm::vec2(0.38F * size.x, 0.34F * size.y), s * 0.13F), kWhite, 0.85F);
}

// A fizzing spark: a hot core, rays, and a few flying bits.
void spark(Raster& raster, glm::vec2 c, float r) {
  // The outer stop has zero alpha, so the disc melts away at r instead of ending in a visible rim.
  raster.fill(Shape::circle(c, r), Paint::radial(c, glm::vec2(r),
                                                 {{0, rgb(0xFFFFFF, 0.95F)},
                                                  {0.25F, rgb(0xFFE66A, 0.8F)},
                                                  {1, rgb(0xFF7A0A, 0)}}));
  for (int i = 0; i < 10; ++i) {
    // Ten rays stand 36 degrees apart. The 0.2 radian turn keeps them off the horizontal and
    // vertical, and alternate rays are shorter.
    const float a = 2 * kPi * static_cast<float>(i) / 10 + 0.2F;
    const float reach = r * (i % 2 == 0 ? 0.95F : 0.62F);
    const glm::vec2 d(std::cos(a), std::sin(a));
    raster.fill(
        Shape::polygon({c + d * (r * 0.12F) + glm::vec2(-d.y, d.x) * (r * 0.05F), c + d * reach,
                        c + d * (r * 0.12F) - glm::vec2(-d.y, d.x) * (r * 0.05F)}),
        rgb(0xFFF2A0));
  }
  raster.fill(sparkle(c, r * 0.9F), kWhite);
  raster.fill(Shape::circle(c, r * 0.12F), kWhite);
}

// The spark that rides the loading bar's filling edge.
void paintLoadingSpark(Raster& raster) {
  const glm::vec2 size = raster.size();
  // On a 110 pixel square the radius is 51.7, which leaves 3.3 pixels clear at each side.
  spark(raster, size * 0.5F, std::min(size.x, size.y) * 0.47F);
}

}  // namespace

// The game's logo: "FIRECRACKER" in hot lettering over a red "SQUARE" ribbon, with a spark
// fizzing off the last letter. Used by the home screen and the loading screen.
void paintTitle(Raster& raster, Bounds box) {
  const glm::vec2 size = extent(box);
  const glm::vec2 c = centre(box);
  // Keeps the word in proportion to the box whichever side is tight: 860 by 360 gives the smaller
  // of 108 and 103.2.
  const float cap = std::min(size.y * 0.3F, size.x * 0.12F);
  const WordLook hot{rgb(0xFFF27A), rgb(0xFF6A00), rgb(0x5C0710), rgb(0xFF8A1A, 0.55F)};
  const glm::vec2 top = c + glm::vec2(0, size.y * 0.14F);
  const float ribbonHalf = std::min(size.x * 0.3F, size.y * 0.75F);
  const float ribbonHeight = cap * 1.2F;
  // The capitals end half a cap below top. Using 0.62 rather than 0.5 of the ribbon's height
  // leaves a gap of 0.12 between them and the band.
  const glm::vec2 ribbonCentre = top - glm::vec2(0, cap * 0.5F + ribbonHeight * 0.62F);
  // The ribbon's tails, then its band.
  for (float side : {-1.0F, 1.0F}) {
    // Multiplying by side mirrors the tail. Its inner end reaches behind the band, which is
    // painted later and covers the join, and the point at 0.9 between two at 1.3 cuts the notch.
    const float x = ribbonCentre.x + side * ribbonHalf * 0.92F;
    const float y = ribbonCentre.y - ribbonHeight * 0.22F;
    const float d = ribbonHeight * 0.5F;
    const Shape tail = Shape::polygon({{x - side * d * 0.2F, y + d},
                                       {x + side * d * 1.3F, y + d},
                                       {x + side * d * 0.9F, y},
                                       {x + side * d * 1.3F, y - d},
                                       {x - side * d * 0.2F, y - d}});
    raster.fill(tail.grown(cap * 0.06F), kRed.edge);
    raster.fill(tail, kRed.lip);
  }
  button(raster,
         {ribbonCentre - glm::vec2(ribbonHalf, ribbonHeight * 0.5F),
          ribbonCentre + glm::vec2(ribbonHalf, ribbonHeight * 0.5F)},
         ribbonHeight * 0.25F, kRed);
  label(raster, "SQUARE", ribbonCentre + glm::vec2(0, ribbonHeight * 0.06F), ribbonHeight * 0.5F,
        ribbonHalf * 1.6F);
  const Shape word = bigWord(raster, "FIRECRACKER", top, cap, size.x * 0.9F, hot, 0.0F);
  const paint::Bounds ink = word.bounds();
  // The spark follows the last letter, but its centre stays at least 0.7 cap inside the box. With
  // a radius of 0.75 cap it can pass the right edge by 0.05 cap at most.
  spark(raster, {std::min(ink.max.x - cap * 0.2F, box.max.x - cap * 0.7F), top.y + cap * 0.75F},
        cap * 0.75F);
}

std::vector<PicturePainter> letteringPictures() {
  std::vector<PicturePainter> made = {
      {pic::kLoadingSpark, {110, 110}, false, paintLoadingSpark, true},
      {pic::kAwesome,
       {640, 160},
       false,
       [](Raster& r) {
         paintWord(r, "AWESOME!",
                   {rgb(0xFFF27A), rgb(0xFF8A00), rgb(0x5C1A00), rgb(0xFFB020, 0.6F)});
       }},
      {pic::kBoom,
       {520, 160},
       false,
       [](Raster& r) {
         paintWord(r, "BOOM!", {rgb(0xFFD060), rgb(0xF0202E), rgb(0x4A0610), rgb(0xFF5A2A, 0.6F)});
       }},
      {pic::kSuper,
       {560, 160},
       false,
       [](Raster& r) {
         paintWord(r, "SUPER!", {rgb(0xB8F4FF), rgb(0x1E8AF0), rgb(0x0A2A5C), rgb(0x3AC8FF, 0.6F)});
       }},
      {pic::kWow,
       {480, 160},
       false,
       [](Raster& r) {
         paintWord(r, "WOW!", {rgb(0xFFC2F0), rgb(0xE0308A), rgb(0x4A0A36), rgb(0xFF5AC8, 0.6F)});
       }},
      {pic::kTitle, {860, 360}, false, [](Raster& r) { paintTitle(r, inset(r, 0)); }},
  };
  for (int n = pic::kFirstMultiplier; n <= pic::kLastMultiplier; ++n) {
    // Capturing n by value is required: the painter is stored in the returned list and outlives
    // the loop variable.
    made.push_back({pic::multiplier(n), {220, 120}, false, [n](Raster& r) {
                      // At a height of 120 the margin is 12; the floor of 2 matters below a height
                      // of 20.
                      const float margin = std::max(2.0F, r.size().y * 0.1F);
                      const Bounds box = inset(r, margin);
                      const float h = extent(box).y;
                      button(r, box, h * 0.4F, kPurple);
                      LabelLook gold;
                      gold.top = rgb(0xFFF7B0);
                      gold.bottom = rgb(0xFFC21A);
                      gold.edge = rgb(0x2E0B5C);
                      // U+00D7, the multiplication sign.
                      label(r, "\u00D7" + std::to_string(n), centre(box) + glm::vec2(0, h * 0.06F),
                            h * 0.46F, extent(box).x * 0.7F, gold);
                    }});
  }
  return made;
}

}  // namespace content::pictures
