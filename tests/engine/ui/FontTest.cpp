/*
 * Checks the standard font from its metrics up to the pixels it draws. Line widths are compared
 * with sums of advances and kerning, UTF-8 decoding with known byte sequences, and drawn lines
 * with the box that the metrics promise. Sprites and glyph bitmaps are read with row 0 at the
 * bottom, so y grows upwards from the baseline. The expected values come from the font's own
 * answers, with no figures for a particular typeface.
 */
#include "engine/ui/Font.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

const engine::Font& font() {
  return engine::Font::standard();
}

// A fully transparent picture of four bytes a pixel. The sides are widened before they are
// multiplied, so the product is not computed in int.
engine::Sprite blankSprite(int width, int height) {
  engine::Sprite sprite;
  sprite.width = width;
  sprite.height = height;
  sprite.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
  return sprite;
}

// Points at the red byte of a pixel; alpha is at index 3. In a sprite 320 wide, (2, 1) is at byte
// (320 + 2) * 4 = 1288. Nothing checks the range, so callers keep x and y inside the sprite.
const std::uint8_t* pixelAt(const engine::Sprite& sprite, int x, int y) {
  return sprite.pixels.data() + (static_cast<std::size_t>(y) * sprite.width + x) * 4;
}

TEST(FontTest, MetricsSpanThePixelHeightAndScaleWithIt) {
  for (float height : {12.0F, 40.0F, 90.0F}) {
    SCOPED_TRACE(height);
    EXPECT_GT(font().ascent(height), 0);
    EXPECT_LT(font().descent(height), 0);
    // The descent is negative, so subtracting it adds the part below the baseline. Together the
    // two make up exactly the pixel height asked for, and the line gap comes on top of that in
    // lineHeight.
    EXPECT_NEAR(font().ascent(height) - font().descent(height), height, 1e-3);
    EXPECT_NEAR(font().lineHeight(height) - font().lineGap(height), height, 1e-3);
    EXPECT_NEAR(font().lineWidth("Coins", height * 2), font().lineWidth("Coins", height) * 2, 1e-3);
  }
}

TEST(FontTest, WiderTextIsWider) {
  struct Case {
    const char* narrow;
    const char* wide;
  };
  const Case cases[] = {
      {"", "a"}, {"i", "W"}, {"100", "1000"}, {"12.00k", "12.00k!"}, {"CLAIM", "CLAIM NOW!"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.narrow) + " < " + c.wide);
    EXPECT_LT(font().lineWidth(c.narrow, 40), font().lineWidth(c.wide, 40));
  }
  EXPECT_EQ(font().lineWidth("", 40), 0);
}

TEST(FontTest, KerningTightensPairsThatNeedIt) {
  const int a = font().glyphIndex('A');
  const int v = font().glyphIndex('V');
  EXPECT_LT(font().kerning(a, v, 40), 0);
  // The width of a line is the advances plus the kerning of each neighbouring pair. For "AV" that
  // term is negative, which is why the pair is narrower than its letters measured apart.
  EXPECT_NEAR(font().lineWidth("AV", 40),
              font().advance(a, 40) + font().advance(v, 40) + font().kerning(a, v, 40), 1e-3);
  EXPECT_LT(font().lineWidth("AV", 40), font().lineWidth("A", 40) + font().lineWidth("V", 40));
}

TEST(FontTest, DecodesUtf8AndReplacesMalformedBytes) {
  struct Case {
    const char* name;
    std::string bytes;
    char32_t codepoint;
    std::size_t length;
  };
  // Valid sequences yield their code point, as C3 97 gives (3 << 6) + 0x17 = 0xD7. Malformed ones
  // consume a single byte, so in C3 41 the 'A' is left to be decoded next. The last three have
  // well-formed bit patterns but forbidden values: C0 80 is a two-byte zero, ED A0 80 is 0xD800
  // and F4 90 80 80 is 0x110000.
  const Case cases[] = {
      {"ascii", "A", U'A', 1},
      {"two bytes", "\xC3\x97", 0xD7, 2},
      {"three bytes", "\xE2\x82\xAC", 0x20AC, 3},
      {"four bytes", "\xF0\x9F\x98\x80", 0x1F600, 4},
      {"lone continuation", "\x80", engine::Font::kReplacement, 1},
      {"truncated", "\xC3", engine::Font::kReplacement, 1},
      {"bad continuation", "\xC3\x41", engine::Font::kReplacement, 1},
      {"overlong", "\xC0\x80", engine::Font::kReplacement, 1},
      {"surrogate", "\xED\xA0\x80", engine::Font::kReplacement, 1},
      {"past unicode", "\xF4\x90\x80\x80", engine::Font::kReplacement, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Goes in as the position to read from and comes out just past the bytes consumed. Starting at
    // 0, it equals the length.
    std::size_t offset = 0;
    EXPECT_EQ(engine::Font::decodeUtf8(c.bytes, offset), c.codepoint);
    EXPECT_EQ(offset, c.length);
  }
}

TEST(FontTest, AMultiByteCharacterIsOneGlyph) {
  // Index 0 is the font's glyph for missing characters, so any other value means the sign was
  // found.
  const int times = font().glyphIndex(0xD7);
  EXPECT_NE(times, 0) << "the typeface has a multiplication sign";
  EXPECT_NEAR(font().lineWidth("\xC3\x97", 40), font().advance(times, 40), 1e-3);
  // The two strings differ only by the sign, so subtracting leaves its advance and its kerning
  // with the spaces on both sides. This relies on two adjacent spaces having no kerning between
  // them.
  EXPECT_NEAR(font().lineWidth("x2 \xC3\x97 3", 40) - font().lineWidth("x2  3", 40),
              font().advance(times, 40) + font().kerning(font().glyphIndex(' '), times, 40) +
                  font().kerning(times, font().glyphIndex(' '), 40),
              1e-3);
}

TEST(FontTest, DrawLineInksOnlyInsideTheLinesBox) {
  struct Case {
    const char* text;
    float height;
    glm::vec2 origin;
  };
  // The sign and the 2 are separate literals because a hex escape swallows every hex digit after
  // it. The fractional heights and origins check that the box also holds off the pixel grid.
  const Case cases[] = {
      {"CLAIM NOW!", 32, {10, 20}},
      {"12.00k", 47.5F, {30.4F, 22.7F}},
      {"\xC3\x97"
       "2",
       40,
       {50, 15}},
  };
  const glm::vec4 color{1, 0.5F, 0, 1};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    engine::Sprite sprite = blankSprite(320, 80);
    font().drawLine(c.text, c.height, c.origin, color, sprite);
    // One pixel of slack on every side for antialiasing.
    const glm::vec2 min = c.origin + glm::vec2(-1, font().descent(c.height) - 1);
    const glm::vec2 max =
        c.origin + glm::vec2(font().lineWidth(c.text, c.height) + 1, font().ascent(c.height) + 1);
    int inked = 0;
    int solid = 0;
    int outside = 0;
    for (int y = 0; y < sprite.height; ++y) {
      for (int x = 0; x < sprite.width; ++x) {
        const std::uint8_t* pixel = pixelAt(sprite, x, y);
        if (pixel[3] == 0) continue;
        // Pixel x covers x to x + 1 and counts as inside if it overlaps the box at all. With an
        // origin at 10 the box starts at 9: pixel 9 is inside, while pixel 8 ends exactly at 9 and
        // is not.
        const bool inBox = x + 1 > min.x && x < max.x && y + 1 > min.y && y < max.y;
        if (!inBox) ++outside;
        ++inked;
        if (pixel[3] == 255) {
          ++solid;
          EXPECT_EQ(pixel[0], 255);
          // Half of 255 is 127.5, which rounds up to 128.
          EXPECT_EQ(pixel[1], 128);
          EXPECT_EQ(pixel[2], 0);
        }
      }
    }
    // Also guards the check on `outside`, which would pass for a line that drew nothing.
    EXPECT_GT(solid, 10) << "glyph interiors are fully covered";
    EXPECT_GT(inked, solid) << "edges are antialiased";
    EXPECT_EQ(outside, 0);
  }
}

TEST(FontTest, DrawLineBlendsOverWhatIsThereAndClipsAtTheEdges) {
  engine::Sprite sprite = blankSprite(60, 30);
  for (std::size_t i = 0; i < sprite.pixels.size(); i += 4) {
    sprite.pixels[i + 2] = 255;  // opaque blue
    sprite.pixels[i + 3] = 255;
  }
  // Half transparent white, starting left of the sprite and running off its right and top.
  font().drawLine("WWWWWW", 40, {-12, 5}, {1, 1, 1, 0.5F}, sprite);
  int tinted = 0;
  for (int y = 0; y < sprite.height; ++y) {
    for (int x = 0; x < sprite.width; ++x) {
      const std::uint8_t* pixel = pixelAt(sprite, x, y);
      EXPECT_EQ(pixel[3], 255) << "an opaque sprite stays opaque";
      // White over blue keeps blue at 255; the one step below allows for rounding. Red starts at
      // 0, so white at half alpha brings it to 127.5 at most, hence the limit of 128.
      EXPECT_GE(pixel[2], 254) << "blue never drops under white";
      EXPECT_LE(pixel[0], 128) << "half alpha reaches at most half white";
      if (pixel[0] > 100) ++tinted;
    }
  }
  EXPECT_GT(tinted, 20);

  // The sprite has a size but neither pixels nor a painter. drawLine must leave it alone instead
  // of writing to an empty buffer.
  engine::Sprite empty;
  empty.width = 10;
  empty.height = 10;
  font().drawLine("A", 20, {0, 2}, {1, 1, 1, 1}, empty);
  EXPECT_TRUE(empty.pixels.empty()) << "a flat tint has no pixels to draw into";

  // A painted picture whose pixels a renderer took paints them again to be drawn into.
  engine::Sprite painted;
  painted.width = 60;
  painted.height = 30;
  painted.painter = [](std::vector<std::uint8_t>& rgba, int width, int height) {
    rgba.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
  };
  ASSERT_TRUE(painted.hasPixels());
  // Empties the pixels but keeps the painter, so drawLine has to paint the picture again before it
  // can blend into it.
  painted.releasePixels();
  ASSERT_TRUE(painted.pixels.empty());
  font().drawLine("WWWWWW", 40, {-12, 5}, {1, 1, 1, 1}, painted);
  ASSERT_EQ(painted.pixels.size(), 60U * 30U * 4U);
  int inked = 0;
  // Starts at 3 to visit only the alpha bytes. The painter leaves them all 0, so whatever is above
  // that came from the text.
  for (std::size_t i = 3; i < painted.pixels.size(); i += 4)
    inked += painted.pixels[i] > 0 ? 1 : 0;
  EXPECT_GT(inked, 20);
}

TEST(FontTest, RasterisedGlyphSitsInItsBox) {
  // One bitmap is reused for every glyph, so rasterize must replace its old contents. The blank at
  // the end checks this: the coverage of 'T' has to be gone.
  engine::Font::GlyphBitmap bitmap;
  for (char32_t c : {U'g', U'A', U'.'}) {
    const int glyph = font().glyphIndex(c);
    font().rasterize(glyph, 50, {0, 0}, bitmap);
    const engine::Font::GlyphBox box = font().glyphBox(glyph, 50);
    ASSERT_GT(bitmap.width, 0);
    ASSERT_EQ(bitmap.coverage.size(), static_cast<std::size_t>(bitmap.width * bitmap.height));
    // The bitmap has whole-pixel bounds around a fractional box, so it may only be larger. The
    // last check keeps its top less than two pixels above the box.
    EXPECT_LE(static_cast<float>(bitmap.offset.x), box.min.x);
    EXPECT_LE(static_cast<float>(bitmap.offset.y), box.min.y);
    EXPECT_GE(static_cast<float>(bitmap.offset.x + bitmap.width), box.max.x);
    EXPECT_GE(static_cast<float>(bitmap.offset.y + bitmap.height), box.max.y);
    EXPECT_LT(static_cast<float>(bitmap.offset.y + bitmap.height), box.max.y + 2);
  }
  // A descender reaches below the baseline, and rows run bottom to top: the lower rows of 'T'
  // are its narrow stem, the upper ones its full bar.
  font().rasterize(font().glyphIndex('g'), 50, {0, 0}, bitmap);
  EXPECT_LT(bitmap.offset.y, 0);
  font().rasterize(font().glyphIndex('T'), 50, {0, 0}, bitmap);
  // Sums the coverage of the rows from `from` up to but not including `to`.
  const auto rowsInk = [&](int from, int to) {
    int ink = 0;
    for (int i = from * bitmap.width; i < to * bitmap.width; ++i)
      ink += bitmap.coverage[i];
    return ink;
  };
  const int quarter = bitmap.height / 4;
  EXPECT_GT(rowsInk(bitmap.height - quarter, bitmap.height), 2 * rowsInk(0, quarter));
  font().rasterize(font().glyphIndex(' '), 50, {0, 0}, bitmap);
  EXPECT_TRUE(bitmap.coverage.empty());
}

TEST(FontTest, RejectsBytesThatAreNotAFont) {
  const std::vector<std::uint8_t> junk(64, 7);
  EXPECT_THROW(engine::Font{junk}, std::invalid_argument);
  // No bytes at all must be refused in the same way as junk, with an exception from the
  // constructor.
  EXPECT_THROW(engine::Font{std::span<const std::uint8_t>()}, std::invalid_argument);
}

}  // namespace
