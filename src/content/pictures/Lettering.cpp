/*
 * Draws a line of text into a private pixel grid, keeps the alpha as coverage and builds a
 * distance field from it. The constructor does the drawing and measuring; at() only shifts the
 * shared field into place, and fit() is called beforehand to choose the pixel height.
 */
#include "content/pictures/Lettering.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/pictures/DistanceField.h"
#include "engine/ui/Font.h"
#include "engine/ui/Sprite.h"

namespace content::paint {

namespace {

// Measured on H at size 100 and used as a plain ratio, so it relies on glyphs scaling linearly
// with height.
float capRatio() {
  const engine::Font& font = engine::Font::standard();
  return font.glyphBox(font.glyphIndex(U'H'), 100).max.y / 100;
}

}  // namespace

Lettering::Lettering(std::string_view text, float pixelHeight, float reach) {
  const engine::Font& font = engine::Font::standard();
  const float height = std::max(pixelHeight, 1.0F);
  const float pad = std::max(reach, 0.0F) + 2;
  const float descent = font.descent(height);
  const float lineWidth = font.lineWidth(text, height);
  engine::Sprite grid;
  grid.width = static_cast<int>(std::ceil(lineWidth + 2 * pad));
  grid.height = static_cast<int>(std::ceil(font.ascent(height) - descent + 2 * pad));
  grid.pixels.assign(static_cast<std::size_t>(grid.width) * grid.height * 4, 0);
  baseline_ = pad - descent;
  font.drawLine(text, height, glm::vec2(pad, baseline_), {1, 1, 1, 1}, grid);

  std::vector<float> coverage(static_cast<std::size_t>(grid.width) * grid.height);
  glm::ivec2 low(grid.width, grid.height);
  glm::ivec2 high(-1, -1);
  for (int y = 0; y < grid.height; ++y) {
    for (int x = 0; x < grid.width; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * grid.width + x;
      coverage[i] = static_cast<float>(grid.pixels[i * 4 + 3]) / 255.0F;
      // Pixels under half covered don't count as ink, so faint fringes can't shift the centring.
      if (coverage[i] >= 0.5F) {
        low = glm::min(low, glm::ivec2(x, y));
        high = glm::max(high, glm::ivec2(x, y));
      }
    }
  }
  if (high.x < 0) {  // no ink: a space, or nothing at all
    low = glm::ivec2(static_cast<int>(pad));
    high = low;
  }
  inkMin_ = glm::vec2(low);
  // One past the last ink pixel: columns 3 to 7 give a width of 5.
  inkMax_ = glm::vec2(high + 1);
  capHeight_ = capRatio() * height;
  field_ = std::make_shared<DistanceField>(grid.width, grid.height, coverage);
}

Shape Lettering::at(glm::vec2 centre) const {
  const glm::vec2 anchor((inkMin_.x + inkMax_.x) * 0.5F, baseline_ + capHeight_ * 0.5F);
  return Shape::field(field_, centre - anchor);
}

float Lettering::fit(std::string_view text, float capHeight, float maxWidth) {
  const float height = capHeight / capRatio();
  const float width = engine::Font::standard().lineWidth(text, height);
  // Width shrinks in step with height: 400 wide at height 50, limited to 200, gives 25.
  return width > maxWidth && width > 0 ? height * maxWidth / width : height;
}

}  // namespace content::paint
