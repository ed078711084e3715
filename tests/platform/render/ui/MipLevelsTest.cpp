#include "platform/render/ui/MipLevels.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using Texels = std::vector<std::uint8_t>;

// A picture whose every texel is `value` in all four channels, row by row.
Texels grey(const std::vector<int>& values) {
  Texels texels;
  for (int value : values)
    texels.insert(texels.end(), 4, static_cast<std::uint8_t>(value));
  return texels;
}

TEST(MipLevelsTest, EachLevelHalvesTheSidesDownToOne) {
  EXPECT_EQ(platform::halvedSize({1080, 1920}), glm::ivec2(540, 960));
  EXPECT_EQ(platform::halvedSize({5, 3}), glm::ivec2(2, 1));
  EXPECT_EQ(platform::halvedSize({1, 7}), glm::ivec2(1, 3));
  EXPECT_EQ(platform::halvedSize({1, 1}), glm::ivec2(1, 1));
}

// Each texel below is the rounded mean of the two by two above it; an odd side's last row or
// column has no texel below, and a side of one is its own pair.
TEST(MipLevelsTest, ATexelIsTheRoundedMeanOfTheFourItCovers) {
  const struct {
    const char* name;
    glm::ivec2 size;
    std::vector<int> above;
    std::vector<int> below;
  } cases[] = {
      {"even", {4, 2}, {0, 4, 10, 20, 8, 12, 30, 40}, {6, 25}},
      {"rounded", {2, 2}, {1, 2, 2, 2}, {2}},
      {"half rounds up", {2, 2}, {0, 0, 1, 1}, {1}},
      {"odd sides leave the last out", {3, 3}, {10, 20, 99, 30, 40, 99, 99, 99, 99}, {25}},
      {"a column of one", {1, 4}, {0, 8, 100, 200}, {4, 150}},
      {"a row of one", {4, 1}, {0, 8, 100, 200}, {4, 150}},
  };
  for (const auto& c : cases) {
    const Texels above = grey(c.above);
    Texels below(c.below.size() * 4, 255);
    platform::halveLevel(above, c.size, below);
    EXPECT_EQ(below, grey(c.below)) << c.name;
  }
}

// The channels are averaged each on its own (the pictures are premultiplied, so a clear texel
// brings nothing of its colour in).
TEST(MipLevelsTest, ChannelsAreAveragedApart) {
  const Texels above{200, 0, 0, 255, 0, 0, 0, 0, 0, 100, 0, 255, 0, 0, 0, 0};
  Texels below(4);
  platform::halveLevel(above, {2, 2}, below);
  EXPECT_EQ(below, (Texels{50, 25, 0, 128}));
}

}  // namespace
