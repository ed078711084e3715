/*
 * Paints four emoji faces, sizing their features from the raster they are given, so the sizes in
 * the table at the end can change without touching the painters. A painter first calls face(),
 * which draws the head and returns its centre and radius; eyes, mouth and extras are then placed
 * in units of that radius, with y pointing up. Later fills cover earlier ones, so the order of the
 * calls is the stacking order. Clips are set on the shared raster for a few details and lifted
 * again before the next part is drawn.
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
constexpr glm::vec4 kFeature = rgb(0x5A2A08);  // eyes and mouth
constexpr glm::vec4 kTongue = rgb(0xFF5A6E);

// A round face in the picture's space: the centre and radius every feature is placed by.
struct Face {
  glm::vec2 c;
  float r;
  // Takes offsets in radii from the centre: (0, 1) is the top of the head and (-1, 0) its left
  // edge, whatever the picture's size.
  glm::vec2 at(float x, float y) const { return c + glm::vec2(x, y) * r; }
};

// Works from back to front: shadow, dark rim, lit head, sheen, cheeks. It has to run before the
// features, which it would otherwise paint over.
Face face(Raster& raster, glm::vec2 c, float r) {
  const Shape head = Shape::circle(c, r);
  // The rim is a twentieth of the radius, 6.6 pixels at a radius of 132; below a radius of 30 the
  // floor of 1.5 pixels takes over so that it stays visible.
  const float edge = std::max(1.5F, r * 0.05F);
  raster.shadow(head.grown(edge), {0, -r * 0.06F}, r * 0.08F, kShadow);
  raster.fill(head.grown(edge), rgb(0x9A4A00));
  // The light sits up and to the left. The rim's furthest point from it, at the lower right, is
  // about 1 + 0.46 radii away, so a gradient radius of 1.45 reaches the darkest stop right at that
  // edge.
  raster.fill(head, Paint::radial(c + glm::vec2(-0.3F, 0.35F) * r, glm::vec2(r * 1.45F),
                                  {{0, rgb(0xFFF38A)},
                                   {0.45F, rgb(0xFFD23A)},
                                   {0.85F, rgb(0xFFA914)},
                                   {1, rgb(0xF58A0C)}}));
  // Top sheen and warm cheeks.
  raster.fill(Shape::ellipse(c + glm::vec2(0, 0.62F) * r, glm::vec2(0.5F, 0.24F) * r) & head,
              Paint::linear(c + glm::vec2(0, 0.86F) * r, c + glm::vec2(0, 0.4F) * r,
                            rgb(0xFFFFFF, 0.6F), rgb(0xFFFFFF, 0)));
  for (float side : {-1.0F, 1.0F}) {
    raster.soft(Shape::ellipse(c + glm::vec2(side * 0.52F, -0.18F) * r, glm::vec2(0.16F, 0.1F) * r),
                r * 0.06F, rgb(0xFF6A5A, 0.45F));
  }
  // The radius handed back is the head's own, without the rim, so features at 1 touch the yellow
  // and not the outline.
  return {c, r};
}

// Round eyes with a glint.
void roundEyes(Raster& raster, const Face& f) {
  // The eye positions are mirrored by `side`, but the glint's offset is not: both glints sit at
  // the upper right, as from one light.
  for (float side : {-1.0F, 1.0F}) {
    const glm::vec2 eye = f.at(side * 0.3F, 0.2F);
    raster.fill(Shape::ellipse(eye, glm::vec2(0.1F, 0.15F) * f.r), kFeature);
    raster.fill(Shape::circle(eye + glm::vec2(0.03F, 0.06F) * f.r, f.r * 0.04F), kWhite);
  }
}

// Eyes squeezed shut with joy: ^ ^ or, for laughing, > <.
void happyEyes(Raster& raster, const Face& f, bool squint) {
  for (float side : {-1.0F, 1.0F}) {
    const glm::vec2 eye = f.at(side * 0.3F, 0.18F);
    const float w = f.r * 0.055F;
    if (squint) {
      // Pointing inwards, the way tightly shut laughing eyes read.
      raster.fill(Shape::polyline({eye + glm::vec2(side * 0.14F, 0.13F) * f.r,
                                   eye + glm::vec2(-side * 0.1F, 0) * f.r,
                                   eye + glm::vec2(side * 0.14F, -0.13F) * f.r},
                                  w),
                  kFeature);
    } else {
      // The arc covers the upper half of an ellipse, cut short by 0.25 radians at both ends; its
      // centre is lowered by 0.06 so that the arch sits around the eye's position.
      raster.fill(
          Shape::polyline(paint::arcPoints(eye - glm::vec2(0, 0.06F) * f.r,
                                           glm::vec2(0.15F, 0.14F) * f.r, 0.25F, kPi - 0.25F, 10),
                          w),
          kFeature);
    }
  }
}

// A wide open smile: upper teeth, dark mouth, tongue. `width` and `depth` are of the radius.
void openSmile(Raster& raster, const Face& f, float width, float depth, float top) {
  const glm::vec2 m = f.at(0, top);
  // The rectangle's upper edge runs through the ellipse's centre, so the intersection keeps the
  // lower half. `top` is therefore the height of the flat upper lip: with top -0.05 and depth 0.5
  // the mouth reaches from -0.05 down to -0.55.
  const Shape mouth =
      Shape::ellipse(m, glm::vec2(width, depth) * f.r) &
      Shape::roundedRect(m - glm::vec2(width, depth) * f.r, m + glm::vec2(width, 0) * f.r, 0);
  const Shape lips = mouth.grown(f.r * 0.02F);
  raster.fill(lips, kFeature);
  raster.fill(mouth, rgb(0x7A1E1E));
  // Tongue and teeth are plain shapes larger than the part to be seen. The tongue is centred near
  // the bottom of the mouth and would hang out below it without the clip.
  raster.setClip(mouth);
  raster.fill(Shape::ellipse(m + glm::vec2(0, -depth * 0.95F) * f.r,
                             glm::vec2(width * 0.6F, depth * 0.5F) * f.r),
              kTongue);
  raster.fill(Shape::roundedRect(m - glm::vec2(width, depth * 0.3F) * f.r,
                                 m + glm::vec2(width, 0.02F) * f.r, 0),
              kWhite);
  // The clip stays on the raster until it is lifted; left in place, it would cut whatever the
  // caller paints next to the mouth.
  raster.setClip(std::nullopt);
}

void paintGrinning(Raster& raster) {
  const glm::vec2 size = raster.size();
  // At 300 pixels the radius is 132 and the rim reaches 138.6. Raising the centre by 3 leaves 8.4
  // pixels above and 14.4 below, where the shadow falls.
  const Face f =
      face(raster, size * 0.5F + glm::vec2(0, size.y * 0.01F), std::min(size.x, size.y) * 0.44F);
  roundEyes(raster, f);
  openSmile(raster, f, 0.56F, 0.5F, -0.05F);
}

void paintStarEyes(Raster& raster) {
  const glm::vec2 size = raster.size();
  const Face f =
      face(raster, size * 0.5F + glm::vec2(0, size.y * 0.01F), std::min(size.x, size.y) * 0.44F);
  for (float side : {-1.0F, 1.0F}) {
    const glm::vec2 eye = f.at(side * 0.32F, 0.22F);
    // A first angle of a quarter turn points one tip straight up.
    const Shape star = Shape::star(eye, f.r * 0.25F, f.r * 0.11F, 5, kPi * 0.5F).grown(f.r * 0.02F);
    raster.fill(star.grown(f.r * 0.035F), rgb(0x8A0A14));
    raster.fill(star, Paint::linear(eye + glm::vec2(0, f.r * 0.25F),
                                    eye - glm::vec2(0, f.r * 0.25F), rgb(0xFF6A5A), rgb(0xE0102A)));
    raster.fill(sparkle(eye + glm::vec2(-0.07F, 0.08F) * f.r, f.r * 0.14F), kWhite, 0.9F);
  }
  // The mouth sits lower than the grinning one to clear the stars: its lips begin at -0.12 + 0.02
  // = -0.1, while the stars and their rims go down to 0.22 - 0.305 = -0.085 at most.
  openSmile(raster, f, 0.5F, 0.44F, -0.12F);
}

void paintLaughing(Raster& raster) {
  const glm::vec2 size = raster.size();
  const Face f =
      face(raster, size * 0.5F + glm::vec2(0, size.y * 0.02F), std::min(size.x, size.y) * 0.4F);
  happyEyes(raster, f, true);
  openSmile(raster, f, 0.62F, 0.56F, -0.04F);
  // Tears of joy spring from both eyes.
  for (float side : {-1.0F, 1.0F}) {
    const glm::vec2 drop = f.at(side * 0.78F, -0.02F);
    // The triangle's base corners lie on the circle (0.155 and 0.04 give a distance of 0.16), so
    // the two join without a step. Turning by side * 0.5 leans the point inwards: on the right it
    // moves from (0.73, 0.32) to about (0.57, 0.25), beside the eye.
    const Shape tear = (Shape::circle(drop, f.r * 0.16F) |
                        Shape::polygon({drop + glm::vec2(-0.155F, 0.04F) * f.r,
                                        drop + glm::vec2(-side * 0.05F, 0.34F) * f.r,
                                        drop + glm::vec2(0.155F, 0.04F) * f.r}))
                           .rotated(side * 0.5F, drop);
    raster.fill(tear.grown(f.r * 0.035F), rgb(0x0C4A8A));
    raster.fill(tear,
                Paint::linear(drop + glm::vec2(0, 0.3F) * f.r, drop - glm::vec2(0, 0.16F) * f.r,
                              rgb(0xB8ECFF), rgb(0x3AA0F0)));
    raster.fill(Shape::circle(drop + glm::vec2(-0.05F, 0.04F) * f.r, f.r * 0.045F), kWhite, 0.9F);
  }
}

void paintParty(Raster& raster) {
  const glm::vec2 size = raster.size();
  const float unit = std::min(size.x, size.y);
  // The head is smaller than in the other faces and moved left and down, which gives room to the
  // horn on the right and the hat above.
  const Face f = face(raster, size * 0.5F + glm::vec2(-unit * 0.05F, -unit * 0.1F), unit * 0.36F);
  happyEyes(raster, f, false);
  // A small smile with a party horn blowing out of it.
  raster.fill(Shape::polyline(paint::arcPoints(f.at(-0.1F, -0.2F), glm::vec2(0.22F, 0.16F) * f.r,
                                               kPi + 0.5F, 2 * kPi - 0.4F, 10),
                              f.r * 0.05F),
              kFeature);
  const glm::vec2 mouth = f.at(0.12F, -0.34F);
  const glm::vec2 end = f.at(1.05F, -0.62F);
  const Shape horn =
      Shape::polygon({mouth + glm::vec2(0, 0.05F) * f.r, end + glm::vec2(0, 0.17F) * f.r,
                      end - glm::vec2(0, 0.17F) * f.r, mouth - glm::vec2(0, 0.05F) * f.r});
  raster.fill(horn.grown(f.r * 0.03F), rgb(0x2E0B5C));
  raster.fill(horn, Paint::linear(mouth, end, rgb(0x6FD3FF), rgb(0x8A3BE0)));
  raster.setClip(horn);
  // The bands cross the horn at a quarter, half and three quarters of its length. They are longer
  // than the horn is tall, and the clip trims them to its taper.
  for (int i = 1; i < 4; ++i) {
    const glm::vec2 at = mouth + (end - mouth) * (0.25F * static_cast<float>(i));
    raster.fill(
        Shape::segment(at + glm::vec2(0, 0.3F) * f.r, at - glm::vec2(0, 0.3F) * f.r, f.r * 0.035F),
        rgb(0xFFD23A));
  }
  raster.setClip(std::nullopt);
  // A cone hat with stripes and a pompom, set at a jaunty angle.
  const glm::vec2 brim = f.at(0.22F, 0.78F);
  // Negative is clockwise. The hat, its stripes and the pompom's position all use this angle about
  // `brim`, so they have to change together.
  const float tilt = -0.42F;
  const Shape hat =
      Shape::polygon({brim + glm::vec2(-0.4F, 0) * f.r, brim + glm::vec2(0.4F, 0) * f.r,
                      brim + glm::vec2(0, 0.85F) * f.r})
          .rotated(tilt, brim);
  raster.fill(hat.grown(f.r * 0.04F), rgb(0x5C0710));
  raster.fill(
      hat, Paint::linear(brim, brim + glm::vec2(0.4F, 0.9F) * f.r, rgb(0xFF3B5C), rgb(0xFF8A3A)));
  raster.setClip(hat);
  for (int i = 0; i < 3; ++i) {
    const float y = 0.18F + 0.27F * static_cast<float>(i);
    raster.fill(Shape::segment(brim + glm::vec2(-0.6F, y) * f.r,
                               brim + glm::vec2(0.6F, y + 0.1F) * f.r, f.r * 0.055F)
                    .rotated(tilt, brim),
                rgb(0xFFE45A));
  }
  raster.setClip(std::nullopt);
  // This is the cone's untilted tip, 0.85 radii above the brim, turned by hand the way rotated()
  // turns the hat. A different height in the polygon needs the same number here.
  const glm::vec2 tip =
      brim + glm::vec2(-std::sin(tilt), std::cos(tilt)) * (0.85F * f.r) + glm::vec2(0, 0.02F * f.r);
  raster.fill(Shape::circle(tip, f.r * 0.13F).grown(f.r * 0.035F), rgb(0x5C0710));
  raster.fill(Shape::circle(tip, f.r * 0.13F), Paint::radial(tip + glm::vec2(-0.04F, 0.05F) * f.r,
                                                             f.r * 0.16F, kWhite, rgb(0xFFD23A)));
  // Confetti.
  const glm::vec4 colours[] = {rgb(0xFF3B5C), rgb(0x3AC8FF), rgb(0x6FE04A), rgb(0xFFD23A),
                               rgb(0xC77DFF)};
  // Fractions of the picture's size, not radii of the face, so the confetti spreads over the whole
  // picture.
  const glm::vec2 spots[] = {{0.12F, 0.86F}, {0.1F, 0.5F},  {0.86F, 0.2F}, {0.9F, 0.6F},
                             {0.2F, 0.12F},  {0.72F, 0.9F}, {0.06F, 0.7F}, {0.5F, 0.06F}};
  // The count has to match `spots`. Even bits are strips turned by 0.8 radians per step, odd ones
  // dots, and the five colours repeat from the sixth bit on.
  for (int i = 0; i < 8; ++i) {
    const glm::vec2 at = spots[i] * size;
    const float len = unit * 0.035F;
    const float a = 0.8F * static_cast<float>(i);
    const Shape bit =
        i % 2 == 0 ? Shape::segment(at - glm::vec2(len, 0), at + glm::vec2(len, 0), unit * 0.014F)
                         .rotated(a, at)
                   : Shape::circle(at, unit * 0.018F);
    raster.fill(bit.grown(unit * 0.006F), rgb(0x2A1030, 0.6F));
    raster.fill(bit, colours[i % 5]);
  }
}

}  // namespace

std::vector<PicturePainter> emojiPictures() {
  return {
      {pic::kGrinning, {300, 300}, false, paintGrinning},
      {pic::kStarEyes, {300, 300}, false, paintStarEyes},
      {pic::kParty, {300, 300}, false, paintParty},
      {pic::kLaughing, {300, 300}, false, paintLaughing},
  };
}

}  // namespace content::pictures
