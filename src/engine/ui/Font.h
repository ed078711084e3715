#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/Sprite.h"

namespace engine {

// The bytes of the game's typeface, compiled into the binary at build time.
std::span<const std::uint8_t> embeddedFontData();

// A TrueType typeface: metrics, kerning and antialiased glyph coverage, all pure computation.
// Sizes are pixel heights: the distance from the font's descent to its ascent, so text set at
// `h` fits a line `h` pixels tall. Coordinates are y up, like sprites and the canvas.
class Font {
 public:
  // A glyph's coverage at one size, rows bottom to top. `offset` is the bitmap's bottom-left
  // pixel relative to the pen point on the baseline.
  struct GlyphBitmap {
    int width = 0;
    int height = 0;
    glm::ivec2 offset{0, 0};
    std::vector<std::uint8_t> coverage;  // width * height, 0 = empty, 255 = covered
  };

  // The ink box of a glyph around the pen point, y up; empty (min == max) for a space.
  struct GlyphBox {
    glm::vec2 min{0, 0};
    glm::vec2 max{0, 0};
  };

  // Keeps a view of `data`, which must outlive the font. Throws std::invalid_argument when the
  // bytes are not a TrueType font.
  explicit Font(std::span<const std::uint8_t> data);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // The embedded bold sans typeface, loaded once.
  static const Font& standard();

  float ascent(float pixelHeight) const;
  float descent(float pixelHeight) const;  // negative
  float lineGap(float pixelHeight) const;
  // Baseline-to-baseline distance of consecutive lines.
  float lineHeight(float pixelHeight) const;

  // The pen advance of a whole line, kerning included.
  float lineWidth(std::string_view utf8, float pixelHeight) const;

  // Blends one line of text into an RGBA8 sprite (rows bottom to top, straight alpha), its
  // baseline's left end at `origin` (pixels from the sprite's bottom-left), in `color`,
  // antialiased. Pixels outside the sprite are skipped; a sprite without pixels is unchanged.
  void drawLine(std::string_view utf8, float pixelHeight, glm::vec2 origin, glm::vec4 color,
                Sprite& target) const;

  // Glyph-level access for layouts and atlases. A codepoint the font lacks maps to glyph 0,
  // the font's missing-glyph box.
  int glyphIndex(char32_t codepoint) const;
  float advance(int glyph, float pixelHeight) const;
  // Added to the advance between `left` and `right` when they stand next to each other.
  float kerning(int left, int right, float pixelHeight) const;
  GlyphBox glyphBox(int glyph, float pixelHeight) const;
  // Rasterises with the pen point `subpixel` (each in [0, 1)) to the right and up of a pixel
  // corner. Reuses `out`'s storage.
  void rasterize(int glyph, float pixelHeight, glm::vec2 subpixel, GlyphBitmap& out) const;

  // Decodes the codepoint starting at `offset` and moves `offset` past it. A malformed or
  // truncated sequence reads as U+FFFD and skips one byte. Call only with offset < size.
  static char32_t decodeUtf8(std::string_view text, std::size_t& offset);
  static constexpr char32_t kReplacement = 0xFFFD;

 private:
  struct Face;
  float scale(float pixelHeight) const;

  std::unique_ptr<Face> face_;
  int ascentUnits_ = 0;
  int descentUnits_ = 0;
  int lineGapUnits_ = 0;
  std::array<int, 256> latinGlyphs_{};  // glyph indices of U+0000..U+00FF, the common case
};

}  // namespace engine
