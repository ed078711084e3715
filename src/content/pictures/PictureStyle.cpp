/*
 * Paints the shared pieces of the pictures by stacking layers on a raster: shadow first, then a
 * grown dark outline, then the body, and highlights last. Most sizes are fractions of the piece's
 * own height or radius with a minimum in pixels, so a piece keeps its proportions when large and
 * its thin lines when small. The y axis points up, so shadows move by a negative y and a box's
 * max.y is its top. Small sign functions only return shapes for the caller to paint, while the
 * larger painters draw directly. Those that set the raster's hidden region clear it again before
 * their top layers.
 */
#include "content/pictures/PictureStyle.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "content/pictures/Lettering.h"

namespace content::pictures {

using paint::Bounds;
using paint::Paint;
using paint::Raster;
using paint::Shape;

// Starts from the whole picture, with its corner at the origin, and leaves the clamping to the
// overload below.
Bounds inset(const Raster& raster, float margin) {
  return inset(Bounds{{0, 0}, raster.size()}, margin);
}

// A margin too large for the box gives an empty box, never an inverted one. For x from 0 to 10 and
// a margin of 8, min becomes 8 and max 2, and max is then raised to 8. The empty box therefore
// sits at the moved min corner, not at the old centre.
Bounds inset(Bounds box, float margin) {
  box.min += glm::vec2(margin);
  box.max -= glm::vec2(margin);
  box.max = glm::max(box.max, box.min);
  return box;
}

glm::vec2 centre(Bounds box) {
  return (box.min + box.max) * 0.5F;
}

glm::vec2 extent(Bounds box) {
  return box.max - box.min;
}

namespace {

// The gloss and rim light a raised face gets, whatever its outline.
void shine(Raster& raster, const Shape& face, Bounds box, float radius) {
  // Subtracting a copy of the face moved down leaves a thin sliver along its upper edge, which
  // reads as light from above. A face 100 high gets a sliver of 4.5 pixels.
  const float h = extent(box).y;
  const float rim = std::max(1.5F, h * 0.045F);
  raster.fill(face - face.translated({0, -rim}), kWhite, 0.35F);
  // The gloss is drawn in from the sides by part of the corner radius, but by no more than 6% of
  // the width unless the 2 pixel minimum applies, so a very round button keeps a wide gloss.
  const float side = std::max(2.0F, std::min(radius * 0.45F, extent(box).x * 0.06F));
  const Bounds gloss{{box.min.x + side, box.min.y + h * 0.5F},
                     {box.max.x - side, box.max.y - rim * 0.9F}};
  // The gloss covers the upper half of the face and fades downwards. Intersecting it with the face
  // keeps its corners from spilling over the outline.
  raster.fill(Shape::roundedRect(gloss.min, gloss.max, std::max(radius - side, h * 0.12F)) & face,
              Paint::linear({0, gloss.max.y}, {0, gloss.min.y}, rgb(0xFFFFFF, 0.42F),
                            rgb(0xFFFFFF, 0.06F)));
}

}  // namespace

// The face covers the box except for a strip at the bottom, where the lip shows: a box 100 high
// has a lip of 10 and a face of 90. The outline and shadow fall outside the box, so the caller
// must leave room for them. The raster's hidden region is replaced and then cleared, so a caller's
// own setting does not survive the call.
void button(Raster& raster, Bounds box, float radius, const Tone& tone) {
  const float h = extent(box).y;
  const float lip = h * 0.1F;
  const float edge = std::max(1.5F, h * 0.035F);
  const Shape outer = Shape::roundedRect(box.min, box.max, radius);
  const Bounds faceBox{{box.min.x, box.min.y + lip}, box.max};
  const Shape face = Shape::roundedRect(faceBox.min, faceBox.max, radius);
  // The hidden region names what later opaque layers will cover: the whole outer shape while the
  // shadow and outline are painted, then just the face while the lip is painted. It has to be
  // cleared before the face itself is filled.
  raster.setHidden(outer);
  raster.shadow(outer.grown(edge), {0, -h * 0.045F}, h * 0.05F, kShadow);
  raster.fill(outer.grown(edge), tone.edge);
  raster.setHidden(face);
  raster.fill(outer, tone.lip);
  raster.setHidden(std::nullopt);
  raster.fill(face, Paint::linear({0, faceBox.max.y}, {0, faceBox.min.y}, tone.top, tone.bottom));
  shine(raster, face, faceBox, radius);
}

void roundButton(Raster& raster, glm::vec2 centre, float radius, const Tone& tone) {
  const float lip = radius * 0.12F;
  const float edge = std::max(1.5F, radius * 0.06F);
  const Shape outer = Shape::circle(centre, radius);
  // The smaller circle is raised by half the lip so that it touches the outer one at the top and
  // leaves the full lip below. With a radius of 100 the lip is 12, and the face runs from 88 below
  // the centre to 100 above it.
  const Shape face = Shape::circle(centre + glm::vec2(0, lip * 0.5F), radius - lip * 0.5F) &
                     outer.translated({0, lip});
  raster.setHidden(outer);
  raster.shadow(outer.grown(edge), {0, -radius * 0.07F}, radius * 0.08F, kShadow);
  raster.fill(outer.grown(edge), tone.edge);
  raster.setHidden(face);
  raster.fill(outer, tone.lip);
  raster.setHidden(std::nullopt);
  raster.fill(face, Paint::linear(centre + glm::vec2(0, radius), centre - glm::vec2(0, radius),
                                  tone.top, tone.bottom));
  // The box for the gloss starts above the lip, matching the face's vertical extent; using the
  // full circle would set the gloss too low.
  const Bounds box{centre - glm::vec2(radius) + glm::vec2(0, lip), centre + glm::vec2(radius)};
  shine(raster, face, box, radius);
}

// The fill goes on last and covers the inside of the rim, leaving only the outline visible around
// it. A translucent fill would let the edge colour show through.
void glyph(Raster& raster, const Shape& shape, float outline, const Paint& fill, glm::vec4 edge) {
  const Shape rim = shape.grown(outline);
  raster.shadow(rim, {0, -outline * 0.9F}, outline * 0.9F, rgb(0x1A0A20, 0.35F));
  raster.fill(rim, edge);
  raster.fill(shape, fill);
}

Shape label(Raster& raster, std::string_view text, glm::vec2 centre, float capHeight,
            float maxWidth, const LabelLook& look) {
  // Reach is sized for the full capital height; a line squeezed to fit only needs less.
  const float reach = capHeight * (look.outline + look.drop * 2 + (look.glow.a > 0 ? 0.6F : 0));
  // The reach is the room kept around the letters for outline, shadow and glow. With the default
  // look and capitals of 100 it is 100 * (0.16 + 0.16) = 32, which holds an outline of 16, a drop
  // of 8 and a softness of 5.6.
  const paint::Lettering lettering(text, paint::Lettering::fit(text, capHeight, maxWidth),
                                   reach + 2);
  // Outline, drop and glow follow the fitted height, not the requested one, so lettering squeezed
  // into a narrow space does not get an outline too heavy for it.
  const float cap = lettering.capHeight();
  const float outline = std::max(1.2F, cap * look.outline);
  const float drop = std::max(1.0F, cap * look.drop);
  const float glowRadius = look.glow.a > 0 ? cap * 0.6F : 0;
  const Shape shape = lettering.at(centre);
  const Shape rim = shape.grown(outline);
  const bool solid = look.top.a >= 1 && look.bottom.a >= 1;
  // Only an opaque edge may hide what lies beneath it; under a translucent one the glow and shadow
  // still show and must be painted.
  if (look.edge.a >= 1) raster.setHidden(rim);
  if (glowRadius > 0) raster.glow(rim, glowRadius, look.glow);
  if (look.shadow.a > 0) raster.shadow(rim, {0, -drop}, drop * 0.7F, look.shadow);
  // The same rule for the letters over their rim: both gradient colours must be opaque, since one
  // translucent end is enough to let the edge colour through.
  raster.setHidden(solid ? std::optional<Shape>(shape) : std::nullopt);
  if (look.edge.a > 0) raster.fill(rim, look.edge);
  raster.setHidden(std::nullopt);
  raster.fill(shape, Paint::linear(centre + glm::vec2(0, cap * 0.5F),
                                   centre - glm::vec2(0, cap * 0.5F), look.top, look.bottom));
  return shape;
}

// Equal top and bottom colours make the gradient flat. The zero alphas are what switch off the
// edge and shadow in label; an outline of 0 alone would not, because label raises it to at least
// 1.2 pixels.
LabelLook printed(glm::vec4 color) {
  LabelLook look;
  look.top = color;
  look.bottom = color;
  look.edge = glm::vec4(0);
  look.shadow = glm::vec4(0);
  look.outline = 0;
  return look;
}

void coin(Raster& raster, glm::vec2 centre, float radius) {
  const float edge = std::max(1.2F, radius * 0.07F);
  const Shape disc = Shape::circle(centre, radius);
  raster.setHidden(disc);
  raster.shadow(disc.grown(edge), {0, -radius * 0.08F}, radius * 0.1F, kShadow);
  raster.fill(disc.grown(edge), rgb(0x7A3E00));
  raster.setHidden(std::nullopt);
  // The rim catches the light at the top left, the sunken face the other way round.
  raster.fill(
      disc, Paint::linear(centre + glm::vec2(-0.6F, 0.8F) * radius,
                          centre + glm::vec2(0.6F, -0.8F) * radius, rgb(0xFFF3A0), rgb(0xF29100)));
  // The face's gradient runs from dark at the upper left to light at the lower right, against the
  // rim's, and that reversal is what makes it look sunken.
  const Shape face = Shape::circle(centre, radius * 0.76F);
  raster.fill(
      face, Paint::linear(centre + glm::vec2(-0.5F, 0.7F) * radius,
                          centre + glm::vec2(0.5F, -0.7F) * radius, rgb(0xF0A010), rgb(0xFFD84A)));
  raster.stroke(face, std::max(1.0F, radius * 0.05F), rgb(0xB86800, 0.7F));
  // The quarter turn points the star straight up. Its darker copy, moved down by 5% of the radius,
  // must be painted first to show as a shadow.
  const Shape mark = Shape::star(centre, radius * 0.46F, radius * 0.2F, 5, glm::half_pi<float>());
  raster.fill(mark.translated({0, -radius * 0.05F}), rgb(0xB86800, 0.8F));
  raster.fill(mark,
              Paint::linear(centre + glm::vec2(0, radius * 0.45F),
                            centre - glm::vec2(0, radius * 0.45F), rgb(0xFFF6B8), rgb(0xFFC21A)));
  const Shape gloss =
      Shape::ellipse(centre + glm::vec2(-0.32F, 0.42F) * radius, glm::vec2(0.42F, 0.22F) * radius);
  raster.fill(gloss & disc, kWhite, 0.45F);
  raster.fill(sparkle(centre + glm::vec2(0.58F, 0.62F) * radius, radius * 0.3F), kWhite, 0.9F);
}

Shape videoIcon(glm::vec2 centre, float size) {
  const glm::vec2 body0 = centre + glm::vec2(-0.5F, -0.3F) * size;
  const glm::vec2 body1 = centre + glm::vec2(0.14F, 0.3F) * size;
  const Shape body = Shape::roundedRect(body0, body1, size * 0.1F);
  // The lens begins at 0.08, inside the body that ends at 0.14, so the union is one connected
  // shape. The whole icon is as wide as the size and 0.6 of it high.
  const Shape lens =
      Shape::polygon({centre + glm::vec2(0.08F, 0) * size, centre + glm::vec2(0.5F, 0.3F) * size,
                      centre + glm::vec2(0.5F, -0.3F) * size});
  return body | lens;
}

Shape checkMark(glm::vec2 centre, float size, float halfWidth) {
  return Shape::polyline(
      {centre + glm::vec2(-0.42F, 0.02F) * size, centre + glm::vec2(-0.12F, -0.3F) * size,
       centre + glm::vec2(0.42F, 0.32F) * size},
      halfWidth);
}

// The angle is in radians, with 0 pointing right and a quarter turn pointing up. For a size of 40
// the tip lies 10 ahead of the centre and the two ends 10 behind it and 20 to either side, so the
// chevron stays centred when turned.
Shape arrowHead(glm::vec2 centre, float size, float angle, float halfWidth) {
  const glm::vec2 along(std::cos(angle), std::sin(angle));
  const glm::vec2 across(-along.y, along.x);
  const glm::vec2 tip = centre + along * (size * 0.25F);
  return Shape::polyline({tip - along * (size * 0.5F) + across * (size * 0.5F), tip,
                          tip - along * (size * 0.5F) - across * (size * 0.5F)},
                         halfWidth);
}

Shape plusSign(glm::vec2 centre, float size, float halfWidth) {
  const float h = size * 0.5F;
  return Shape::segment(centre - glm::vec2(h, 0), centre + glm::vec2(h, 0), halfWidth) |
         Shape::segment(centre - glm::vec2(0, h), centre + glm::vec2(0, h), halfWidth);
}

// Uses the same bar as the horizontal one in plusSign, so the two signs match when given equal
// sizes.
Shape minusSign(glm::vec2 centre, float size, float halfWidth) {
  const float h = size * 0.5F;
  return Shape::segment(centre - glm::vec2(h, 0), centre + glm::vec2(h, 0), halfWidth);
}

Shape crossSign(glm::vec2 centre, float size, float halfWidth) {
  const float h = size * 0.5F;
  return Shape::segment(centre - glm::vec2(h, h), centre + glm::vec2(h, h), halfWidth) |
         Shape::segment(centre + glm::vec2(-h, h), centre + glm::vec2(h, -h), halfWidth);
}

Shape sparkle(glm::vec2 centre, float size) {
  return Shape::star(centre, size * 0.5F, size * 0.11F, 4, glm::half_pi<float>());
}

// Works from the shorter side, so a long panel does not get oversized corners and borders. With a
// shorter side of 600 the header is 90 high, the body's top lies 31.5 below the box's top, and the
// band covers 4.5 to 94.5 below it. That small gap at the top holds the outline that button adds
// around the band. The body is painted first, then the tails, the band and the title, each over
// the one before.
void panel(Raster& raster, Bounds box, std::string_view title, const Tone& header) {
  const glm::vec2 size = extent(box);
  const float unit = std::min(size.x, size.y);
  const float headerHeight = std::clamp(unit * 0.15F, 40.0F, 150.0F);
  // The header band stands proud of the panel's top edge.
  const Bounds bodyBox{box.min, {box.max.x, box.max.y - headerHeight * 0.35F}};
  const float radius = unit * 0.07F;
  const Shape body = Shape::roundedRect(bodyBox.min, bodyBox.max, radius);
  const float edge = std::max(2.0F, unit * 0.012F);
  // A deep body, so the white labels the game sets on it read clearly.
  raster.setHidden(body);
  raster.shadow(body.grown(edge), {0, -unit * 0.02F}, unit * 0.03F, kShadow);
  raster.fill(body.grown(edge), rgb(0x140830));
  raster.setHidden(std::nullopt);
  raster.fill(body,
              Paint::linear({0, bodyBox.max.y}, {0, bodyBox.min.y}, rgb(0x5E3CB0), rgb(0x2E1A70)));
  const Shape inner = body.grown(-unit * 0.03F);
  raster.stroke(inner, std::max(2.0F, unit * 0.008F), rgb(0xB89CFF, 0.45F));
  raster.fill(body - body.translated({0, -edge * 2}), kWhite, 0.35F);
  // A recessed well below the header, where the panel's content sits.
  const float margin = unit * 0.07F;
  // The well's top is lowered by 0.9 of the header height to clear the band: in the example above
  // it starts 112.5 below the box's top, 18 under the band.
  const Shape well =
      Shape::roundedRect(bodyBox.min + glm::vec2(margin),
                         bodyBox.max - glm::vec2(margin, headerHeight * 0.9F), radius * 0.6F);
  raster.fill(well, rgb(0x12062E, 0.28F));
  // The same sliver as the body's highlight, but dark: shade under the upper edge makes the well
  // look cut in, where light would make it look raised.
  raster.fill(well - well.translated({0, -edge * 1.5F}), rgb(0x12062E, 0.35F));

  const float bandHalf = size.x * 0.31F;
  const glm::vec2 bandCentre(centre(box).x, box.max.y - headerHeight * 0.55F);
  const Bounds band{bandCentre - glm::vec2(bandHalf, headerHeight * 0.5F),
                    bandCentre + glm::vec2(bandHalf, headerHeight * 0.5F)};
  // Ribbon tails tucked behind the band.
  for (float side : {-1.0F, 1.0F}) {
    // The side mirrors the tail about the band's end. Its inner part reaches 0.3 d under the band,
    // which is painted afterwards and covers the join.
    const float x = bandCentre.x + side * bandHalf;
    const float y = bandCentre.y - headerHeight * 0.18F;
    const float d = headerHeight * 0.42F;
    const Shape tail = Shape::polygon({{x - side * d * 0.3F, y + d},
                                       {x + side * d * 1.1F, y + d},
                                       {x + side * d * 0.75F, y + d * 0.1F},
                                       {x + side * d * 1.1F, y - d * 0.85F},
                                       {x - side * d * 0.3F, y - d * 0.85F}});
    raster.fill(tail.grown(edge), header.edge);
    raster.fill(tail, header.lip);
  }
  button(raster, band, headerHeight * 0.3F, header);
  // The title is raised slightly because the band's visible face sits above its lip, and its width
  // is held to 85% of the band's.
  label(raster, title, bandCentre + glm::vec2(0, headerHeight * 0.06F), headerHeight * 0.42F,
        bandHalf * 1.7F);
}

// Mixes both numbers with unsigned arithmetic, which wraps by definition, so equal inputs give
// equal results everywhere. Changing a constant or shift moves every pattern built on it.
float scatter(std::uint32_t item, std::uint32_t salt) {
  std::uint32_t h = item * 0x9E3779B1U ^ salt * 0x85EBCA77U;
  h ^= h >> 15;
  h *= 0x2C1B3C6DU;
  h ^= h >> 12;
  h *= 0x297A2D39U;
  h ^= h >> 15;
  // Keeps 24 bits, which a float holds exactly, so the largest result is 16777215 / 16777216 and
  // stays below 1. Converting all 32 bits could round up to 1.
  return static_cast<float>(h & 0xFFFFFFU) / 16777216.0F;
}

}  // namespace content::pictures
