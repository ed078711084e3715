/*
 * Draws the game's icons in two steps. Small builders combine circles, segments and polygons into
 * one Shape around a centre, scaled by a radius, without touching the raster; the paint functions
 * then outline, fill and decorate that shape. The on and off settings share paintToggle, which
 * takes the builder as a function pointer, and the two gesture pictures share handGlyph. The table
 * at the end ties names and sizes to painters, which take their measures from the raster.
 * Positions have y pointing up, and later fills cover earlier ones.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/constants.hpp>

#include "content/pictures/PictureNames.h"
#include "content/pictures/PicturePainter.h"
#include "content/pictures/PictureStyle.h"

namespace content::pictures {

namespace {

using paint::arcPoints;
using paint::Bounds;
using paint::Paint;
using paint::Raster;
using paint::Shape;

constexpr float kPi = glm::pi<float>();

// The gradient runs over half a radius to either side of the centre, about the height of the
// icons, so that they show its full range from white to cream.
Paint whiteFace(glm::vec2 c, float r) {
  return Paint::linear(c + glm::vec2(0, r * 0.5F), c - glm::vec2(0, r * 0.5F), kWhite,
                       rgb(0xFFEBD0));
}

Shape magnifier(glm::vec2 c, float r, bool plus) {
  // The lens is moved up and left to balance the handle, which goes down to the right. paintZoom
  // repeats this offset and the inner radius of 0.34 for its glint.
  const glm::vec2 lens = c + glm::vec2(-0.1F, 0.1F) * r;
  const Shape ring = Shape::circle(lens, r * 0.5F) - Shape::circle(lens, r * 0.34F);
  // The handle starts 0.38 along both axes, about 0.54 radii from the lens's centre; its thickness
  // bridges the small gap to the ring's outer edge at 0.5.
  const Shape handle = Shape::segment(lens + glm::vec2(0.38F, -0.38F) * r,
                                      c + glm::vec2(0.62F, -0.62F) * r, r * 0.12F);
  const Shape sign =
      plus ? plusSign(lens, r * 0.36F, r * 0.065F) : minusSign(lens, r * 0.36F, r * 0.065F);
  return ring | handle | sign;
}

void paintZoom(Raster& raster, bool plus) {
  const glm::vec2 c = raster.size() * 0.5F;
  const float r = std::min(c.x, c.y) * 0.86F;
  glyph(raster, magnifier(c, r, plus), std::max(1.5F, r * 0.08F), whiteFace(c, r));
  // A glint on the lens.
  const glm::vec2 lens = c + glm::vec2(-0.1F, 0.1F) * r;
  // Painted after the glyph, so the pale blue tints the plus or minus as well as the opening; at
  // 0.35 opacity the sign stays readable.
  raster.fill(Shape::circle(lens, r * 0.34F), rgb(0x9FE2FF, 0.35F));
}

Shape speaker(glm::vec2 c, float r) {
  // Shifting the cone left centres the whole sign: the cone begins at -0.14 - 0.34 = -0.48 and the
  // outer wave ends at -0.14 + 0.1 + 0.5 = 0.46.
  const glm::vec2 o = c - glm::vec2(r * 0.14F, 0);
  const Shape cone =
      Shape::polygon({o + glm::vec2(-0.34F, -0.16F) * r, o + glm::vec2(-0.12F, -0.16F) * r,
                      o + glm::vec2(0.12F, -0.38F) * r, o + glm::vec2(0.12F, 0.38F) * r,
                      o + glm::vec2(-0.12F, 0.16F) * r, o + glm::vec2(-0.34F, 0.16F) * r})
          .grown(r * 0.04F);
  Shape waves = cone;
  // Both waves are arcs about one point near the cone's mouth, 0.75 radians up and down from
  // straight right.
  for (float radius : {0.3F, 0.5F}) {
    waves = waves | Shape::polyline(arcPoints(o + glm::vec2(0.1F, 0) * r, glm::vec2(radius * r),
                                              -0.75F, 0.75F, 12),
                                    r * 0.07F);
  }
  return waves;
}

Shape notes(glm::vec2 c, float r) {
  // The right note sits 0.1 higher than the left. Since both stems have the same length, this is
  // also what slants the beam.
  const glm::vec2 left = c + glm::vec2(-0.26F, -0.3F) * r;
  const glm::vec2 right = c + glm::vec2(0.26F, -0.2F) * r;
  const glm::vec2 radii = glm::vec2(0.17F, 0.12F) * r;
  const Shape heads = Shape::ellipse(left, radii).rotated(0.35F, left) |
                      Shape::ellipse(right, radii).rotated(0.35F, right);
  const float stem = r * 0.05F;
  // At 0.13 the stem stands just inside the head's half width of 0.17, so head and stem overlap.
  const glm::vec2 leftTop = left + glm::vec2(0.13F, 0.62F) * r;
  const glm::vec2 rightTop = right + glm::vec2(0.13F, 0.62F) * r;
  const Shape stems = Shape::segment(left + glm::vec2(0.13F, 0.03F) * r, leftTop, stem) |
                      Shape::segment(right + glm::vec2(0.13F, 0.03F) * r, rightTop, stem);
  // The beam is widened by `stem` on both sides to cover the stems' ends, and hangs down from
  // their tops.
  const Shape beam = Shape::polygon({leftTop + glm::vec2(-stem, 0), rightTop + glm::vec2(stem, 0),
                                     rightTop + glm::vec2(stem, -0.16F * r),
                                     leftTop + glm::vec2(-stem, -0.16F * r)})
                         .grown(r * 0.02F);
  return heads | stems | beam;
}

Shape phone(glm::vec2 c, float r) {
  const Shape body = Shape::roundedRect(c + glm::vec2(-0.2F, -0.36F) * r,
                                        c + glm::vec2(0.2F, 0.36F) * r, r * 0.08F);
  const Shape screen = Shape::roundedRect(c + glm::vec2(-0.13F, -0.22F) * r,
                                          c + glm::vec2(0.13F, 0.27F) * r, r * 0.02F);
  // The screen is cut out, not painted, so the button's colour shows through it.
  Shape shape = body - screen;
  for (float side : {-1.0F, 1.0F}) {
    for (float x : {0.33F, 0.48F}) {
      // The inner marks at 0.33 reach 0.26 up and down and the outer ones at 0.48 only 0.18, so
      // the shaking seems to die away. `side` mirrors the zigzag to the other edge.
      const float reach = x > 0.4F ? 0.18F : 0.26F;
      shape = shape | Shape::polyline({c + glm::vec2(side * x, reach) * r,
                                       c + glm::vec2(side * (x + 0.06F), reach * 0.33F) * r,
                                       c + glm::vec2(side * (x - 0.06F), -reach * 0.33F) * r,
                                       c + glm::vec2(side * x, -reach) * r},
                                      r * 0.045F);
    }
  }
  return shape;
}

// A bolt of lightning: the flashes the picture can be spared.
Shape bolt(glm::vec2 c, float r) {
  const auto at = [&](float x, float y) { return c + glm::vec2(x, y) * r; };
  return Shape::polygon({at(0.1F, 0.44F), at(-0.22F, -0.03F), at(-0.01F, -0.03F), at(-0.1F, -0.44F),
                         at(0.22F, 0.07F), at(0.01F, 0.07F)})
      .grown(r * 0.02F);
}

// The frame of the view between two marks of a swing: the motions of the view.
Shape swingingView(glm::vec2 c, float r) {
  const Shape frame = Shape::roundedRect(c + glm::vec2(-0.26F, -0.2F) * r,
                                         c + glm::vec2(0.26F, 0.2F) * r, r * 0.06F) -
                      Shape::roundedRect(c + glm::vec2(-0.18F, -0.12F) * r,
                                         c + glm::vec2(0.18F, 0.12F) * r, r * 0.02F);
  Shape shape = frame;
  // The arcs are centred on angle 0, to the right, and on half a turn, to the left. Their radius
  // of 0.44 clears the frame, whose corners lie within 0.33 of the centre.
  for (float middle : {0.0F, kPi}) {
    shape = shape |
            Shape::polyline(arcPoints(c, glm::vec2(0.44F * r), middle - 0.5F, middle + 0.5F, 10),
                            r * 0.07F);
  }
  return shape;
}

// Two links of a chain, crossing on the diagonal: the courtyard's chained ignition.
Shape chainLinks(glm::vec2 c, float r) {
  // A corner radius equal to half the height, 0.17 outside and 0.055 inside, gives the links fully
  // round ends. The hole is cut from a link before the two are joined; cut afterwards, it would
  // also remove the end of the other link that lies in it.
  const auto link = [&](float x) {
    const glm::vec2 at = c + glm::vec2(x, 0) * r;
    return Shape::roundedRect(at - glm::vec2(0.3F, 0.17F) * r, at + glm::vec2(0.3F, 0.17F) * r,
                              r * 0.17F) -
           Shape::roundedRect(at - glm::vec2(0.18F, 0.055F) * r, at + glm::vec2(0.18F, 0.055F) * r,
                              r * 0.055F);
  };
  return (link(-0.2F) | link(0.2F)).rotated(kPi / 4, c);
}

// A round settings toggle: bright when on; grey with a red slash when off.
void paintToggle(Raster& raster, Shape (*icon)(glm::vec2, float), bool on) {
  const float radius = std::min(raster.size().x, raster.size().y) * 0.42F;
  const glm::vec2 middle = raster.size() * 0.5F + glm::vec2(0, radius * 0.06F);
  roundButton(raster, middle, radius, on ? kOrange : kGrey);
  // The icon is centred slightly above the button's middle, by the same 0.06 of the radius by
  // which the button itself is raised in the picture.
  const glm::vec2 face = middle + glm::vec2(0, radius * 0.06F);
  const float outline = std::max(1.5F, radius * 0.07F);
  if (on) {
    glyph(raster, icon(face, radius), outline, whiteFace(face, radius));
    return;
  }
  glyph(raster, icon(face, radius), outline, rgb(0xE4E6EC), rgb(0x3A3E4A));
  const Shape slash = Shape::segment(face + glm::vec2(-0.5F, 0.5F) * radius,
                                     face + glm::vec2(0.5F, -0.5F) * radius, radius * 0.08F);
  // The white rim goes under the red and over the icon, which keeps the slash apart from the grey
  // lines it crosses.
  raster.fill(slash.grown(outline * 1.1F), kWhite);
  raster.fill(slash,
              Paint::linear(face + glm::vec2(0, radius * 0.5F), face - glm::vec2(0, radius * 0.5F),
                            rgb(0xFF5A4A), rgb(0xD0102A)));
}

// A cartoon glove pointing up, about `r` from its centre to the fingertip.
Shape pointingHand(glm::vec2 c, float r) {
  const auto at = [&](float x, float y) { return c + glm::vec2(x, y) * r; };
  const Shape palm = Shape::roundedRect(at(-0.3F, -0.52F), at(0.36F, 0.06F), r * 0.2F);
  // The index fingertip, (-0.17, 0.62), is used again in paintHand to place the ripples; move both
  // together. The other fingers end at 0.16 or lower and read as folded.
  const Shape index = Shape::segment(at(-0.17F, -0.1F), at(-0.17F, 0.62F), r * 0.12F);
  const Shape middle = Shape::segment(at(0.0F, -0.05F), at(0.0F, 0.16F), r * 0.115F);
  const Shape ring = Shape::segment(at(0.15F, -0.08F), at(0.15F, 0.1F), r * 0.11F);
  const Shape little = Shape::segment(at(0.29F, -0.12F), at(0.29F, 0.02F), r * 0.1F);
  const Shape thumb = Shape::segment(at(-0.24F, -0.26F), at(-0.46F, -0.04F), r * 0.11F);
  return palm | index | middle | ring | little | thumb;
}

void handGlyph(Raster& raster, glm::vec2 c, float r, float tilt) {
  // The hand is built upright and then turned about its centre, so what is added to it below needs
  // the same turn.
  const Shape hand = pointingHand(c, r).rotated(tilt, c);
  const float outline = std::max(1.5F, r * 0.06F);
  glyph(raster, hand, outline,
        Paint::linear(c + glm::vec2(-r, r), c + glm::vec2(r, -r), kWhite, rgb(0xE6E0F0)));
  // Knuckle creases and the cuff.
  const auto turn = [&](glm::vec2 p) {
    // Turns a single point counterclockwise by `tilt` about the centre, as rotated() does for
    // shapes; the creases are placed through it.
    const glm::vec2 q = p - c;
    return c + glm::vec2(std::cos(tilt) * q.x - std::sin(tilt) * q.y,
                         std::sin(tilt) * q.x + std::cos(tilt) * q.y);
  };
  // These are about midway between the fingers at -0.17, 0, 0.15 and 0.29, so the creases part
  // neighbouring fingers.
  for (float x : {-0.08F, 0.08F, 0.22F}) {
    raster.fill(Shape::segment(turn(c + glm::vec2(x, 0.0F) * r), turn(c + glm::vec2(x, -0.14F) * r),
                               r * 0.018F),
                rgb(0x8A7AA0, 0.8F));
  }
  // The cuff's upper edge at -0.5 overlaps the palm's lower edge at -0.52, and being painted later
  // it hides the join.
  const Shape cuff = Shape::roundedRect(c + glm::vec2(-0.32F, -0.74F) * r,
                                        c + glm::vec2(0.38F, -0.5F) * r, r * 0.08F)
                         .rotated(tilt, c);
  raster.fill(cuff.grown(outline), kInk);
  raster.fill(cuff, Paint::linear(c - glm::vec2(0, 0.5F * r), c - glm::vec2(0, 0.74F * r),
                                  rgb(0x6FD3FF), rgb(0x2383EE)));
}

void paintHand(Raster& raster) {
  const glm::vec2 size = raster.size();
  const float r = std::min(size.x, size.y) * 0.42F;
  const glm::vec2 c = size * 0.5F + glm::vec2(r * 0.08F, -r * 0.12F);
  // A positive tilt leans the hand to the left. The fingertip below is the upright (-0.17, 0.62)
  // turned by this angle, which gives about (-0.37, 0.52) radii from the centre.
  const float tilt = 0.35F;
  // Taps ripple out from the fingertip.
  const glm::vec2 tip = c + glm::vec2(-std::sin(tilt) * 0.62F - std::cos(tilt) * 0.17F,
                                      std::cos(tilt) * 0.62F - std::sin(tilt) * 0.17F) *
                                r;
  // The rings are drawn before the hand, so the finger covers their middle and seems to press on
  // them.
  raster.stroke(Shape::circle(tip, r * 0.3F), r * 0.05F, rgb(0xFFFFFF, 0.45F));
  raster.stroke(Shape::circle(tip, r * 0.18F), r * 0.06F, rgb(0xFFD23A, 0.85F));
  handGlyph(raster, c, r, tilt);
}

void paintSwipe(Raster& raster) {
  const glm::vec2 size = raster.size();
  // Bounded by width and height, so a narrow picture shrinks the arrows and the hand too. At 520
  // by 220 it is 218.4, set by the width.
  const float unit = std::min(size.x * 0.42F, size.y);
  const float y = size.y * 0.74F;
  // The second bound keeps the arrow tips a little inside the picture when `unit` is large for its
  // width.
  const float half = std::min(size.x * 0.42F, size.x * 0.5F - unit * 0.12F);
  const float w = unit * 0.05F;
  // A double-headed track the finger slides along, with motion dots.
  const Shape track =
      Shape::segment({size.x * 0.5F - half + w * 2, y}, {size.x * 0.5F + half - w * 2, y}, w);
  const Shape heads = arrowHead({size.x * 0.5F - half + unit * 0.1F, y}, unit * 0.3F, kPi, w) |
                      arrowHead({size.x * 0.5F + half - unit * 0.1F, y}, unit * 0.3F, 0, w);
  // Track and heads are joined first so that one outline runs round them, with no line where they
  // meet.
  glyph(raster, track | heads, std::max(1.5F, w * 0.6F), rgb(0xFFD23A));
  // Going outwards the dots get smaller and fainter: at 0.38, 0.54 and 0.7 of the half length they
  // measure 0.95, 0.7 and 0.45 of `w`, with opacity 0.62, 0.44 and 0.26.
  for (int i = 1; i <= 3; ++i) {
    const float dx = half * (0.22F + 0.16F * static_cast<float>(i));
    const float dot = w * (1.2F - 0.25F * static_cast<float>(i));
    for (float side : {-1.0F, 1.0F}) {
      raster.fill(Shape::circle({size.x * 0.5F + side * dx, y - unit * 0.17F}, dot),
                  rgb(0xFFFFFF, 0.8F - 0.18F * static_cast<float>(i)));
    }
  }
  // The fingertip rests on the track, the cuff stays inside the picture.
  const float hand = std::min(size.y * 0.48F, unit * 0.5F);
  handGlyph(raster, {size.x * 0.5F + hand * 0.12F, y - hand * 0.66F}, hand, 0.12F);
}

// A stopwatch: the slow motion's sign.
Shape stopwatch(glm::vec2 c, float r) {
  // Lowering the dial makes up for the crown: the sign spans from -0.06 - 0.44 = -0.5 to -0.06 +
  // 0.6 = 0.54.
  const glm::vec2 face = c - glm::vec2(0, r * 0.06F);
  const Shape rim = Shape::circle(face, r * 0.44F) - Shape::circle(face, r * 0.32F);
  const Shape crown = Shape::roundedRect(face + glm::vec2(-0.1F, 0.46F) * r,
                                         face + glm::vec2(0.1F, 0.6F) * r, r * 0.03F);
  const Shape hand = Shape::segment(face, face + glm::vec2(0.13F, 0.17F) * r, r * 0.05F);
  return rim | crown | hand | Shape::circle(face, r * 0.07F);
}

void paintCoinCounter(Raster& raster) {
  const glm::vec2 size = raster.size();
  const float margin = std::max(2.0F, size.y * 0.06F);
  const Bounds box = inset(raster, margin);
  const float h = extent(box).y;
  // The pill starts at 0.35 of the height, while the coin covers 0.06 to 0.94 of it. The coin thus
  // hides the pill's round left end and stands out above and below.
  const Bounds pill{{box.min.x + h * 0.35F, box.min.y + h * 0.12F},
                    {box.max.x, box.max.y - h * 0.12F}};
  const Shape body = Shape::roundedRect(pill.min, pill.max, extent(pill).y * 0.5F);
  raster.fill(body.grown(std::max(1.5F, h * 0.04F)), rgb(0xFFFFFF, 0.35F));
  raster.fill(body, Paint::linear({0, pill.max.y}, {0, pill.min.y}, rgb(0x2A1A48, 0.82F),
                                  rgb(0x120A24, 0.82F)));
  // Taking away a copy moved down leaves a thin sliver along the upper edge, which serves as a
  // highlight.
  raster.fill(body - body.translated({0, -h * 0.05F}), kWhite, 0.2F);
  // Painted last to lie over the pill; the rest of the pill is left blank.
  coin(raster, {box.min.x + h * 0.5F, centre(box).y}, h * 0.44F);
}

void paintClaimNow(Raster& raster) {
  const glm::vec2 size = raster.size();
  const glm::vec2 c = size * 0.5F;
  const float r = std::min(size.x, size.y) * 0.5F;
  // The last stop is fully transparent at the radius, so the glow fades out before the picture's
  // border and shows no edge.
  raster.fill(Shape::circle(c, r), Paint::radial(c, glm::vec2(r),
                                                 {{0, rgb(0xFFF6C0, 0.95F)},
                                                  {0.35F, rgb(0xFFD23A, 0.6F)},
                                                  {1, rgb(0xFF9A1A, 0)}}));
  // Soft rays turning round the glow.
  const int rays = 12;
  // Fades out at 0.98 of the radius, just short of the wedges' outer ends, which therefore do not
  // show.
  const Paint fade = Paint::radial(
      c, glm::vec2(r * 0.98F),
      {{0, rgb(0xFFFFFF, 0.75F)}, {0.5F, rgb(0xFFF0A0, 0.35F)}, {1, rgb(0xFFD23A, 0)}});
  for (int i = 0; i < rays; ++i) {
    const float a = 2 * kPi * static_cast<float>(i) / rays;
    // This is half a ray's angle: 15 degrees * 0.45 = 6.75, so a ray is 13.5 degrees wide and the
    // gap to the next 16.5.
    const float spread = kPi / rays * 0.45F;
    raster.fill(Shape::polygon({c, c + r * glm::vec2(std::cos(a - spread), std::sin(a - spread)),
                                c + r * glm::vec2(std::cos(a + spread), std::sin(a + spread))}),
                fade);
  }
  // Steps of 1.3 radians take the five sparkles nearly once round, from 0.7 to 5.9, without
  // overlap; the distance cycles through 0.45, 0.53 and 0.61 radii so that they do not form a
  // ring.
  for (int i = 0; i < 5; ++i) {
    const float a = 0.7F + 1.3F * static_cast<float>(i);
    const float d = r * (0.45F + 0.08F * static_cast<float>(i % 3));
    raster.fill(sparkle(c + d * glm::vec2(std::cos(a), std::sin(a)), r * 0.16F), kWhite, 0.9F);
  }
}

}  // namespace

// The lambdas capture nothing and just fix the arguments. An on and off pair has to name the same
// builder and size, or the icon would jump when the setting changes.
std::vector<PicturePainter> iconPictures() {
  return {
      {pic::kZoomIn, {96, 96}, false, [](Raster& r) { paintZoom(r, true); }},
      {pic::kZoomOut, {96, 96}, false, [](Raster& r) { paintZoom(r, false); }},
      {pic::kSoundOn, {160, 160}, false, [](Raster& r) { paintToggle(r, speaker, true); }},
      {pic::kSoundOff, {160, 160}, false, [](Raster& r) { paintToggle(r, speaker, false); }},
      {pic::kMusicOn, {160, 160}, false, [](Raster& r) { paintToggle(r, notes, true); }},
      {pic::kMusicOff, {160, 160}, false, [](Raster& r) { paintToggle(r, notes, false); }},
      {pic::kHapticsOn, {160, 160}, false, [](Raster& r) { paintToggle(r, phone, true); }},
      {pic::kHapticsOff, {160, 160}, false, [](Raster& r) { paintToggle(r, phone, false); }},
      {pic::kFlashingOn, {160, 160}, false, [](Raster& r) { paintToggle(r, bolt, true); }},
      {pic::kFlashingOff, {160, 160}, false, [](Raster& r) { paintToggle(r, bolt, false); }},
      {pic::kMotionOn, {160, 160}, false, [](Raster& r) { paintToggle(r, swingingView, true); }},
      {pic::kMotionOff, {160, 160}, false, [](Raster& r) { paintToggle(r, swingingView, false); }},
      {pic::kChainOn, {130, 130}, false, [](Raster& r) { paintToggle(r, chainLinks, true); }},
      {pic::kChainOff, {130, 130}, false, [](Raster& r) { paintToggle(r, chainLinks, false); }},
      {pic::kHand, {220, 220}, false, paintHand},
      {pic::kSwipe, {520, 220}, false, paintSwipe},
      {pic::kCoin,
       {110, 110},
       false,
       [](Raster& r) { coin(r, r.size() * 0.5F, std::min(r.size().x, r.size().y) * 0.42F); }},
      {pic::kCoinCounter, {340, 110}, false, paintCoinCounter},
      {pic::kClaimNow, {400, 400}, false, paintClaimNow},
      {pic::kSlowMotionOn, {150, 150}, false, [](Raster& r) { paintToggle(r, stopwatch, true); }},
      {pic::kSlowMotionOff, {150, 150}, false, [](Raster& r) { paintToggle(r, stopwatch, false); }},
  };
}

}  // namespace content::pictures
