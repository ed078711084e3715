/*
 * Measures text and draws it into sprites, with stb_truetype reading the outlines. The metrics are
 * read once, in font units, and scale() turns them into pixels on each call, so one font serves
 * many sizes. lineWidth() and drawLine() walk a string the same way: decode a code point, look up
 * its glyph, add the kerning to the previous glyph, then the advance. drawLine() also rasterises
 * each glyph at the pen's fractional position and blends the coverage into the target.
 */
#include "engine/ui/Font.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {

struct Font::Face {
  stbtt_fontinfo info{};
};

namespace {

std::uint8_t toByte(float value) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0F, 1.0F) * 255.0F));
}

// Straight-alpha "over": the sprite keeps unpremultiplied colour, so a label on a transparent
// sprite has the text's own colour at its antialiased edges, not a darkened one.
void blendPixel(std::uint8_t* pixel, glm::vec4 color, float coverage) {
  const float srcA = color.a * coverage;
  // Leaving here also keeps the division below valid: outA is at least srcA, so it is above zero
  // from here on.
  if (srcA <= 0) return;
  const float dstA = static_cast<float>(pixel[3]) / 255.0F;
  const float outA = srcA + dstA * (1 - srcA);
  for (int c = 0; c < 3; ++c) {
    const float dst = static_cast<float>(pixel[c]) / 255.0F;
    // White at coverage 0.5 over opaque black gives outA = 1 and a channel of 0.5, stored as 128.
    pixel[c] = toByte((color[c] * srcA + dst * dstA * (1 - srcA)) / outA);
  }
  pixel[3] = toByte(outA);
}

}  // namespace

Font::Font(std::span<const std::uint8_t> data) : face_(std::make_unique<Face>()) {
  // stb_truetype takes a bare pointer without a length, so the size has to be checked before it
  // reads the header.
  if (data.size() < 12) throw std::invalid_argument("font data is too short");
  const int offset = stbtt_GetFontOffsetForIndex(data.data(), 0);
  if (offset < 0 || stbtt_InitFont(&face_->info, data.data(), offset) == 0) {
    throw std::invalid_argument("font data is not a TrueType font");
  }
  stbtt_GetFontVMetrics(&face_->info, &ascentUnits_, &descentUnits_, &lineGapUnits_);
  // Descent is negative, so the difference is the full height. scale() divides by it, so zero must
  // not get past here.
  if (ascentUnits_ - descentUnits_ <= 0) throw std::invalid_argument("font has no line height");
  // Must run after stbtt_InitFont, which locates the character map these lookups read.
  for (std::size_t c = 0; c < latinGlyphs_.size(); ++c) {
    latinGlyphs_[c] = stbtt_FindGlyphIndex(&face_->info, static_cast<int>(c));
  }
}

Font::~Font() = default;

const Font& Font::standard() {
  // Built on the first call; if the constructor throws, the next call tries again.
  static const Font font(embeddedFontData());
  return font;
}

// Pixels per font unit. With ascent 800 and descent -200, a height of 20 gives 0.02, so ascent()
// is 16 and descent() is -4.
float Font::scale(float pixelHeight) const {
  return pixelHeight / static_cast<float>(ascentUnits_ - descentUnits_);
}

float Font::ascent(float pixelHeight) const {
  return static_cast<float>(ascentUnits_) * scale(pixelHeight);
}

float Font::descent(float pixelHeight) const {
  return static_cast<float>(descentUnits_) * scale(pixelHeight);
}

float Font::lineGap(float pixelHeight) const {
  return static_cast<float>(lineGapUnits_) * scale(pixelHeight);
}

float Font::lineHeight(float pixelHeight) const {
  return static_cast<float>(ascentUnits_ - descentUnits_ + lineGapUnits_) * scale(pixelHeight);
}

int Font::glyphIndex(char32_t codepoint) const {
  if (codepoint < latinGlyphs_.size()) return latinGlyphs_[codepoint];
  return stbtt_FindGlyphIndex(&face_->info, static_cast<int>(codepoint));
}

float Font::advance(int glyph, float pixelHeight) const {
  int advanceUnits = 0;
  int bearing = 0;
  stbtt_GetGlyphHMetrics(&face_->info, glyph, &advanceUnits, &bearing);
  return static_cast<float>(advanceUnits) * scale(pixelHeight);
}

float Font::kerning(int left, int right, float pixelHeight) const {
  return static_cast<float>(stbtt_GetGlyphKernAdvance(&face_->info, left, right)) *
         scale(pixelHeight);
}

Font::GlyphBox Font::glyphBox(int glyph, float pixelHeight) const {
  int x0 = 0;
  int y0 = 0;
  int x1 = 0;
  int y1 = 0;
  // stb reports no box for a glyph without an outline, such as a space; the default box is empty.
  if (stbtt_GetGlyphBox(&face_->info, glyph, &x0, &y0, &x1, &y1) == 0) return {};
  const float s = scale(pixelHeight);
  return {glm::vec2(static_cast<float>(x0), static_cast<float>(y0)) * s,
          glm::vec2(static_cast<float>(x1), static_cast<float>(y1)) * s};
}

void Font::rasterize(int glyph, float pixelHeight, glm::vec2 subpixel, GlyphBitmap& out) const {
  const float s = scale(pixelHeight);
  // stb works y down: moving the pen up by `subpixel.y` is a shift of 1 - y below the next
  // pixel corner up, which keeps the shift non-negative.
  const float shiftY = subpixel.y > 0 ? 1 - subpixel.y : 0;
  // With subpixel.y = 0.25 the shift is 0.75 and the lift 1. A glyph standing on the baseline then
  // has y1 = 1, so its offset is 1 - 1 = 0 and its bottom row is the pixel row holding the
  // baseline.
  const int lift = subpixel.y > 0 ? 1 : 0;
  int x0 = 0;
  int y0 = 0;
  int x1 = 0;
  int y1 = 0;
  stbtt_GetGlyphBitmapBoxSubpixel(&face_->info, glyph, s, s, subpixel.x, shiftY, &x0, &y0, &x1,
                                  &y1);
  out.width = std::max(0, x1 - x0);
  out.height = std::max(0, y1 - y0);
  out.offset = {x0, lift - y1};
  // assign() zeroes what the previous glyph left in the buffer while keeping its capacity.
  out.coverage.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height),
                      0);
  // An empty bitmap has no last row: height - 1 would be negative in the pointer arithmetic below.
  if (out.width == 0 || out.height == 0) return;
  // Rendered top row first with a negative stride, so the rows land bottom to top.
  std::uint8_t* lastRow =
      out.coverage.data() + static_cast<std::size_t>(out.height - 1) * out.width;
  stbtt_MakeGlyphBitmapSubpixel(&face_->info, lastRow, out.width, out.height, -out.width, s, s,
                                subpixel.x, shiftY, glyph);
}

float Font::lineWidth(std::string_view utf8, float pixelHeight) const {
  float width = 0;
  // Glyph 0 is a real glyph, so -1 marks the start of the line, where there is no neighbour to
  // kern against.
  int previous = -1;
  for (std::size_t at = 0; at < utf8.size();) {
    const int glyph = glyphIndex(decodeUtf8(utf8, at));
    if (previous >= 0) width += kerning(previous, glyph, pixelHeight);
    width += advance(glyph, pixelHeight);
    previous = glyph;
  }
  return width;
}

void Font::drawLine(std::string_view utf8, float pixelHeight, glm::vec2 origin, glm::vec4 color,
                    Sprite& target) const {
  // Drawn into the pixels themselves, so a picture that let them go paints them again first.
  target.rgba();
  if (!target.hasPixels()) return;
  GlyphBitmap bitmap;
  glm::vec2 pen = origin;
  int previous = -1;
  for (std::size_t at = 0; at < utf8.size();) {
    const int glyph = glyphIndex(decodeUtf8(utf8, at));
    if (previous >= 0) pen.x += kerning(previous, glyph, pixelHeight);
    previous = glyph;
    // Floor, not truncation, keeps the fraction in [0, 1) left of or below the origin too: a pen
    // at -0.25 has corner -1 and subpixel 0.75.
    const glm::vec2 corner = glm::floor(pen);
    rasterize(glyph, pixelHeight, pen - corner, bitmap);
    const glm::ivec2 start = glm::ivec2(corner) + bitmap.offset;
    for (int row = 0; row < bitmap.height; ++row) {
      const int y = start.y + row;
      if (y < 0 || y >= target.height) continue;
      for (int col = 0; col < bitmap.width; ++col) {
        const int x = start.x + col;
        if (x < 0 || x >= target.width) continue;
        const std::uint8_t cover =
            bitmap.coverage[static_cast<std::size_t>(row * bitmap.width + col)];
        if (cover == 0) continue;
        std::uint8_t* pixel =
            target.pixels.data() + (static_cast<std::size_t>(y) * target.width + x) * 4;
        blendPixel(pixel, color, static_cast<float>(cover) / 255.0F);
      }
    }
    // The pen keeps its fraction, so rounding does not add up along the line.
    pen.x += advance(glyph, pixelHeight);
  }
}

// Every path moves `offset` on by at least one byte, which is what ends the callers' loops. For C3
// A9 the lead gives 3, and (3 << 6) | 0x29 is U+00E9.
char32_t Font::decodeUtf8(std::string_view text, std::size_t& offset) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(offset);
  if (lead < 0x80) {
    ++offset;
    return lead;
  }
  int length = 0;
  char32_t codepoint = 0;
  char32_t minimum = 0;
  // The lead's high bits give the length and the rest are the first payload bits. `minimum` is the
  // smallest value that needs that length, used below to reject overlong forms.
  if ((lead & 0xE0) == 0xC0) {
    length = 2;
    codepoint = lead & 0x1F;
    minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    codepoint = lead & 0x0F;
    minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    codepoint = lead & 0x07;
    minimum = 0x10000;
  } else {
    // A continuation byte with no lead, or a lead of 0xF8 and up.
    ++offset;
    return kReplacement;
  }
  if (offset + static_cast<std::size_t>(length) > text.size()) {
    ++offset;
    return kReplacement;
  }
  for (int i = 1; i < length; ++i) {
    const unsigned char next = byte(offset + static_cast<std::size_t>(i));
    if ((next & 0xC0) != 0x80) {
      // Skipping just the lead lets the byte that broke the sequence be read for itself: E2 41
      // gives U+FFFD, then 'A'.
      ++offset;
      return kReplacement;
    }
    codepoint = (codepoint << 6) | (next & 0x3F);
  }
  // Overlong forms, UTF-16 surrogates and values past Unicode are not characters.
  if (codepoint < minimum || codepoint > 0x10FFFF || (codepoint >= 0xD800 && codepoint <= 0xDFFF)) {
    ++offset;
    return kReplacement;
  }
  offset += static_cast<std::size_t>(length);
  return codepoint;
}

}  // namespace engine
