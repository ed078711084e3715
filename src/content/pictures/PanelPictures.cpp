/*
 * Paints the larger interface pieces: popup panels, the store card, notices, the advert card and
 * banner, the loading bar with its frame, and the tray heading. A painter insets a box from the
 * raster and derives its measures from that box or from the raster's size, so a picture keeps its
 * layout at other sizes. Pieces are layered from shadow to rim to face, and thin highlights come
 * from subtracting a shifted copy of a shape from itself. Notices share one card painter that
 * takes the icon as a callable, and the two adverts share the app icon and the tag.
 */
#include <algorithm>
#include <cmath>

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

// The margin follows the shorter side, so it is equal all round: 31.5 pixels for 900 by 1100.
Bounds panelBox(const Raster& raster) {
  return inset(raster, std::min(raster.size().x, raster.size().y) * 0.035F);
}

void paintDailyPopup(Raster& raster) {
  const Bounds box = panelBox(raster);
  panel(raster, box, "DAILY REWARD", kRed);
  // Soft golden rays where the reward sits.
  const glm::vec2 c = centre(box) + glm::vec2(0, extent(box).y * 0.12F);
  // Sized from the shorter side so the rays stay inside the panel's width. Their centre sits a
  // little above the panel's middle.
  const float r = std::min(extent(box).x, extent(box).y) * 0.42F;
  // One paint serves all the rays because it is centred where they meet; each one fades to nothing
  // at its tip.
  const Paint fade = Paint::radial(
      c, glm::vec2(r),
      {{0, rgb(0xFFE680, 0.45F)}, {0.6F, rgb(0xFFD040, 0.12F)}, {1, rgb(0xFFC020, 0)}});
  const int rays = 14;
  for (int i = 0; i < rays; ++i) {
    const float a = 2 * kPi * static_cast<float>(i) / rays;
    // Half of a ray's angle. A sector is 2 pi / 14, about 25.7 degrees, and a ray takes 12.9 of
    // them, so rays and gaps are equally wide.
    const float spread = kPi / rays * 0.5F;
    raster.fill(Shape::polygon({c, c + r * glm::vec2(std::cos(a - spread), std::sin(a - spread)),
                                c + r * glm::vec2(std::cos(a + spread), std::sin(a + spread))}),
                fade);
  }
  // A soft disc over the centre hides the point where the triangles come together.
  raster.fill(Shape::circle(c, r * 0.5F),
              Paint::radial(c, r * 0.5F, rgb(0xFFF4C0, 0.3F), rgb(0xFFE080, 0)));
}

// The card behind one store entry, laid out for the entry's parts: the name along the top,
// the preview in a recess above the middle, the action button near the bottom.
void paintStoreCard(Raster& raster) {
  const glm::vec2 size = raster.size();
  const float unit = std::min(size.x, size.y);
  const Bounds box = inset(raster, unit * 0.035F);
  const float radius = unit * 0.08F;
  const Shape card = Shape::roundedRect(box.min, box.max, radius);
  // The floor of 2 pixels keeps the border visible on small cards; a unit of 440 gives about 6.2.
  const float edge = std::max(2.0F, unit * 0.014F);
  raster.setHidden(card);
  raster.shadow(card.grown(edge), {0, -unit * 0.02F}, unit * 0.025F, kShadow);
  // The border is a whole larger card, and the face painted over it leaves a ring as wide as edge.
  raster.fill(card.grown(edge), rgb(0x2E1458));
  raster.setHidden(std::nullopt);
  raster.fill(card, Paint::linear({0, box.max.y}, {0, box.min.y}, rgb(0xFFFFFF), rgb(0xEDE4FF)));
  const float bandBottom = size.y * 0.865F;
  // Cutting the band out of the card gives it the card's rounded top corners. The rectangle
  // overshoots by a pixel at the sides and top so that the card's outline alone shapes those
  // edges.
  raster.fill(card & Shape::roundedRect({box.min.x - 1, bandBottom}, box.max + glm::vec2(1), 0),
              Paint::linear({0, box.max.y}, {0, bandBottom}, rgb(0x9A5AF0), rgb(0x6A2EC0)));
  // Centred on the band's lower edge, so the line covers the seam between the two fills.
  raster.fill(Shape::roundedRect({box.min.x, bandBottom - edge * 0.5F},
                                 {box.max.x, bandBottom + edge * 0.5F}, 0),
              rgb(0x2E1458, 0.8F));
  // The copy is moved down, so what remains is a strip along the top edge, painted as a highlight.
  raster.fill(card - card.translated({0, -edge * 1.5F}), kWhite, 0.5F);
  // With its half height the recess spans 0.31 to 0.85 of the picture, ending just under the band
  // at 0.865.
  const glm::vec2 well(size.x * 0.5F, size.y * 0.58F);
  const glm::vec2 half(size.x * 0.45F, size.y * 0.27F);
  const Shape recess = Shape::roundedRect(well - half, well + half, unit * 0.06F);
  raster.fill(recess, Paint::linear(well + glm::vec2(0, half.y), well - glm::vec2(0, half.y),
                                    rgb(0xC9B8F0), rgb(0xE4DAFA)));
  // The same strip as the card's highlight, but dark, which makes the area look sunk instead of
  // raised.
  raster.fill(recess - recess.translated({0, -edge * 1.2F}), rgb(0x5A3A9A, 0.45F));
}

// The dark card behind a short notice; the game sets the message on it in white.
void paintNotice(Raster& raster) {
  const Bounds box = inset(raster, std::max(2.0F, raster.size().y * 0.07F));
  const float h = extent(box).y;
  const Shape card = Shape::roundedRect(box.min, box.max, h * 0.3F);
  raster.setHidden(card);
  raster.shadow(card, {0, -h * 0.05F}, h * 0.06F, kShadow);
  raster.setHidden(std::nullopt);
  // This fills the whole grown shape, not just a ring. The card above it has alpha 0.94, so a
  // trace of the white also lightens the face.
  raster.fill(card.grown(std::max(1.5F, h * 0.03F)), rgb(0xFFFFFF, 0.6F));
  raster.fill(card, Paint::linear({0, box.max.y}, {0, box.min.y}, rgb(0x3A2A60, 0.94F),
                                  rgb(0x1A1030, 0.94F)));
  raster.fill(card - card.translated({0, -h * 0.05F}), kWhite, 0.15F);
}

Shape wifi(glm::vec2 c, float r) {
  // The dot sits below c and the arcs share it as their centre, so the sign as a whole is roughly
  // balanced about c. The arcs run from 45 to 135 degrees, opening upwards.
  const glm::vec2 base = c - glm::vec2(0, r * 0.42F);
  Shape shape = Shape::circle(base, r * 0.11F);
  for (float radius : {0.42F, 0.72F, 1.02F}) {
    shape = shape | Shape::polyline(
                        paint::arcPoints(base, glm::vec2(radius * r), kPi * 0.25F, kPi * 0.75F, 10),
                        r * 0.09F);
  }
  return shape;
}

// A dark notice card with an icon at its left end and a one-line message.
template <typename Icon>
void paintMessage(Raster& raster, const char* message, const Icon& icon) {
  // Lengths below are multiples of the card's height, so a longer card gives its extra width to
  // the message and leaves the icon alone.
  const Bounds box = inset(raster, std::max(2.0F, raster.size().y * 0.07F));
  const float h = extent(box).y;
  const Shape card = Shape::roundedRect(box.min, box.max, h * 0.3F);
  raster.shadow(card, {0, -h * 0.05F}, h * 0.06F, kShadow);
  raster.fill(card.grown(std::max(1.5F, h * 0.03F)), rgb(0xFFFFFF, 0.6F));
  raster.fill(card, Paint::linear({0, box.max.y}, {0, box.min.y}, rgb(0x3A2A60, 0.95F),
                                  rgb(0x1A1030, 0.95F)));
  const glm::vec2 at(box.min.x + h * 0.62F, centre(box).y);
  // The icon receives its centre and a radius and does its own painting. It is called after the
  // card so that it lies on top.
  icon(at, h * 0.36F);
  const float left = at.x + h * 0.5F;
  // The text is centred between the icon and a right margin of 0.3 h. Its width limit is 0.1 h
  // less than that span, so a message that fills it still has air on both sides.
  label(raster, message, {(left + box.max.x - h * 0.3F) * 0.5F, centre(box).y}, h * 0.28F,
        box.max.x - left - h * 0.4F);
}

void paintNoInternet(Raster& raster) {
  paintMessage(raster, "No internet connection", [&](glm::vec2 at, float r) {
    glyph(raster, wifi(at, r), r * 0.08F, kWhite);
    const Shape slash =
        Shape::segment(at + glm::vec2(-0.8F, 0.7F) * r, at + glm::vec2(0.8F, -0.7F) * r, r * 0.1F);
    // A wider slash in the card's darker colour goes first and cuts a gap through the white arcs,
    // so the red one stands clear of them.
    raster.fill(slash.grown(r * 0.1F), rgb(0x1A1030));
    raster.fill(slash, rgb(0xFF3B4A));
  });
}

void paintNotEnoughCoins(Raster& raster) {
  paintMessage(raster, "Not enough coins", [&](glm::vec2 at, float r) {
    coin(raster, at, r * 0.95F);
    // Places the badge over the coin's lower right. The white disc is 0.08 r larger than the red
    // one and shows as a ring around it.
    const glm::vec2 badge = at + glm::vec2(0.62F, -0.55F) * r;
    raster.fill(Shape::circle(badge, r * 0.42F), kWhite);
    raster.fill(Shape::circle(badge, r * 0.34F), rgb(0xE8283A));
    raster.fill(crossSign(badge, r * 0.3F, r * 0.07F), kWhite);
  });
}

// An app icon for the made-up game the adverts promote.
void appIcon(Raster& raster, Bounds box) {
  // Only the width is measured, so the box should be square, as it is for both callers.
  const float s = extent(box).x;
  const Shape tile = Shape::roundedRect(box.min, box.max, s * 0.22F);
  raster.shadow(tile, {0, -s * 0.04F}, s * 0.05F, kShadow);
  // Running from max to min makes the gradient diagonal, from the top right corner to the bottom
  // left.
  raster.fill(tile, Paint::linear(box.max, box.min, rgb(0xFFB02E), rgb(0xE8283A)));
  const glm::vec2 c = centre(box);
  // A slightly grown star underneath becomes the dark outline of the bright one.
  raster.fill(Shape::star(c, s * 0.34F, s * 0.15F, 5, kPi * 0.5F).grown(s * 0.03F),
              rgb(0x7A1010, 0.6F));
  raster.fill(Shape::star(c, s * 0.34F, s * 0.15F, 5, kPi * 0.5F), rgb(0xFFF27A));
  raster.fill(tile - tile.translated({0, -s * 0.05F}), kWhite, 0.4F);
}

void adTag(Raster& raster, glm::vec2 at, float h) {
  // The tag is centred on the given point and measures 1.6 h by h. Callers lining up its left edge
  // have to add 0.8 h, as the card does.
  const Shape tag = Shape::roundedRect(at - glm::vec2(h * 0.8F, h * 0.5F),
                                       at + glm::vec2(h * 0.8F, h * 0.5F), h * 0.2F);
  raster.fill(tag, rgb(0xFFC21A));
  label(raster, "AD", at, h * 0.5F, h * 1.3F, printed(rgb(0x3A2400)));
}

void paintAdCard(Raster& raster) {
  const glm::vec2 size = raster.size();
  const float unit = std::min(size.x, size.y);
  const Bounds box = inset(raster, unit * 0.03F);
  const glm::vec2 ext = extent(box);
  const Shape card = Shape::roundedRect(box.min, box.max, unit * 0.05F);
  raster.setHidden(card);
  raster.shadow(card, {0, -unit * 0.015F}, unit * 0.025F, kShadow);
  raster.setHidden(std::nullopt);
  raster.fill(card, rgb(0xFAFAFC));
  const float pad = unit * 0.06F;
  const float tagHeight = unit * 0.06F;
  adTag(raster, {box.min.x + pad + tagHeight * 0.8F, box.max.y - pad - tagHeight * 0.5F},
        tagHeight);
  label(raster, "Advertisement", {centre(box).x, box.max.y - pad - tagHeight * 0.5F},
        tagHeight * 0.42F, ext.x * 0.5F, printed(rgb(0x8A8FA0)));
  // A sunny picture of the advertised game.
  const Bounds art{{box.min.x + pad, box.min.y + ext.y * 0.38F},
                   {box.max.x - pad, box.max.y - pad * 1.6F - tagHeight}};
  // Used both as the fill and as the clip, so the scene shares the frame's rounded corners.
  const Shape frame = Shape::roundedRect(art.min, art.max, unit * 0.03F);
  // The hills run from -0.1 to 1.1 of the picture's width, so they need the clip. It has to be
  // removed again before the icon and text, which lie outside the frame.
  raster.setClip(frame);
  raster.fill(frame, Paint::linear({0, art.max.y}, {0, art.min.y}, rgb(0x5EC8FF), rgb(0xC8F0FF)));
  const glm::vec2 artSize = extent(art);
  // The sun and its glow precede the hills, so a hill that reached them would cover them.
  raster.glow(Shape::circle(art.min + artSize * glm::vec2(0.75F, 0.72F), artSize.x * 0.09F),
              artSize.x * 0.12F, rgb(0xFFF2A0, 0.8F));
  raster.fill(Shape::circle(art.min + artSize * glm::vec2(0.75F, 0.72F), artSize.x * 0.09F),
              rgb(0xFFE45A));
  raster.fill(Shape::polygon({art.min + artSize * glm::vec2(-0.1F, 0),
                              art.min + artSize * glm::vec2(0.35F, 0.55F),
                              art.min + artSize * glm::vec2(0.8F, 0)}),
              rgb(0x5AB84A));
  raster.fill(Shape::polygon({art.min + artSize * glm::vec2(0.3F, 0),
                              art.min + artSize * glm::vec2(0.72F, 0.42F),
                              art.min + artSize * glm::vec2(1.1F, 0)}),
              rgb(0x3A9A3A));
  raster.setClip(std::nullopt);
  const float icon = ext.x * 0.2F;
  // Hung from the picture's lower edge, with icon as both width and height to keep it square.
  const Bounds iconBox{{box.min.x + pad, art.min.y - pad * 0.6F - icon},
                       {box.min.x + pad + icon, art.min.y - pad * 0.6F}};
  appIcon(raster, iconBox);
  const float textLeft = iconBox.max.x + pad * 0.6F;
  // What remains between the icon and the right margin; the name is centred in it and limited to
  // it.
  const float textWidth = box.max.x - pad - textLeft;
  label(raster, "Sparkle Puzzle", {textLeft + textWidth * 0.5F, iconBox.max.y - icon * 0.25F},
        icon * 0.22F, textWidth, printed(rgb(0x2A2440)));
  for (int i = 0; i < 5; ++i) {
    // Stars stand 0.27 icon apart with a radius of 0.12, which leaves at least 0.03 between
    // neighbours.
    const glm::vec2 at(textLeft + icon * 0.15F + static_cast<float>(i) * icon * 0.27F,
                       iconBox.min.y + icon * 0.3F);
    raster.fill(Shape::star(at, icon * 0.12F, icon * 0.055F, 5, kPi * 0.5F), rgb(0xFFB400));
  }
  const Bounds install{{box.min.x + pad, box.min.y + pad},
                       {box.max.x - pad, box.min.y + pad + ext.y * 0.12F}};
  button(raster, install, extent(install).y * 0.35F, kGreen);
  label(raster, "INSTALL", centre(install) + glm::vec2(0, extent(install).y * 0.05F),
        extent(install).y * 0.36F, extent(install).x * 0.7F);
}

void paintBanner(Raster& raster) {
  const glm::vec2 size = raster.size();
  const float h = size.y;
  raster.fillAll(Paint::linear({0, h}, {0, 0}, rgb(0xFFFFFF), rgb(0xE8EAF2)));
  // A thin line along the top edge, kept at least one pixel thick so it survives on a low banner.
  raster.fill(Shape::roundedRect({0, h - std::max(1.0F, h * 0.03F)}, {size.x, h}, 0),
              rgb(0xC8CCD8));
  const float pad = h * 0.14F;
  adTag(raster, {pad + h * 0.2F, h - pad - h * 0.08F}, h * 0.18F);
  // The side is the height less two pads, or 0.72 h. It starts at 0.568 h, clear of the tag that
  // ends at 0.484 h.
  const Bounds icon{{pad * 1.2F + h * 0.4F, pad}, {pad * 1.2F + h * 0.4F + h - 2 * pad, h - pad}};
  appIcon(raster, icon);
  const float textLeft = icon.max.x + pad;
  // On a wide banner the height sets the limit, on a narrow one the width: 1080 by 160 gives the
  // smaller of 259.2 and 288.
  const float buttonWidth = std::min(size.x * 0.24F, h * 1.8F);
  // Keeps one pad to the button and one beyond it. At 1080 by 160 the text runs from about 228 to
  // 776.
  const float textRight = size.x - pad * 2 - buttonWidth;
  label(raster, "Sparkle Puzzle", {(textLeft + textRight) * 0.5F, h * 0.62F}, h * 0.2F,
        textRight - textLeft, printed(rgb(0x2A2440)));
  label(raster, "Match stars, win prizes. Play free!", {(textLeft + textRight) * 0.5F, h * 0.3F},
        h * 0.12F, textRight - textLeft, printed(rgb(0x6A6F80)));
  const Bounds get{{size.x - pad - buttonWidth, h * 0.2F}, {size.x - pad, h * 0.8F}};
  button(raster, get, extent(get).y * 0.35F, kGreen);
  label(raster, "GET", centre(get) + glm::vec2(0, extent(get).y * 0.05F), extent(get).y * 0.36F,
        extent(get).x * 0.7F);
}

void paintBarFrame(Raster& raster) {
  const Bounds box = inset(raster, std::max(1.0F, raster.size().y * 0.06F));
  const float h = extent(box).y;
  const Shape frame = Shape::roundedRect(box.min, box.max, h * 0.5F);
  raster.shadow(frame, {0, -h * 0.06F}, h * 0.08F, kShadow);
  raster.fill(frame.grown(std::max(1.0F, h * 0.02F)), rgb(0x0C0618, 0.9F));
  raster.fill(frame, rgb(0xFFFFFF, 0.9F));
  // Growing by a negative amount shrinks the shape evenly, so the well keeps the frame's rounded
  // ends and leaves a rim 0.12 h wide.
  const Shape well = frame.grown(-h * 0.12F);
  raster.fill(well, Paint::linear({0, box.max.y}, {0, box.min.y}, rgb(0x140A28), rgb(0x2E2050)));
  // The well's upper lip casts a little shade into it.
  raster.fill(well - well.translated({0, -h * 0.1F}), rgb(0x000000, 0.35F));
}

void paintBar(Raster& raster) {
  const Bounds box = inset(raster, std::max(1.0F, raster.size().y * 0.04F));
  const float h = extent(box).y;
  const Shape bar = Shape::roundedRect(box.min, box.max, h * 0.5F);
  raster.fill(bar, Paint::linear({0, box.max.y}, {0, box.min.y}, rgb(0xFFE45A), rgb(0xFF8A0A)));
  // Stripes are plain slanted polygons that overrun the bar, so the clip gives them its rounded
  // ends. It is lifted before the gloss is painted.
  raster.setClip(bar);
  // Candy stripes running up to the right.
  const float pitch = std::max(h * 1.1F, 2.0F);  // a bar squashed flat still ends its stripes
  // Starts a full h to the left because a stripe leans right and reaches x + 0.95 h; the first
  // lies just outside and the bar's left end gets no gap. The stripe is 0.45 h wide and the usual
  // step 1.1 h, so stripes 22.5 wide leave gaps of 32.5 at h = 50.
  for (float x = box.min.x - h; x < box.max.x + h; x += pitch) {
    raster.fill(Shape::polygon({{x, box.min.y},
                                {x + h * 0.45F, box.min.y},
                                {x + h * 0.95F, box.max.y},
                                {x + h * 0.5F, box.max.y}}),
                rgb(0xFFFFFF, 0.22F));
  }
  raster.setClip(std::nullopt);
  // The gloss covers 0.55 to 0.86 of the height, and its radius is about half of that, which
  // rounds the ends fully.
  raster.fill(Shape::roundedRect({box.min.x + h * 0.3F, box.min.y + h * 0.55F},
                                 {box.max.x - h * 0.3F, box.max.y - h * 0.14F}, h * 0.16F),
              rgb(0xFFFFFF, 0.4F));
  // Here the copy moves up, so the strip left over lies along the bottom edge and reads as shade.
  raster.fill(bar - bar.translated({0, h * 0.1F}), rgb(0xB84A00, 0.35F));
}

// The tag before each group of the tray; the game sets the group's name on it.
void paintTrayHeading(Raster& raster) {
  // This tag is taller than wide, so its margin, corners and rim follow the width: 140 gives a
  // margin of 7.
  const Bounds box = inset(raster, std::max(1.0F, raster.size().x * 0.05F));
  const float w = extent(box).x;
  const Shape tag = Shape::roundedRect(box.min, box.max, w * 0.18F);
  raster.fill(tag.grown(std::max(1.5F, w * 0.03F)), rgb(0xFFC23A, 0.9F));
  // Opaque and painted over the grown gold shape, so the gold remains only as a rim.
  raster.fill(tag, Paint::linear({0, box.max.y}, {0, box.min.y}, rgb(0x5A3A9A), rgb(0x2E1A70)));
  raster.fill(tag - tag.translated({0, -w * 0.04F}), kWhite, 0.25F);
}

}  // namespace

// Panels that differ just in title and colours are written in place as lambdas around panel(); the
// rest name a painter above.
std::vector<PicturePainter> panelPictures() {
  return {
      {pic::kSettingsPanel,
       {900, 1100},
       false,
       [](Raster& r) { panel(r, panelBox(r), "SETTINGS", kOrange); }},
      {pic::kDailyPopup, {900, 1100}, false, paintDailyPopup},
      {pic::kShowsPanel,
       {900, 1240},
       false,
       [](Raster& r) { panel(r, panelBox(r), "SHOWS", kBlue); }},
      {pic::kTrayHeading, {140, 240}, false, paintTrayHeading},
      {pic::kStoreCard, {440, 500}, false, paintStoreCard},
      {pic::kNotice, {700, 120}, false, paintNotice},
      {pic::kNoInternet, {700, 120}, false, paintNoInternet},
      {pic::kNotEnoughCoins, {700, 120}, false, paintNotEnoughCoins},
      {pic::kAdCard, {900, 1400}, false, paintAdCard},
      {pic::kBanner, {1080, 160}, true, paintBanner},
      {pic::kLoadingBarFrame, {760, 90}, false, paintBarFrame, true},
      {pic::kLoadingBar, {720, 56}, false, paintBar, true},
  };
}

}  // namespace content::pictures
