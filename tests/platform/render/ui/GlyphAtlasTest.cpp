/*
 * Checks how rasterized glyphs are packed into one growing image per font size, and how a cache
 * rounds sizes and keeps a limited number of such images. The atlas is compared with the font's
 * own rasterizer, pixel by pixel, after it has grown. The cache works in frames: beginFrame marks
 * the start of one, atlasFor marks an atlas as used in it, and the ids of atlases let go are
 * collected in dropped() until the caller clears them.
 */
#include "platform/render/ui/GlyphAtlas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <set>
#include <vector>

#include "engine/ui/Font.h"
#include "platform/render/ui/GlyphAtlasCache.h"

namespace {

using platform::GlyphAtlas;
using platform::GlyphAtlasCache;

const engine::Font& font() {
  return engine::Font::standard();
}

TEST(GlyphAtlasTest, GlyphsPackApartAndKeepTheirPixelsWhileTheImageGrows) {
  GlyphAtlas atlas(font(), 120);
  std::vector<int> glyphs;
  for (char32_t c = U'!'; c <= U'~'; ++c)
    glyphs.push_back(font().glyphIndex(c));
  // U+00D7, the multiplication sign, lies outside the ASCII range of the loop.
  glyphs.push_back(font().glyphIndex(0xD7));
  // These are copies taken as each glyph is placed, so an entry that moved when the image grew
  // later would differ from the one asked for below.
  std::vector<GlyphAtlas::Entry> placed;
  for (int glyph : glyphs)
    placed.push_back(atlas.glyph(glyph));
  ASSERT_GT(atlas.height(), GlyphAtlas::kInitialHeight) << "this many large glyphs need growth";

  engine::Font::GlyphBitmap expected;
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    SCOPED_TRACE(i);
    const GlyphAtlas::Entry& entry = placed[i];
    EXPECT_EQ(atlas.glyph(glyphs[i]).texel, entry.texel) << "asked again, the same place";
    font().rasterize(glyphs[i], 120, {0, 0}, expected);
    ASSERT_EQ(entry.size, glm::ivec2(expected.width, expected.height));
    EXPECT_EQ(entry.offset, expected.offset);
    ASSERT_GE(entry.texel.x, GlyphAtlas::kPadding);
    ASSERT_LE(entry.texel.x + entry.size.x + GlyphAtlas::kPadding, atlas.width());
    ASSERT_LE(entry.texel.y + entry.size.y + GlyphAtlas::kPadding, atlas.height());
    std::size_t mismatches = 0;
    for (int y = 0; y < entry.size.y; ++y) {
      for (int x = 0; x < entry.size.x; ++x) {
        // The atlas steps by its full width per row, while the glyph's own bitmap steps by the
        // glyph's width.
        const auto at =
            static_cast<std::size_t>((entry.texel.y + y) * atlas.width() + entry.texel.x + x);
        mismatches += atlas.pixels()[at] != expected.coverage[y * expected.width + x];
      }
    }
    EXPECT_EQ(mismatches, 0U);
    for (std::size_t j = 0; j < i; ++j) {
      const GlyphAtlas::Entry& other = placed[j];
      // Two boxes are apart when a gap of at least kPadding separates them along one axis; which
      // side the other glyph lies on doesn't matter.
      const bool apart = entry.texel.x + entry.size.x + GlyphAtlas::kPadding <= other.texel.x ||
                         other.texel.x + other.size.x + GlyphAtlas::kPadding <= entry.texel.x ||
                         entry.texel.y + entry.size.y + GlyphAtlas::kPadding <= other.texel.y ||
                         other.texel.y + other.size.y + GlyphAtlas::kPadding <= entry.texel.y;
      EXPECT_TRUE(apart) << "overlaps glyph " << j;
    }
  }
}

TEST(GlyphAtlasTest, ABlankGlyphTakesNoRoomAndChangesNothing) {
  GlyphAtlas atlas(font(), 40);
  atlas.glyph(font().glyphIndex('A'));
  // The generation tells whoever holds a copy of the pixels whether it is out of date, so it must
  // stay put when no pixel changed.
  const auto generation = atlas.generation();
  const GlyphAtlas::Entry& space = atlas.glyph(font().glyphIndex(' '));
  EXPECT_EQ(space.size, glm::ivec2(0));
  EXPECT_EQ(atlas.generation(), generation);
  atlas.glyph(font().glyphIndex('B'));
  EXPECT_NE(atlas.generation(), generation) << "a new glyph is news for the uploaded copy";
}

TEST(GlyphAtlasCacheTest, SizesRoundToFewStepsThatScaleLittle) {
  EXPECT_EQ(GlyphAtlasCache::atlasSizeFor(0.4F), 0);
  EXPECT_EQ(GlyphAtlasCache::atlasSizeFor(-3), 0);
  // NaN fails every ordered comparison, so a plain "too small" test would let it through to the
  // rounding.
  EXPECT_EQ(GlyphAtlasCache::atlasSizeFor(NAN), 0);
  std::set<int> sizes;
  int previous = 0;
  // Steps of 0.25 are exact in a float, so the loop meets the halves precisely: 2.5 must give 3,
  // as lround rounds halves away from zero.
  for (float size = 2; size <= 400; size += 0.25F) {
    const int atlas = GlyphAtlasCache::atlasSizeFor(size);
    ASSERT_GE(atlas, previous) << size;
    previous = atlas;
    sizes.insert(atlas);
    if (size <= GlyphAtlasCache::kExactUpTo) {
      EXPECT_EQ(atlas, std::lround(size));
    } else if (size <= GlyphAtlasCache::kMaxPixelSize) {
      // A logarithm makes the limit a ratio, the same for enlarging and shrinking: the atlas is at
      // most about 2.4 percent off the size asked for.
      EXPECT_LT(std::abs(std::log(size / static_cast<float>(atlas))), 0.024) << size;
    } else {
      EXPECT_EQ(atlas, GlyphAtlasCache::kMaxPixelSize);
    }
  }
  EXPECT_LT(sizes.size(), static_cast<std::size_t>(GlyphAtlasCache::kExactUpTo + 30));
}

TEST(GlyphAtlasCacheTest, KeepsABoundedSetAndNeverDropsWhatThisFrameUses) {
  GlyphAtlasCache cache(font());
  cache.beginFrame();
  platform::GlyphAtlas* first = cache.atlasFor(30);
  EXPECT_EQ(cache.atlasFor(30.2F), first) << "one atlas per size";
  // The id is kept because the atlas itself goes during the loop below, after which the pointer
  // must not be followed.
  const std::uint64_t firstId = first->id();
  // One new size a frame: the oldest goes once there are too many.
  const std::size_t extra = 5;
  // With the atlas of size 30 this asks for 1 + kMaxAtlases + 4 sizes, five more than fit, so five
  // are dropped, the one of size 30 first.
  for (std::size_t i = 0; i < GlyphAtlasCache::kMaxAtlases + extra - 1; ++i) {
    cache.beginFrame();
    cache.atlasFor(static_cast<float>(3 + i));
  }
  EXPECT_EQ(cache.size(), GlyphAtlasCache::kMaxAtlases);
  ASSERT_EQ(cache.dropped().size(), extra);
  EXPECT_EQ(cache.dropped().front(), firstId);

  // Within one frame nothing it used goes, however many sizes it needs: the older ones make
  // room first, then the cache runs over.
  cache.dropped().clear();
  cache.beginFrame();
  const std::size_t needed = GlyphAtlasCache::kMaxAtlases + 3;
  std::vector<platform::GlyphAtlas*> used;
  for (std::size_t i = 0; i < needed; ++i)
    used.push_back(cache.atlasFor(static_cast<float>(31 + i)));
  // Each of the first kMaxAtlases new sizes pushes out one atlas of an earlier frame. The last
  // three find only atlases of this frame, so they are added beyond the limit.
  EXPECT_EQ(cache.dropped().size(), GlyphAtlasCache::kMaxAtlases);
  for (std::size_t i = 0; i < needed; ++i) {
    EXPECT_EQ(cache.atlasFor(static_cast<float>(31 + i)), used[i]);
  }
  EXPECT_EQ(cache.size(), needed);
}

}  // namespace
