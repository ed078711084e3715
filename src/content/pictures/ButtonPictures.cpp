/*
 * Paints the pictures for the game's buttons, tabs, page dots and badges, and lists them in
 * buttonPictures() with their names and sizes. Wide buttons start from wideButton(), which draws
 * the base and returns the Face on which a label or icon is placed; round ones with a white sign
 * go through roundIconButton(), which is handed a function that builds the sign. Those builders
 * only return a Shape and draw nothing. The painters fill from back to front, so the order of
 * calls matters, and they take their measures from the raster's size, with y pointing up.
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

using paint::Bounds;
using paint::Paint;
using paint::Raster;
using paint::Shape;

constexpr float kPi = glm::pi<float>();

// The face of a wide button: where its label and icon sit (the lip lies below).
struct Face {
  // The whole button with its lip, while middle and height leave the lip out.
  Bounds box;
  glm::vec2 middle;
  float height;
};

Face wideButton(Raster& raster, const Tone& tone) {
  // At least two pixels stay free around a small button, for what is drawn outside the box.
  const float margin = std::max(2.0F, raster.size().y * 0.08F);
  const Bounds box = inset(raster, margin);
  const float h = extent(box).y;
  button(raster, box, h * 0.34F, tone);
  const float lip = h * 0.1F;
  // The lip takes the lowest tenth, so the face's middle lies half a lip above the box's: a box
  // 100 high gives a face 90 high, centred 5 higher.
  return {box, centre(box) + glm::vec2(0, lip * 0.5F), h - lip};
}

void textButton(Raster& raster, const Tone& tone, const char* text) {
  const Face face = wideButton(raster, tone);
  // The text's height follows the face, and its width is held to 80% of the box, so a long label
  // stays clear of the rounded ends.
  label(raster, text, face.middle, face.height * 0.4F, extent(face.box).x * 0.8F);
}

// An icon at the left end, the label centred in the rest.
void iconTextButton(Raster& raster, const Tone& tone, const char* text,
                    Shape (*icon)(glm::vec2, float)) {
  const Face face = wideButton(raster, tone);
  // Size and centre both use 0.62 of the face's height, so the icon's left edge stays 0.31 of the
  // height in from the button's end.
  const float size = face.height * 0.62F;
  const glm::vec2 at(face.box.min.x + face.height * 0.62F, face.middle.y);
  glyph(raster, icon(at, size), size * 0.08F,
        Paint::linear(at + glm::vec2(0, size * 0.4F), at - glm::vec2(0, size * 0.4F), kWhite,
                      rgb(0xFFF1D6)));
  // A word's space between the icon and the label, also when a long label is shrunk to fit.
  const float textLeft = at.x + size * 0.5F + face.height * 0.22F;
  // For a face 100 high in a box 400 wide, the icon is centred at 62 and the text runs from 115 to
  // 370: the label is centred at 242.5 and may be 255 wide.
  const float textRight = face.box.max.x - face.height * 0.3F;
  label(raster, text, {(textLeft + textRight) * 0.5F, face.middle.y}, face.height * 0.38F,
        textRight - textLeft);
}

Shape video(glm::vec2 at, float size) {
  return videoIcon(at, size);
}

// iconTextButton() takes a plain function of centre and size, so the stroke that checkMark() also
// needs is fixed here in proportion to the size.
Shape tick(glm::vec2 at, float size) {
  return checkMark(at, size, size * 0.13F);
}

// A round button with a white glyph made by `icon` for the button's centre and radius.
template <typename Icon>
void roundIconButton(Raster& raster, const Tone& tone, const Icon& icon) {
  const glm::vec2 size = raster.size();
  // On a 140 pixel picture the radius is 58.8, which leaves about 11 pixels at the sides for the
  // edge and shadow. Other round buttons in this file repeat this 0.42 and the shift below; change
  // them together or the buttons no longer match.
  const float radius = std::min(size.x, size.y) * 0.42F;
  const glm::vec2 middle = size * 0.5F + glm::vec2(0, radius * 0.06F);
  roundButton(raster, middle, radius, tone);
  // The sign sits a little higher still than the button's own centre, and its gradient is centred
  // on the same point.
  const glm::vec2 face = middle + glm::vec2(0, radius * 0.06F);
  const Shape shape = icon(face, radius);
  glyph(raster, shape, std::max(1.5F, radius * 0.07F),
        Paint::linear(face + glm::vec2(0, radius * 0.5F), face - glm::vec2(0, radius * 0.5F),
                      kWhite, rgb(0xFFEBD0)));
}

// A round button with a sign on it: a step down or up.
void signButton(Raster& raster, Shape (*sign)(glm::vec2 centre, float size, float halfWidth)) {
  // The sign is a function pointer captured by value, and the lambda runs before roundIconButton()
  // returns.
  roundIconButton(raster, kOrange, [sign](glm::vec2 c, float radius) {
    return sign(c, radius * 0.9F, radius * 0.13F);
  });
}

// A stills camera: the body with its viewfinder hump, and the lens as a ring.
Shape stillsCamera(glm::vec2 c, float r) {
  // Here and in the other sign builders, offsets are fractions of the button's radius, so a sign
  // grows with its button.
  const Shape body = Shape::roundedRect(c + glm::vec2(-0.56F, -0.38F) * r,
                                        c + glm::vec2(0.56F, 0.28F) * r, r * 0.12F);
  const Shape hump = Shape::roundedRect(c + glm::vec2(-0.22F, 0.18F) * r,
                                        c + glm::vec2(0.2F, 0.44F) * r, r * 0.06F);
  const glm::vec2 lens = c + glm::vec2(0, -0.06F) * r;
  const Shape ring = Shape::circle(lens, r * 0.27F) - Shape::circle(lens, r * 0.16F);
  // The order matters: the hole of 0.34 is cut first and the ring, 0.27 at its outside, is put
  // back after. Cutting last would remove the ring too. What remains is a groove 0.07 wide around
  // the lens and an opening of 0.16 in its middle.
  return ((body | hump) - Shape::circle(lens, r * 0.34F)) | ring;
}

// The shutter: a white disc in a ring, as a phone's camera shows it.
void paintShutter(Raster& raster) {
  const glm::vec2 c = raster.size() * 0.5F;
  const float r = std::min(c.x, c.y) * 0.9F;
  // This dark disc lies under everything and shows through the gap between ring and button. On a
  // 200 pixel picture r is 90, the ring runs from 75.6 to 90 and the white disc ends at 64.8.
  raster.fill(Shape::circle(c, r), rgb(0x000000, 0.25F));
  raster.fill(Shape::circle(c, r) - Shape::circle(c, r * 0.84F), kWhite);
  raster.fill(
      Shape::circle(c, r * 0.72F),
      Paint::linear(c + glm::vec2(0, r * 0.7F), c - glm::vec2(0, r * 0.7F), kWhite, rgb(0xE8E4F0)));
}

Shape house(glm::vec2 c, float r) {
  const Shape roof = Shape::polygon({c + glm::vec2(-0.62F, 0.02F) * r, c + glm::vec2(0, 0.58F) * r,
                                     c + glm::vec2(0.62F, 0.02F) * r})
                         .grown(r * 0.05F);
  const Shape body = Shape::roundedRect(c + glm::vec2(-0.42F, -0.5F) * r,
                                        c + glm::vec2(0.42F, 0.1F) * r, r * 0.06F);
  // Its foot at 0.2 lies inside the roof, so the two join without a gap.
  const Shape chimney = Shape::roundedRect(c + glm::vec2(0.22F, 0.2F) * r,
                                           c + glm::vec2(0.38F, 0.52F) * r, r * 0.03F);
  // The door reaches 0.1 below the body's floor, as much as its corner radius, so the cut opens
  // straight through the bottom and the rounded lower corners fall outside the house.
  const Shape door = Shape::roundedRect(c + glm::vec2(-0.12F, -0.6F) * r,
                                        c + glm::vec2(0.12F, -0.12F) * r, r * 0.1F);
  return (roof | body | chimney) - door;
}

Shape gear(glm::vec2 c, float r) {
  Shape wheel = Shape::circle(c, r * 0.42F);
  for (int i = 0; i < 8; ++i) {
    // Eight teeth stand 45 degrees apart, each being the same one on the right turned about the
    // centre.
    const float a = static_cast<float>(i) * kPi / 4;
    // The tooth starts at 0.3, inside the wheel's 0.42, so it is firmly joined to the wheel, yet
    // it stays clear of the hole of 0.17.
    const Shape tooth = Shape::roundedRect(c + glm::vec2(0.3F, -0.1F) * r,
                                           c + glm::vec2(0.62F, 0.1F) * r, r * 0.05F);
    wheel = wheel | tooth.rotated(a, c);
  }
  return wheel - Shape::circle(c, r * 0.17F);
}

Shape backArrow(glm::vec2 c, float r) {
  const float w = r * 0.12F;
  // The shaft ends at -0.38, just short of the head's tip at -0.4, and both strokes use the same
  // width, so they merge into one arrow.
  return Shape::segment(c + glm::vec2(-0.38F, 0) * r, c + glm::vec2(0.4F, 0) * r, w) |
         Shape::polyline({c + glm::vec2(-0.02F, 0.38F) * r, c + glm::vec2(-0.4F, 0) * r,
                          c + glm::vec2(-0.02F, -0.38F) * r},
                         w);
}

// The shop has several colours, which roundIconButton() with its single white sign cannot give, so
// the button is laid out here in the same proportions and the shop is painted over it.
void paintStore(Raster& raster) {
  const glm::vec2 size = raster.size();
  const float radius = std::min(size.x, size.y) * 0.42F;
  const glm::vec2 middle = size * 0.5F + glm::vec2(0, radius * 0.06F);
  roundButton(raster, middle, radius, kGreen);
  const glm::vec2 c = middle + glm::vec2(0, radius * 0.04F);
  const float r = radius;
  const float edge = std::max(1.5F, r * 0.06F);
  // A little shop: a striped awning over a counter with a door.
  const Shape body = Shape::roundedRect(c + glm::vec2(-0.44F, -0.5F) * r,
                                        c + glm::vec2(0.44F, 0.08F) * r, r * 0.05F);
  Shape awning = Shape::roundedRect(c + glm::vec2(-0.56F, 0.08F) * r,
                                    c + glm::vec2(0.56F, 0.42F) * r, r * 0.08F);
  for (int i = 0; i < 4; ++i) {
    // The scallops are centred at -0.42, -0.14, 0.14 and 0.42 with a radius of 0.14, so they touch
    // one another and end exactly at the awning's edges, -0.56 and 0.56.
    const float x = -0.42F + 0.28F * static_cast<float>(i);
    awning = awning | Shape::circle(c + glm::vec2(x, 0.1F) * r, r * 0.14F);
  }
  const Shape shop = body | awning;
  // The whole silhouette goes down first in cream with one outline around it; the details are then
  // filled on top without outlines of their own.
  glyph(raster, shop, edge, kCream);
  // The stripes below are plain rectangles taller than the awning, and the clip trims them to its
  // scalloped edge.
  raster.setClip(awning);
  for (int i = 0; i < 4; ++i) {
    // Each stripe is 0.14 wide and starts 0.28 after the last, so red and the cream beneath
    // alternate in equal widths.
    const float x = -0.56F + 0.28F * static_cast<float>(i);
    raster.fill(
        Shape::roundedRect(c + glm::vec2(x, -0.2F) * r, c + glm::vec2(x + 0.14F, 0.5F) * r, 0),
        rgb(0xF0303C));
  }
  // Without this the door and windows would vanish, as they lie wholly below the awning.
  raster.setClip(std::nullopt);
  // Taking away a copy moved down leaves a thin strip along the top, which serves as a highlight;
  // the lid and the resting tab get theirs the same way.
  raster.fill(awning - awning.translated({0, -r * 0.06F}), kWhite, 0.5F);
  const Shape door = Shape::roundedRect(c + glm::vec2(-0.1F, -0.5F) * r,
                                        c + glm::vec2(0.14F, -0.08F) * r, r * 0.04F);
  raster.fill(door, rgb(0x8A4A1E));
  const Shape window = Shape::roundedRect(c + glm::vec2(-0.36F, -0.32F) * r,
                                          c + glm::vec2(-0.18F, -0.12F) * r, r * 0.03F);
  raster.fill(window, rgb(0x7FD4FF));
  raster.fill(Shape::roundedRect(c + glm::vec2(0.2F, -0.32F) * r, c + glm::vec2(0.36F, -0.12F) * r,
                                 r * 0.03F),
              rgb(0x7FD4FF));
}

// A gift box in colour, centred on `c`, `r` across half its width.
void gift(Raster& raster, glm::vec2 c, float r) {
  const float edge = std::max(1.5F, r * 0.06F);
  const Shape box = Shape::roundedRect(c + glm::vec2(-0.42F, -0.5F) * r,
                                       c + glm::vec2(0.42F, 0.08F) * r, r * 0.06F);
  const Shape lid = Shape::roundedRect(c + glm::vec2(-0.52F, 0.04F) * r,
                                       c + glm::vec2(0.52F, 0.26F) * r, r * 0.06F);
  // Two ellipses, each tilted about its own centre by the same angle in opposite directions, make
  // mirrored loops.
  const Shape bow = Shape::ellipse(c + glm::vec2(-0.2F, 0.38F) * r, glm::vec2(0.22F, 0.13F) * r)
                        .rotated(0.5F, c + glm::vec2(-0.2F, 0.38F) * r) |
                    Shape::ellipse(c + glm::vec2(0.2F, 0.38F) * r, glm::vec2(0.22F, 0.13F) * r)
                        .rotated(-0.5F, c + glm::vec2(0.2F, 0.38F) * r);
  // Outlining the joined shape gives one line around the whole gift and none between its parts.
  // The coloured fills then cover the white, the lid over the box's upper edge.
  glyph(raster, box | lid | bow, edge, rgb(0xFFFFFF));
  raster.fill(box, Paint::linear(c, c - glm::vec2(0, 0.5F * r), rgb(0xFF4F6A), rgb(0xC8203C)));
  raster.fill(lid, Paint::linear(c + glm::vec2(0, 0.26F * r), c, rgb(0xFF7A8C), rgb(0xE0304C)));
  const Shape ribbon =
      Shape::roundedRect(c + glm::vec2(-0.09F, -0.5F) * r, c + glm::vec2(0.09F, 0.26F) * r, 0);
  // Limited to box and lid so that it cannot spill past their edges; the bow and its knot come
  // later and cover its upper end.
  raster.fill(ribbon & (box | lid), rgb(0xFFD23A));
  raster.fill(bow, Paint::linear(c + glm::vec2(0, 0.5F * r), c + glm::vec2(0, 0.25F * r),
                                 rgb(0xFFF07A), rgb(0xF2A800)));
  raster.fill(Shape::circle(c + glm::vec2(0, 0.3F) * r, r * 0.08F), rgb(0xF2A800));
  raster.fill(lid - lid.translated({0, -r * 0.05F}), kWhite, 0.5F);
}

void paintTab(Raster& raster, const char* text, bool selected) {
  const float margin = std::max(2.0F, raster.size().y * 0.08F);
  const Bounds box = inset(raster, margin);
  const float h = extent(box).y;
  // The chosen tab is a full button with larger text. It returns here, so the resting look below
  // is never painted over it.
  if (selected) {
    button(raster, box, h * 0.3F, kOrange);
    label(raster, text, centre(box) + glm::vec2(0, h * 0.05F), h * 0.34F, extent(box).x * 0.8F);
    return;
  }
  // A resting tab sits lower and quieter, so the chosen one reads at a glance.
  const Shape body = Shape::roundedRect(box.min, box.max - glm::vec2(0, h * 0.08F), h * 0.3F);
  raster.shadow(body, {0, -h * 0.03F}, h * 0.04F, kShadow);
  // Filled before the body and slightly larger, so that only a dark rim remains visible around it.
  raster.fill(body.grown(std::max(1.5F, h * 0.03F)), rgb(0x1A1030, 0.8F));
  raster.fill(body, Paint::linear({0, box.max.y}, {0, box.min.y}, rgb(0x5A4A8A), rgb(0x3A2E66)));
  raster.fill(body - body.translated({0, -h * 0.04F}), kWhite, 0.18F);
  LabelLook quiet;
  quiet.top = rgb(0xD8D2F0);
  quiet.bottom = rgb(0xB8AEDC);
  quiet.edge = rgb(0x1A1030);
  label(raster, text, centre(box) - glm::vec2(0, h * 0.02F), h * 0.3F, extent(box).x * 0.8F, quiet);
}

void paintPageDot(Raster& raster, bool selected) {
  const glm::vec2 size = raster.size();
  const glm::vec2 c = size * 0.5F;
  // With the rim of 0.16 r the dot still fits its picture: at 28 pixels r is about 10.1 and the
  // rim ends near 11.7, within the 14 available. The chosen dot is bigger only because its picture
  // is 40 pixels wide.
  const float r = std::min(size.x, size.y) * 0.36F;
  const Shape dot = Shape::circle(c, r);
  const float edge = std::max(1.0F, r * 0.16F);
  if (selected) {
    raster.glow(dot, r * 0.35F, rgb(0xFFD23A, 0.6F));
    // The rim goes on after the glow and before the dot, which covers all but its outer edge.
    raster.fill(dot.grown(edge), kWhite);
    raster.fill(
        dot, Paint::linear(c + glm::vec2(0, r), c - glm::vec2(0, r), rgb(0xFFD23A), rgb(0xFF7A0A)));
  } else {
    raster.fill(dot.grown(edge), rgb(0x1A1030, 0.45F));
    raster.fill(dot, rgb(0xFFFFFF, 0.55F));
  }
}

void paintSkip(Raster& raster) {
  const float margin = std::max(2.0F, raster.size().y * 0.1F);
  const Bounds box = inset(raster, margin);
  const float h = extent(box).y;
  // A corner radius of half the height turns the ends into half circles.
  const Shape pill = Shape::roundedRect(box.min, box.max, h * 0.5F);
  raster.fill(pill.grown(std::max(1.5F, h * 0.04F)), rgb(0xFFFFFF, 0.7F));
  raster.fill(pill, rgb(0x140C22, 0.72F));
  const glm::vec2 c = centre(box);
  // Label and arrows share the pill: in a box 200 by 80 the text is centred 28 left of the middle
  // and at most 110 wide, so it ends no further than 27 to the right, while the arrows are centred
  // around 52.
  label(raster, "SKIP", c - glm::vec2(h * 0.35F, 0), h * 0.36F, extent(box).x * 0.55F);
  const float x = c.x + extent(box).x * 0.26F;
  // Both heads are joined before glyph() draws them, so they get one common outline.
  const Shape arrows = arrowHead({x - h * 0.1F, c.y}, h * 0.32F, 0, h * 0.06F) |
                       arrowHead({x + h * 0.12F, c.y}, h * 0.32F, 0, h * 0.06F);
  glyph(raster, arrows, std::max(1.0F, h * 0.04F), kWhite);
}

void paintNoThanks(Raster& raster) {
  const float margin = std::max(2.0F, raster.size().y * 0.1F);
  const Bounds box = inset(raster, margin);
  const float h = extent(box).y;
  // Just a faint pill with no button base or rim, so this choice looks quieter than the coloured
  // buttons.
  raster.fill(Shape::roundedRect(box.min, box.max, h * 0.5F), rgb(0x140C22, 0.3F));
  LabelLook quiet;
  quiet.top = rgb(0xFFFFFF, 0.92F);
  quiet.bottom = rgb(0xE8E4F4, 0.92F);
  quiet.edge = rgb(0x140C22, 0.55F);
  quiet.outline = 0.1F;
  quiet.drop = 0.05F;
  label(raster, "No thanks", centre(box), h * 0.34F, extent(box).x * 0.8F, quiet);
}

void paintAlert(Raster& raster) {
  const glm::vec2 size = raster.size();
  const glm::vec2 c = size * 0.5F;
  const float r = std::min(size.x, size.y) * 0.4F;
  const Shape badge = Shape::circle(c, r);
  raster.shadow(badge, {0, -r * 0.1F}, r * 0.12F, kShadow);
  // The white rim is 0.12 r wide: on a 56 pixel picture r is 22.4 and the rim ends near 25,
  // leaving about 3 pixels to the edge.
  raster.fill(badge.grown(r * 0.12F), kWhite);
  raster.fill(
      badge, Paint::linear(c + glm::vec2(0, r), c - glm::vec2(0, r), rgb(0xFF6A5A), rgb(0xD8142A)));
  const Shape mark =
      Shape::segment(c + glm::vec2(0, 0.44F) * r, c + glm::vec2(0, -0.1F) * r, r * 0.14F) |
      Shape::circle(c + glm::vec2(0, -0.45F) * r, r * 0.15F);
  raster.fill(mark, kWhite);
}

}  // namespace

std::vector<PicturePainter> buttonPictures() {
  // Each entry ties a name to a size and the function that paints it. As the painters measure from
  // the raster, a new size rescales a picture without other changes, though a new aspect ratio
  // alters the room left for its label.
  std::vector<PicturePainter> made = {
      {pic::kPlay, {460, 170}, false, [](Raster& r) { textButton(r, kOrange, "PLAY"); }},
      {pic::kClaim,
       {520, 170},
       false,
       [](Raster& r) { iconTextButton(r, kGreen, "CLAIM", video); }},
      {pic::kSelect, {340, 100}, false, [](Raster& r) { textButton(r, kOrange, "SELECT"); }},
      {pic::kSelected,
       {340, 100},
       false,
       [](Raster& r) { iconTextButton(r, kGreen, "SELECTED", tick); }},
      {pic::kPrivacyPolicy,
       {560, 130},
       false,
       [](Raster& r) { textButton(r, kBlue, "PRIVACY POLICY"); }},
      {pic::kBuy,
       {340, 100},
       false,
       [](Raster& r) {
         // The price label goes right of the coin.
         const Face face = wideButton(r, kGreen);
         // The centre uses the same 0.62 of the face's height as iconTextButton(), so coins and
         // icons line up from button to button.
         coin(r, {face.box.min.x + face.height * 0.62F, face.middle.y}, face.height * 0.36F);
       }},
      {pic::kWatchVideo,
       {340, 100},
       false,
       [](Raster& r) {
         // The "0/3" label goes right of the camera.
         const Face face = wideButton(r, kBlue);
         // Slightly smaller than the 0.62 in iconTextButton(), but centred at the same distance
         // from the left end.
         const float size = face.height * 0.58F;
         const glm::vec2 at(face.box.min.x + face.height * 0.62F, face.middle.y);
         glyph(r, videoIcon(at, size), size * 0.08F, kWhite);
       }},
      {pic::kSkip, {240, 90}, false, paintSkip},
      {pic::kNoThanks, {380, 110}, false, paintNoThanks},
      {pic::kAlert, {56, 56}, false, paintAlert},
      {pic::kRoundButton,
       {150, 150},
       false,
       [](Raster& r) {
         // A bare base with no sign, in the proportions of roundIconButton(), so it matches the
         // finished round buttons.
         const float radius = std::min(r.size().x, r.size().y) * 0.42F;
         roundButton(r, r.size() * 0.5F + glm::vec2(0, radius * 0.06F), radius, kBlue);
       }},
      {pic::kHome, {140, 140}, false, [](Raster& r) { roundIconButton(r, kBlue, house); }},
      {pic::kPhoto, {150, 150}, false, [](Raster& r) { roundIconButton(r, kBlue, stillsCamera); }},
      {pic::kShutter, {200, 200}, false, paintShutter},
      {pic::kSettings, {140, 140}, false, [](Raster& r) { roundIconButton(r, kBlue, gear); }},
      {pic::kStore, {170, 170}, false, paintStore},
      {pic::kBack, {140, 140}, false, [](Raster& r) { roundIconButton(r, kBlue, backArrow); }},
      {pic::kClose,
       {110, 110},
       false,
       [](Raster& r) {
         roundIconButton(r, kRed, [](glm::vec2 c, float radius) {
           // A cross reaches into the corners of its square, and it is drawn smaller than the plus
           // and minus, which use 0.9 of the radius.
           return crossSign(c, radius * 0.62F, radius * 0.13F);
         });
       }},
      {pic::kPrevious,
       {110, 110},
       false,
       [](Raster& r) {
         roundIconButton(r, kOrange, [](glm::vec2 c, float radius) {
           // Half a turn points the head left, and the small shift goes the same way; the next
           // button mirrors both, so the pair stays symmetrical.
           return arrowHead(c - glm::vec2(radius * 0.06F, 0), radius * 0.7F, kPi, radius * 0.13F);
         });
       }},
      {pic::kNext,
       {110, 110},
       false,
       [](Raster& r) {
         roundIconButton(r, kOrange, [](glm::vec2 c, float radius) {
           return arrowHead(c + glm::vec2(radius * 0.06F, 0), radius * 0.7F, 0, radius * 0.13F);
         });
       }},
      {pic::kDailyReward,
       {170, 170},
       false,
       [](Raster& r) {
         const float radius = std::min(r.size().x, r.size().y) * 0.42F;
         const glm::vec2 middle = r.size() * 0.5F + glm::vec2(0, radius * 0.06F);
         roundButton(r, middle, radius, kPurple);
         // The gift brings its own colours and outline, so it is painted straight onto the button.
         // Its lid, the widest part, reaches 0.52 * 0.95, about half the button's radius, to each
         // side.
         gift(r, middle + glm::vec2(0, radius * 0.08F), radius * 0.95F);
       }},
      {pic::kThemesOn, {400, 130}, false, [](Raster& r) { paintTab(r, "THEMES", true); }},
      {pic::kThemesOff, {400, 130}, false, [](Raster& r) { paintTab(r, "THEMES", false); }},
      {pic::kLightersOn, {400, 130}, false, [](Raster& r) { paintTab(r, "LIGHTERS", true); }},
      {pic::kLightersOff, {400, 130}, false, [](Raster& r) { paintTab(r, "LIGHTERS", false); }},
      {pic::kFreePlay,
       {480, 150},
       false,
       [](Raster& r) { iconTextButton(r, kPurple, "FREE PLAY", sparkle); }},
      {pic::kSave, {220, 110}, false, [](Raster& r) { textButton(r, kGreen, "SAVE"); }},
      {pic::kLoad, {220, 110}, false, [](Raster& r) { textButton(r, kBlue, "LOAD"); }},
      // A slot of the shows panel: the game sets the show's name on it.
      {pic::kShowSlot, {370, 120}, false, [](Raster& r) { wideButton(r, kBlue); }},
      {pic::kMinus, {110, 110}, false, [](Raster& r) { signButton(r, minusSign); }},
      {pic::kPlus, {110, 110}, false, [](Raster& r) { signButton(r, plusSign); }},
      {pic::kPageDot, {28, 28}, false, [](Raster& r) { paintPageDot(r, false); }},
      {pic::kPageDotSelected, {40, 40}, false, [](Raster& r) { paintPageDot(r, true); }},
  };
  return made;
}

}  // namespace content::pictures
