#include "content/pictures/CardPictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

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

static_assert(pic::kCards == kSetUpCount, "one card for each set-up");

glm::vec4 colour(Rgb c, float alpha = 1) {
  return {c.r, c.g, c.b, alpha};
}
glm::vec4 towards(glm::vec4 a, glm::vec4 b, float t) {
  return a + (b - a) * t;
}
glm::vec4 shaded(glm::vec4 c, float t) {
  return {glm::vec3(c) * (1 - t), c.a};
}

// Where a drawing stands on the card: the point its cracker's foot rests on, and its unit, about
// the card's width; a cracker stands some 0.6 units tall.
struct Stand {
  glm::vec2 foot;
  float s;
  glm::vec2 at(float x, float y) const { return foot + glm::vec2(x, y) * s; }
};

float ink(const Stand& stand) {
  return std::max(1.0F, stand.s * 0.022F);
}

// One part of a cracker, lit from the upper left and outlined in the pictures' ink.
void part(Raster& raster, const Stand& stand, const Shape& shape, glm::vec4 c) {
  const Bounds b = shape.bounds();
  glyph(raster, shape, ink(stand),
        Paint::linear({b.min.x, b.max.y}, {b.max.x, b.min.y}, towards(c, kWhite, 0.35F),
                      shaded(c, 0.4F)));
}

// The scrap of paper or the stand a ground cracker rests on.
void tile(Raster& raster, const Stand& stand, const SetUpRow& row, float halfWidth) {
  part(
      raster, stand,
      Shape::roundedRect(stand.at(-halfWidth, -0.03F), stand.at(halfWidth, 0.03F), stand.s * 0.03F),
      colour(row.trimColour));
}

// A short fuse curling up from `from`, lit at its end.
void litFuse(Raster& raster, const Stand& stand, glm::vec2 from, glm::vec4 spark) {
  const float s = stand.s;
  const glm::vec2 end = from + glm::vec2(0.1F, 0.1F) * s;
  raster.fill(Shape::polyline({from, from + glm::vec2(0.02F, 0.06F) * s, end}, s * 0.014F),
              rgb(0x4A3020));
  raster.glow(Shape::circle(end, s * 0.02F), s * 0.08F, towards(spark, kWhite, 0.3F));
  raster.fill(sparkle(end, s * 0.16F), towards(spark, kWhite, 0.5F));
}

// Rays fanning out of `from` about the direction `angle` (radians), each ending in a star.
void spray(Raster& raster, const Stand& stand, glm::vec2 from, float angle, float spread, int rays,
           float reach, const SetUpRow& row) {
  const float s = stand.s;
  const glm::vec4 fire = colour(row.burstColour);
  raster.glow(Shape::circle(from, s * 0.03F), s * 0.12F, towards(fire, kWhite, 0.4F));
  for (int i = 0; i < rays; ++i) {
    const float t = rays > 1 ? static_cast<float>(i) / static_cast<float>(rays - 1) : 0.5F;
    const float a = angle + (t - 0.5F) * spread;
    const float length = reach * (0.7F + 0.3F * scatter(static_cast<std::uint32_t>(i), 41));
    const glm::vec2 d(std::cos(a), std::sin(a));
    raster.fill(Shape::segment(from + d * (s * 0.04F), from + d * length, s * 0.011F),
                towards(fire, kWhite, 0.25F), 0.9F);
    raster.fill(Shape::circle(from + d * length, s * 0.022F), colour(row.accentColour));
  }
}

// A ground bang in its body's own shape: a stick, a ball, a block, a pill or a cone.
void paintGroundBang(Raster& raster, const Stand& stand, const SetUpRow& row) {
  tile(raster, stand, row, 0.3F);
  const glm::vec4 body = colour(row.bodyColour);
  Shape shape = Shape::circle(stand.at(0, 0.26F), stand.s * 0.24F);
  float top = 0.5F;
  if (row.shape != engine::Primitive::Sphere) {
    const float h = 0.56F;
    const float w = std::clamp(h * row.body.x / row.body.y, 0.16F, 0.5F);
    const glm::vec2 low = stand.at(-w / 2, 0.02F);
    const glm::vec2 high = stand.at(w / 2, h);
    switch (row.shape) {
      case engine::Primitive::Capsule:
        shape = Shape::roundedRect(low, high, w * stand.s * 0.5F);
        break;
      case engine::Primitive::Box:
        shape = Shape::roundedRect(low, high, stand.s * 0.03F);
        break;
      case engine::Primitive::Cone:
        shape =
            Shape::polygon({low, {high.x, low.y}, stand.at(w * 0.1F, h), stand.at(-w * 0.1F, h)})
                .grown(stand.s * 0.01F);
        break;
      default:
        shape = Shape::roundedRect(low, high, w * stand.s * 0.14F);
        break;
    }
    top = h;
  }
  part(raster, stand, shape, body);
  // A band of the accent colour round the middle.
  raster.fill(
      shape & Shape::roundedRect(stand.at(-0.4F, top * 0.42F), stand.at(0.4F, top * 0.56F), 0),
      colour(row.accentColour), 0.9F);
  litFuse(raster, stand, stand.at(0, top), colour(row.burstColour));
}

// A sutli bomb: a ball wrapped round and round in twine.
void paintSutliBomb(Raster& raster, const Stand& stand, const SetUpRow& row) {
  tile(raster, stand, row, 0.28F);
  const float rx = 0.26F;
  const float ry = rx * std::clamp(row.body.y / row.body.x, 0.85F, 1.35F);
  const glm::vec2 middle = stand.at(0, ry + 0.02F);
  const Shape ball = Shape::ellipse(middle, glm::vec2(rx, ry) * stand.s);
  const glm::vec4 twine = colour(row.bodyColour);
  part(raster, stand, ball, twine);
  raster.setClip(ball);
  for (int i = -4; i <= 4; ++i) {
    const float x = static_cast<float>(i) * 0.11F;
    for (float lean : {-1.0F, 1.0F}) {
      raster.fill(
          Shape::segment(middle + glm::vec2(x - lean * 0.3F, -0.35F) * stand.s,
                         middle + glm::vec2(x + lean * 0.3F, 0.35F) * stand.s, stand.s * 0.01F),
          shaded(twine, 0.45F), 0.8F);
    }
  }
  raster.setClip(std::nullopt);
  litFuse(raster, stand, middle + glm::vec2(0, ry) * stand.s, colour(row.burstColour));
}

// A fountain: a cone (or a tube) on its stand, spraying sparks from its mouth.
void paintFountain(Raster& raster, const Stand& stand, const SetUpRow& row) {
  tile(raster, stand, row, 0.27F);
  const float h = 0.5F;
  const float base = 0.21F;
  const float mouth = row.shape == engine::Primitive::Cone ? 0.05F : 0.15F;
  const Shape cone = Shape::polygon({stand.at(-base, 0.03F), stand.at(base, 0.03F),
                                     stand.at(mouth, h), stand.at(-mouth, h)})
                         .grown(stand.s * 0.01F);
  part(raster, stand, cone, colour(row.bodyColour));
  raster.fill(cone & Shape::roundedRect(stand.at(-0.4F, 0.12F), stand.at(0.4F, 0.19F), 0),
              colour(row.accentColour), 0.9F);
  spray(raster, stand, stand.at(0, h + 0.02F), kPi / 2, kPi * 0.55F, 9, stand.s * 0.34F, row);
}

// A sky shot: a rocket tied to its stick, its stars already waiting in the sky above.
void paintSkyShot(Raster& raster, const Stand& stand, const SetUpRow& row) {
  const float s = stand.s;
  part(raster, stand, Shape::segment(stand.at(0.08F, 0), stand.at(0.08F, 0.5F), s * 0.016F),
       colour(row.trimColour));
  const float w = std::clamp(0.5F * row.body.x / row.body.y, 0.09F, 0.16F);
  const Shape tube = Shape::roundedRect(stand.at(-w / 2, 0.2F), stand.at(w / 2, 0.56F), s * 0.02F);
  const Shape nose =
      Shape::polygon({stand.at(-w / 2, 0.55F), stand.at(w / 2, 0.55F), stand.at(0, 0.7F)})
          .grown(s * 0.006F);
  part(raster, stand, nose, colour(row.accentColour));
  part(raster, stand, tube, colour(row.bodyColour));
  raster.fill(tube & Shape::roundedRect(stand.at(-0.2F, 0.44F), stand.at(0.2F, 0.48F), 0),
              colour(row.accentColour), 0.9F);
  litFuse(raster, stand, stand.at(-w * 0.2F, 0.2F), colour(row.burstColour));
  // The burst it will open into, high to the side.
  const glm::vec2 burst = stand.at(-0.22F, 0.82F);
  for (int i = 0; i < 10; ++i) {
    const float a = 2 * kPi * static_cast<float>(i) / 10;
    const glm::vec2 d(std::cos(a), std::sin(a));
    raster.fill(Shape::segment(burst + d * (s * 0.03F), burst + d * (s * 0.11F), s * 0.008F),
                colour(row.burstColour), 0.85F);
    raster.fill(Shape::circle(burst + d * (s * 0.12F), s * 0.014F),
                towards(colour(row.burstColour), kWhite, 0.5F));
  }
}

// A multi-shot cake: a box of tubes seen from above the front, one mouth for each shell.
void paintMultiShot(Raster& raster, const Stand& stand, const SetUpRow& row) {
  const glm::vec4 body = colour(row.bodyColour);
  const bool round = row.shape == engine::Primitive::Cylinder;
  const Shape front = Shape::roundedRect(stand.at(-0.3F, 0.0F), stand.at(0.3F, 0.2F),
                                         stand.s * (round ? 0.1F : 0.02F));
  const Shape top = round ? Shape::ellipse(stand.at(0, 0.28F), glm::vec2(0.3F, 0.1F) * stand.s)
                          : Shape::polygon({stand.at(-0.3F, 0.2F), stand.at(0.3F, 0.2F),
                                            stand.at(0.24F, 0.38F), stand.at(-0.36F, 0.38F)});
  part(raster, stand, front | top, body);
  raster.fill(top, towards(body, kWhite, 0.3F));
  raster.fill(front & Shape::roundedRect(stand.at(-0.4F, 0.08F), stand.at(0.4F, 0.12F), 0),
              colour(row.trimColour), 0.9F);
  const int shells = std::max(1, row.shells);
  const int columns = std::min(shells, 4);
  const int rows = (shells + columns - 1) / columns;
  raster.setClip(top);
  for (int i = 0; i < shells; ++i) {
    const float u = (static_cast<float>(i % columns) + 0.5F) / static_cast<float>(columns);
    const float v = (static_cast<float>(i / columns) + 0.5F) / static_cast<float>(rows);
    const glm::vec2 mouth = stand.at(-0.25F + 0.46F * u - 0.05F * v, 0.22F + 0.14F * v);
    const glm::vec2 radii = glm::vec2(0.2F / static_cast<float>(columns), 0.05F) * stand.s;
    raster.fill(Shape::ellipse(mouth, radii), colour(row.trimColour));
    raster.fill(Shape::ellipse(mouth, radii * 0.65F), rgb(0x140A18));
  }
  raster.setClip(std::nullopt);
  // Shells on their way up, in firing order.
  for (int i = 0; i < std::min(shells, 3); ++i) {
    const float x = -0.2F + 0.2F * static_cast<float>(i);
    const glm::vec2 from = stand.at(x, 0.42F);
    const glm::vec2 to = stand.at(x * 1.4F, 0.62F + 0.08F * static_cast<float>(i % 2));
    raster.fill(Shape::segment(from, to, stand.s * 0.01F), colour(row.burstColour, 0.7F));
    raster.glow(Shape::circle(to, stand.s * 0.02F), stand.s * 0.06F,
                towards(colour(row.burstColour), kWhite, 0.3F));
    raster.fill(Shape::circle(to, stand.s * 0.024F),
                towards(colour(row.accentColour), kWhite, 0.3F));
  }
}

// A spinning wheel: a coil on a stick above its base, sparks flying off the rim.
void paintWheel(Raster& raster, const Stand& stand, const SetUpRow& row) {
  const glm::vec4 body = colour(row.bodyColour);
  const bool boxBase = row.shape == engine::Primitive::Box;
  part(raster, stand,
       Shape::roundedRect(stand.at(-0.16F, 0), stand.at(0.16F, 0.08F),
                          stand.s * (boxBase ? 0.015F : 0.04F)),
       body);
  part(raster, stand, Shape::roundedRect(stand.at(-0.022F, 0.07F), stand.at(0.022F, 0.5F), 0),
       shaded(body, 0.2F));
  const glm::vec2 hub = stand.at(0, 0.52F);
  const float rim = 0.2F * stand.s;
  std::vector<glm::vec2> coil;
  for (int i = 0; i <= 48; ++i) {
    const float t = static_cast<float>(i) / 48;
    const float a = t * 5 * kPi;
    coil.push_back(hub + glm::vec2(std::cos(a), std::sin(a)) * (rim * (0.3F + 0.7F * t)));
  }
  glyph(raster, Shape::polyline(coil, stand.s * 0.02F), ink(stand),
        Paint::linear(hub + glm::vec2(-rim, rim), hub + glm::vec2(rim, -rim),
                      towards(colour(row.trimColour), kWhite, 0.3F),
                      shaded(colour(row.trimColour), 0.3F)));
  part(raster, stand, Shape::circle(hub, stand.s * 0.05F), body);
  // Jets on opposite ends of the rim, spraying against the turn.
  for (float side : {-1.0F, 1.0F}) {
    const glm::vec2 jet = hub + glm::vec2(side * rim, 0);
    spray(raster, stand, jet, side > 0 ? -kPi / 2 : kPi / 2, kPi * 0.4F, 4, stand.s * 0.16F, row);
  }
}

// How each group is drawn, and the colour of its number band, so that a group reads at a glance
// along the tray; in the groups' order.
struct GroupArt {
  void (*draw)(Raster& raster, const Stand& stand, const SetUpRow& row);
  Tone band;
};
constexpr std::array<GroupArt, 6> kGroupArt{{{paintGroundBang, kRed},
                                             {paintSutliBomb, kOrange},
                                             {paintFountain, kYellow},
                                             {paintSkyShot, kBlue},
                                             {paintMultiShot, kPurple},
                                             {paintWheel, kGreen}}};
static_assert(static_cast<std::size_t>(Group::SpinningWheel) + 1 == kGroupArt.size());

}  // namespace

void paintCard(Raster& raster, const SetUpRow& row) {
  const glm::vec2 size = raster.size();
  const float unit = std::min(size.x, size.y * 0.78F);
  const Bounds box = inset(raster, unit * 0.04F);
  const glm::vec2 ext = extent(box);
  const Shape card = Shape::roundedRect(box.min, box.max, unit * 0.1F);
  const float edge = std::max(1.5F, unit * 0.02F);
  raster.setHidden(card);
  raster.shadow(card.grown(edge), {0, -unit * 0.02F}, unit * 0.03F, kShadow);
  raster.fill(card.grown(edge), rgb(0x2E1458));
  raster.setHidden(std::nullopt);
  raster.fill(card, Paint::linear({0, box.max.y}, {0, box.min.y}, rgb(0x1C1440), rgb(0x3E2C7A)));
  raster.setClip(card);
  // The light of what it makes, behind it, and the paving it stands on.
  const glm::vec2 glowAt = box.min + ext * glm::vec2(0.5F, 0.6F);
  raster.fill(Shape::circle(glowAt, unit * 0.46F),
              Paint::radial(glowAt, glm::vec2(unit * 0.46F),
                            {{0, colour(row.burstColour, 0.5F)}, {1, colour(row.burstColour, 0)}}));
  const float ground = box.min.y + ext.y * 0.3F;
  raster.fill(Shape::ellipse({centre(box).x, ground}, glm::vec2(ext.x * 0.46F, ext.y * 0.07F)),
              rgb(0x8A80A8, 0.55F));
  const Stand stand{{centre(box).x, ground}, unit * 0.9F};
  const GroupArt& art = kGroupArt.at(static_cast<std::size_t>(row.group));
  art.draw(raster, stand, row);
  // The number on a band of the group's colour along the bottom.
  const Tone& tone = art.band;
  const float bandTop = box.min.y + ext.y * 0.17F;
  raster.fill(card & Shape::roundedRect(box.min - glm::vec2(1), {box.max.x + 1, bandTop}, 0),
              Paint::linear({0, bandTop}, {0, box.min.y}, tone.top, tone.bottom));
  raster.fill(
      Shape::roundedRect({box.min.x, bandTop - edge * 0.5F}, {box.max.x, bandTop + edge * 0.5F}, 0),
      tone.edge, 0.8F);
  raster.setClip(std::nullopt);
  label(raster, std::to_string(row.number + 1),
        {centre(box).x, (box.min.y + bandTop) * 0.5F + edge * 0.3F}, ext.y * 0.09F, ext.x * 0.6F);
  raster.fill(card - card.translated({0, -edge * 1.5F}), kWhite, 0.35F);
}

std::vector<PicturePainter> cardPictures() {
  std::vector<PicturePainter> made;
  made.reserve(kSetUpCount);
  for (const SetUpRow& row : setUpTable()) {
    made.push_back(
        {pic::card(row.number), {180, 230}, false, [&row](Raster& r) { paintCard(r, row); }});
  }
  return made;
}

}  // namespace content::pictures
