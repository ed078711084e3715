/*
 * Checks the turning of RGBA bytes into one mean relative luminance, and the finding of flashes in
 * a series of luminances, one per frame. The two are tested apart: the series are written out or
 * built by the strobe and ramp helpers, not taken from pictures. A FlashCount is given the whole
 * series at once, then asked for its changes and for the most flashes in a window of so many
 * frames.
 */
#include "platform/render/Luminance.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using platform::FlashCount;

// Pixels are decoded before they are averaged: black beside white gives 0.5, where averaging the
// bytes first would give about 0.21.
TEST(LuminanceTest, PixelsAreDecodedFromSrgbAndWeightedAsTheEyeSeesThem) {
  const struct {
    const char* name;
    std::vector<std::uint8_t> rgba;
    double luminance;
  } cases[] = {
      {"black", {0, 0, 0, 255}, 0},
      {"white", {255, 255, 255, 255}, 1},
      {"middle grey is far darker than half", {128, 128, 128, 255}, 0.2158605},
      {"pure red", {255, 0, 0, 255}, 0.2126},
      {"pure green", {0, 255, 0, 0}, 0.7152},  // alpha plays no part
      {"pure blue", {0, 0, 255, 255}, 0.0722},
      {"the dark end is linear", {10, 10, 10, 255}, 10.0 / 255 / 12.92},
      {"half black, half white", {0, 0, 0, 255, 255, 255, 255, 255}, 0.5},
      {"no pixels", {}, 0},
  };
  for (const auto& picture : cases) {
    EXPECT_NEAR(platform::meanRelativeLuminance(picture.rgba), picture.luminance, 1e-6)
        << picture.name;
  }
}

// A series of `frames` alternating between `low` and `high`, `half` frames each.
std::vector<double> strobe(int frames, int half, double low, double high) {
  std::vector<double> series;
  for (int i = 0; i < frames; ++i)
    series.push_back((i / half) % 2 == 0 ? low : high);
  return series;
}

// Appends `frames` equal steps from the last value to `to`, so `series` must not be empty. Nested
// calls make a rise and a fall.
std::vector<double> ramp(std::vector<double> series, double to, int frames) {
  const double from = series.back();
  for (int i = 1; i <= frames; ++i)
    series.push_back(from + (to - from) * i / frames);
  return series;
}

// The cases bracket the limits: a change of 0.09 is too small and 0.12 is enough, unless its
// darker end is as bright as 0.85. In the dip case the parts, 0.06 and 0.08, would each fall
// short, so the rise counts only when taken whole, from 0.1 to 0.22.
TEST(LuminanceTest, FlashesArePairsOfOpposingChangesBetweenExtremes) {
  const struct {
    const char* name;
    std::vector<double> series;
    std::size_t changes;
    int mostPerSecond;  // in a window of 60 frames
  } cases[] = {
      {"a steady picture", std::vector<double>(120, 0.3), 0, 0},
      {"one bang and back", {0.1, 0.1, 0.5, 0.1, 0.1}, 2, 1},
      {"a rise spread over many frames counts", ramp(ramp({0.1}, 0.3, 20), 0.1, 20), 2, 1},
      {"a rise short of the least change", ramp(ramp({0.1}, 0.19, 3), 0.1, 3), 0, 0},
      {"wiggles smaller than the least change", {0.1, 0.15, 0.12, 0.17, 0.14, 0.16, 0.1}, 0, 0},
      {"a dip on the way up does not split the rise", {0.1, 0.16, 0.14, 0.22, 0.1}, 2, 1},
      {"between bright states nothing counts", {0.85, 0.97, 0.85, 0.97, 0.85}, 0, 0},
      {"the darker state just below the bright limit", {0.79, 0.95, 0.79}, 2, 1},
      {"three a second is at the limit", strobe(180, 10, 0.1, 0.4), 17, 3},
      {"six a second", strobe(120, 5, 0.1, 0.4), 23, 6},
      {"a slow pulse, once a second", strobe(240, 30, 0.1, 0.4), 7, 1},
  };
  for (const auto& series : cases) {
    SCOPED_TRACE(series.name);
    const FlashCount count(series.series);
    EXPECT_EQ(count.changes().size(), series.changes);
    // Two changes make a flash and an odd one is dropped: with extremes 10 frames apart, 60 frames
    // touch at most seven changes, so three flashes.
    EXPECT_EQ(count.mostFlashesIn(60), series.mostPerSecond);
  }
}

TEST(LuminanceTest, AChangeRunsFromExtremeToExtreme) {
  // Rises to its peak at frame 3 over two steps, falls to its trough at frame 6, rises once more.
  const std::vector<double> series{0.2, 0.2, 0.3, 0.5, 0.45, 0.3, 0.15, 0.2, 0.4};
  const FlashCount count(series);
  ASSERT_EQ(count.changes().size(), 3U);
  const platform::LuminanceChange& rise = count.changes()[0];
  // Of equal frames at an extreme, the first is the start.
  EXPECT_EQ(rise.from, 0U);
  EXPECT_EQ(rise.to, 3U);
  EXPECT_DOUBLE_EQ(rise.fromValue, 0.2);
  EXPECT_DOUBLE_EQ(rise.toValue, 0.5);
  EXPECT_EQ(count.changes()[1].from, 3U);
  EXPECT_EQ(count.changes()[1].to, 6U);
  EXPECT_EQ(count.changes()[2].to, 8U);
  // The rise and the fall meet at frame 3, so even the shortest window holds that flash.
  EXPECT_EQ(count.mostFlashesIn(1), 1);
  EXPECT_EQ(count.mostFlashesIn(0), 0);
}

TEST(LuminanceTest, AWindowHoldsTheChangesThatStartOrEndInIt) {
  // Two bangs, each a quick rise and a slow fall over more than a second, two seconds apart.
  std::vector<double> series(30, 0.1);
  for (int bang = 0; bang < 2; ++bang) {
    series = ramp(ramp(series, 0.5, 3), 0.1, 90);
    series.insert(series.end(), 30, 0.1);
  }
  const FlashCount count(series);
  ASSERT_EQ(count.changes().size(), 4U);
  EXPECT_GT(count.changes()[1].to - count.changes()[0].to, 60U) << "a fall slower than a second";
  EXPECT_EQ(count.mostFlashesIn(60), 1) << "each bang is a flash";
  // The peaks are at frames 32 and 155, so 124 frames touch all four changes, while 60 touch at
  // most three.
  EXPECT_EQ(count.mostFlashesIn(130), 2) << "both bangs in one window";
}

}  // namespace
