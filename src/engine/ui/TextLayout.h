#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

class Font;

// Where the glyphs of a label go in its rectangle, in canvas units (y up):
// - lines break at "\n" and, greedily, at spaces so that each fits the rectangle's width; the
//   spaces at a wrap belong to neither line;
// - each line is aligned left, centred or right, and the block of lines is centred vertically;
// - when a word is wider than the rectangle, or the lines are taller than it, the font size
//   shrinks until everything fits, so a label never spills (a word is never split; below
//   kMinFontSize it is allowed to spill).
// A layout keeps its storage between calls, so laying a label out every frame does not
// allocate once it has seen its longest text.
class TextLayout {
 public:
  static constexpr float kMinFontSize = 4;

  // One inked glyph: spaces and other blank glyphs have none.
  struct Glyph {
    int index = 0;        // the font's glyph index
    glm::vec2 pen{0, 0};  // the pen point on the baseline
    glm::vec2 min{0, 0};  // the ink box
    glm::vec2 max{0, 0};
  };

  struct Line {
    std::size_t begin = 0;  // byte range of the text shown on the line
    std::size_t end = 0;
    glm::vec2 origin{0, 0};  // the left end of the baseline
    float width = 0;         // pen advance of the shown text
    std::size_t firstGlyph = 0;
    std::size_t glyphCount = 0;
  };

  // Lays `text` out at `fontSize` (the font's pixel height in canvas units) inside `rect`.
  void layout(const Font& font, std::string_view text, float fontSize, Text::Alignment alignment,
              const RectTransform::Rect& rect);
  // A Text in its RectTransform's world rectangle, its font size scaled as the rectangle is.
  // Without a RectTransform the layout is empty.
  void layout(const Font& font, const Text& text);

  // The size the glyphs were set at, after any shrinking.
  float fontSize() const { return fontSize_; }
  const std::vector<Glyph>& glyphs() const { return glyphs_; }
  const std::vector<Line>& lines() const { return lines_; }

 private:
  // A codepoint, measured at the requested size.
  struct Item {
    std::size_t begin = 0;
    std::size_t end = 0;
    int glyph = 0;
    float advance = 0;
    float kern = 0;  // against the previous item on the same paragraph
    bool space = false;
    bool newline = false;
  };
  struct Span {
    std::size_t first = 0;  // items [first, last)
    std::size_t last = 0;
    float width = 0;  // at the requested size
  };

  // Breaks the items into spans for a line `maxWidth` wide at the requested size. Answers the
  // widest single word, which no break can narrow.
  float breakLines(float maxWidth);
  float blockHeight(const Font& font, float size) const;

  float fontSize_ = 0;
  std::vector<Item> items_;
  std::vector<Span> spans_;
  std::vector<Line> lines_;
  std::vector<Glyph> glyphs_;
};

}  // namespace engine
