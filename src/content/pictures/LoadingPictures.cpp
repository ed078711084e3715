/*
 * Paints the loading screen's backdrop from back to front: dusk sky, stars, fireworks, the town's
 * skyline and finally the logo. The ground line is worked out once and shared by the sky gradient
 * and the skyline, so the glow meets the roofs at the right height. Sizes in the scene are given
 * for a width of 1080 and scaled by u, while the larger placements are fractions of the raster.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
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

void firework(Raster& raster, glm::vec2 c, float r, glm::vec4 colour) {
  // Both stops keep the same red, green and blue and differ only in alpha. Gradients here blend
  // straight colours, so fading to transparent black would darken the halo on its way out.
  raster.fill(Shape::circle(c, r * 1.2F), Paint::radial(c, glm::vec2(r * 1.2F),
                                                        {{0, glm::vec4(glm::vec3(colour), 0.3F)},
                                                         {1, glm::vec4(glm::vec3(colour), 0)}}));
  const int rays = 18;
  for (int i = 0; i < rays; ++i) {
    const float a = 2 * kPi * static_cast<float>(i) / rays;
    const glm::vec2 d(std::cos(a), std::sin(a));
    const glm::vec2 side(-d.y, d.x);
    // A ray is a thin triangle with its base at a quarter of r and its tip at r. The gradient
    // starts at the centre, so for an opaque colour the base already has alpha 0.4: 0.2 plus a
    // quarter of 0.8.
    raster.fill(Shape::polygon({c + d * (r * 0.25F) + side * (r * 0.012F), c + d * r,
                                c + d * (r * 0.25F) - side * (r * 0.012F)}),
                Paint::linear(c, c + d * r, glm::vec4(glm::vec3(colour), 0.2F), colour));
    raster.fill(Shape::circle(c + d * (r * 1.02F), r * 0.035F), glm::vec4(1, 1, 1, 0.9F));
  }
}

// The square at dusk in silhouette: houses with lit windows round a clock tower, trees and
// lamp posts, all in one deep colour against the glowing sky.
void silhouette(Raster& raster, float groundY) {
  const glm::vec2 size = raster.size();
  // Heights use the same unit as widths, so buildings keep their proportions on a taller or
  // shorter raster. At 540 wide, u is 0.5.
  const float u = size.x / 1080.0F;
  const glm::vec4 far = rgb(0x3A1C5A);
  const glm::vec4 near = rgb(0x1A0C2E);
  const glm::vec4 window = rgb(0xFFC45A);
  // A far row of roofs first, lighter with the haze.
  for (int i = 0; i < 10; ++i) {
    const auto item = static_cast<std::uint32_t>(i);
    // The row starts 40 units left of the picture and its tenth house starts at 1040, so the roofs
    // run off both sides.
    const float x = static_cast<float>(i) * 120 * u - 40 * u;
    const float w = (90 + 50 * scatter(item, 1)) * u;
    const float top = groundY + (150 + 120 * scatter(item, 2)) * u;
    // Walls begin 10 units below the ground line; the ground painted at the end hides their feet
    // and leaves no seam.
    raster.fill(Shape::roundedRect({x, groundY - 10 * u}, {x + w, top}, 0), far);
    raster.fill(
        Shape::polygon({{x - 10 * u, top}, {x + w * 0.5F, top + 50 * u}, {x + w + 10 * u, top}}),
        far);
  }
  struct House {
    float x, w, h;
  };
  // The outer houses overrun the picture at -20 and 1110. The space from 340 to 730 is left for
  // the tower, which spans 445 to 635.
  const House houses[] = {{-20, 200, 300}, {170, 170, 380}, {730, 180, 360}, {900, 210, 290}};
  for (const House& house : houses) {
    const float x = house.x * u;
    const float w = house.w * u;
    const float top = groundY + house.h * u;
    raster.fill(Shape::roundedRect({x, groundY - 10 * u}, {x + w, top}, 0), near);
    raster.fill(
        Shape::polygon({{x - 14 * u, top}, {x + w * 0.5F, top + w * 0.42F}, {x + w + 14 * u, top}}),
        near);
    for (int row = 0; row < 3; ++row) {
      for (int col = 0; col < 2; ++col) {
        // Gives each window its own number, since house positions are much further apart than the
        // largest step of 15. The first house starts from a negative value, which wraps to a large
        // unsigned one.
        const auto item = static_cast<std::uint32_t>(static_cast<int>(house.x) + row * 7 + col);
        // A window skipped here simply stays dark wall.
        if (scatter(item, 3) < 0.3F) continue;
        const glm::vec2 at(x + w * (0.28F + 0.44F * static_cast<float>(col)),
                           groundY + (70 + 95 * static_cast<float>(row)) * u);
        const Shape pane =
            Shape::roundedRect(at - glm::vec2(20, 26) * u, at + glm::vec2(20, 26) * u, 4 * u);
        // Drops a window that would touch the eaves. In the 300 tall house the third row sits at
        // 260, and 290 still fits.
        if (at.y + 30 * u > top) continue;
        raster.glow(pane, 26 * u, rgb(0xFFA030, 0.35F));
        raster.fill(pane, window);
        // A strip in the wall colour over the lit pane makes the bar between its two halves, so it
        // has to follow the fill.
        raster.fill(Shape::roundedRect(at - glm::vec2(2, 26) * u, at + glm::vec2(2, 26) * u, 0),
                    near);
      }
    }
  }
  // The clock tower in the middle, its face lit.
  const float towerX = 540 * u;
  const float towerTop = groundY + 640 * u;
  raster.fill(
      Shape::roundedRect({towerX - 95 * u, groundY - 10 * u}, {towerX + 95 * u, towerTop}, 0),
      near);
  raster.fill(Shape::polygon({{towerX - 120 * u, towerTop},
                              {towerX, towerTop + 200 * u},
                              {towerX + 120 * u, towerTop}}),
              near);
  // The spire starts 10 units below the roof's tip so the two overlap. Its end, 890 units above
  // the ground line, is about 1197 at 1080 by 1920, under the title box that begins near 1267.
  raster.fill(Shape::segment({towerX, towerTop + 190 * u}, {towerX, towerTop + 250 * u}, 5 * u),
              near);
  const glm::vec2 clock(towerX, towerTop - 110 * u);
  raster.glow(Shape::circle(clock, 62 * u), 60 * u, rgb(0xFFB040, 0.45F));
  raster.fill(Shape::circle(clock, 62 * u), rgb(0xFFE8A8));
  raster.stroke(Shape::circle(clock, 62 * u), 8 * u, near);
  raster.fill(Shape::segment(clock, clock + glm::vec2(0, 40) * u, 5 * u), near);
  raster.fill(Shape::segment(clock, clock + glm::vec2(28, -10) * u, 5 * u), near);
  // The corner radius is half the arch's width, which turns the top into a semicircle. The rounded
  // lower corners fall partly below ground and are covered later.
  const Shape arch = Shape::roundedRect({towerX - 40 * u, groundY - 10 * u},
                                        {towerX + 40 * u, groundY + 150 * u}, 40 * u);
  raster.fill(arch, rgb(0xFF9A3A, 0.7F));
  // Round trees and lamp posts along the front.
  for (float x : {120.0F, 380.0F, 700.0F, 960.0F}) {
    const glm::vec2 at(x * u, groundY + 150 * u);
    // The trunk runs up into the crown, whose three circles are joined into one shape and filled
    // once.
    raster.fill(Shape::segment({at.x, groundY}, at, 9 * u), near);
    raster.fill(Shape::circle(at + glm::vec2(0, 40) * u, 70 * u) |
                    Shape::circle(at + glm::vec2(-45, 0) * u, 50 * u) |
                    Shape::circle(at + glm::vec2(45, 5) * u, 52 * u),
                near);
  }
  for (float x : {260.0F, 830.0F}) {
    const glm::vec2 lamp(x * u, groundY + 230 * u);
    raster.fill(Shape::segment({lamp.x, groundY}, lamp, 6 * u), near);
    raster.glow(Shape::circle(lamp, 14 * u), 70 * u, rgb(0xFFC050, 0.5F));
    raster.fill(Shape::circle(lamp, 14 * u), rgb(0xFFF0C0));
  }
  // Painted last to cover the feet of everything standing on it. The extra pixel at the sides and
  // bottom keeps the rectangle's soft edges out of the picture.
  raster.fill(Shape::roundedRect({-1, -1}, {size.x + 1, groundY}, 0),
              Paint::linear({0, groundY}, {0, 0}, rgb(0x24123C), rgb(0x0C0618)));
}

void paintLoadingBackground(Raster& raster) {
  const glm::vec2 size = raster.size();
  const float groundY = size.y * 0.16F;
  // Stops count from the top of the sky down to the ground line. Below it the last colour holds
  // until the ground is painted over it.
  raster.fillAll(Paint::linear(
      {0, size.y}, {0, groundY},
      {{0, rgb(0x120A36)}, {0.4F, rgb(0x3A1A6A)}, {0.72F, rgb(0xB03A7A)}, {1, rgb(0xFF9A4A)}}));
  const float u = size.x / 1080.0F;
  for (int i = 0; i < 70; ++i) {
    const auto item = static_cast<std::uint32_t>(i);
    const glm::vec2 at(size.x * scatter(item, 11), size.y * (0.5F + 0.5F * scatter(item, 12)));
    // One value sets the kind, size and brightness of a star: 0.5 gives a dot of radius 2.75 units
    // at alpha 0.6, and above 0.9 it becomes a sparkle.
    const float twinkle = scatter(item, 13);
    if (twinkle > 0.9F) {
      raster.fill(sparkle(at, 26 * u), kWhite, 0.85F);
    } else {
      raster.fill(Shape::circle(at, (1.5F + 2.5F * twinkle) * u), kWhite, 0.35F + 0.5F * twinkle);
    }
  }
  firework(raster, {size.x * 0.2F, size.y * 0.56F}, 170 * u, rgb(0xFFD23A));
  firework(raster, {size.x * 0.82F, size.y * 0.5F}, 140 * u, rgb(0xFF5AA8));
  firework(raster, {size.x * 0.66F, size.y * 0.9F}, 100 * u, rgb(0x6FD3FF));
  // The skyline follows the fireworks so that roofs cover any sparks that reach down behind them.
  silhouette(raster, groundY);
  // At 1080 by 1920 this is 384, the smaller of 384 and 453.6, so the title box ends near 1651.
  const float titleHeight = std::min(size.y * 0.2F, size.x * 0.42F);
  paintTitle(raster,
             {{size.x * 0.06F, size.y * 0.66F}, {size.x * 0.94F, size.y * 0.66F + titleHeight}});
}

}  // namespace

std::vector<PicturePainter> loadingPictures() {
  return {
      {pic::kLoadingBackground, {1080, 1920}, true, paintLoadingBackground, true},
  };
}

}  // namespace content::pictures
