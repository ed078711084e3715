#pragma once

#include <memory>
#include <string_view>

#include <glm/glm.hpp>

#include "content/pictures/Shape.h"

namespace content::paint {

class DistanceField;

// One line of text in the game's typeface, turned into a shape so that lettering takes the
// same fills, outlines, shadows and glows as any other shape.
class Lettering {
 public:
  // `reach` is how far beyond the glyphs an outline, shadow or glow will be drawn.
  Lettering(std::string_view text, float pixelHeight, float reach);

  // The line placed with its ink centred across on `centre.x` and its capitals centred on
  // `centre.y`, so that words with and without descenders sit alike.
  Shape at(glm::vec2 centre) const;

  float inkWidth() const { return inkMax_.x - inkMin_.x; }
  float capHeight() const { return capHeight_; }

  // The pixel height whose capitals stand `capHeight` tall, made smaller where the line would
  // be wider than `maxWidth`.
  static float fit(std::string_view text, float capHeight, float maxWidth);

 private:
  std::shared_ptr<const DistanceField> field_;
  glm::vec2 inkMin_{0, 0};  // within the field, picture pixels
  glm::vec2 inkMax_{0, 0};
  float baseline_ = 0;
  float capHeight_ = 0;
};

}  // namespace content::paint
