/*
 * Paints the game's icon and returns it as a one-entry list with its name and size. The layers go
 * on from back to front: the tile, the glow and stars, then the cracker, its fuse and the spark,
 * so the order of the calls decides what covers what.
 */
#include <algorithm>
#include <vector>

#include "content/pictures/PictureNames.h"
#include "content/pictures/PicturePainter.h"
#include "content/pictures/PictureStyle.h"

namespace content::pictures {

namespace {

using paint::Paint;
using paint::Raster;
using paint::Shape;

// The desktop's icon for the game: a red cracker under a night sky, its fuse curling up to a
// spark. Square, and drawn in proportions of the picture, so it reads from 16 to 256 pixels.
void paintAppIcon(Raster& raster) {
  // Coordinates run from -0.5 to 0.5 across the shorter side, with y pointing up.
  const float s = std::min(raster.size().x, raster.size().y);
  const glm::vec2 c = raster.size() * 0.5F;
  auto at = [&](float x, float y) { return c + glm::vec2(x, y) * s; };

  const Shape tile = Shape::roundedRect(at(-0.47F, -0.47F), at(0.47F, 0.47F), s * 0.18F);
  raster.fill(tile, Paint::linear(at(0, 0.47F), at(0, -0.47F), kNight.top, kNight.lip));
  // Holds the spark's wide glow inside the tile's rounded corners.
  raster.setClip(tile);
  raster.glow(Shape::circle(at(0.18F, 0.26F), s * 0.04F), s * 0.3F, rgb(0xFFC23A, 0.55F));
  for (const glm::vec2 star : {glm::vec2(-0.3F, 0.3F), glm::vec2(-0.12F, 0.38F),
                               glm::vec2(0.34F, 0.05F), glm::vec2(-0.34F, 0.02F)}) {
    raster.fill(sparkle(at(star.x, star.y), s * 0.06F), rgb(0xFFF7E8, 0.8F));
  }
  raster.setClip(std::nullopt);

  // The floor keeps the outline visible when small: at 16 pixels 0.025 would give 0.4, at 256 it
  // gives 6.4.
  const float outline = std::max(1.0F, s * 0.025F);
  const Shape body = Shape::roundedRect(at(-0.15F, -0.38F), at(0.11F, 0.08F), s * 0.05F);
  glyph(raster, body, outline, Paint::linear(at(-0.15F, 0), at(0.11F, 0), kRed.top, kRed.lip));
  raster.fill(Shape::roundedRect(at(-0.15F, -0.2F), at(0.11F, -0.12F), s * 0.01F), rgb(0xFFC23A));
  const std::vector<glm::vec2> fuse{at(-0.02F, 0.08F), at(-0.01F, 0.16F), at(0.06F, 0.2F),
                                    at(0.14F, 0.22F)};
  raster.fill(Shape::polyline(fuse, std::max(0.6F, s * 0.018F)), rgb(0xE8D9B0));
  // Centred where the glow was laid, just beyond the fuse's last point, so the three read as one
  // spark.
  raster.fill(Shape::star(at(0.18F, 0.26F), s * 0.13F, s * 0.05F, 8, 0.3F), rgb(0xFFF07A));
  raster.fill(Shape::circle(at(0.18F, 0.26F), s * 0.04F), kWhite);
}

}  // namespace

std::vector<PicturePainter> appIconPictures() {
  std::vector<PicturePainter> made;
  made.push_back({pic::kAppIcon, {256, 256}, false, paintAppIcon});
  return made;
}

}  // namespace content::pictures
