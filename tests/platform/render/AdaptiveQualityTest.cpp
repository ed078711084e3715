#include "platform/render/AdaptiveQuality.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::AdaptiveQuality;
using platform::QualityLevel;

constexpr double kOnTime = 1.0 / 60;
// Over the window's line of a fifth late, under the line of half late that steps at once.
constexpr double kLate = 1.0 / 45;
constexpr double kFarLate = 1.0 / 30;

// Feeds `frames` frames of one length; returns the frame numbers (from 1) at which the level
// changed and what it became.
std::vector<std::pair<int, QualityLevel>> feed(AdaptiveQuality& quality, int frames,
                                               double seconds) {
  std::vector<std::pair<int, QualityLevel>> changes;
  for (int frame = 1; frame <= frames; ++frame) {
    if (quality.addFrame(seconds)) changes.emplace_back(frame, quality.level());
  }
  return changes;
}

using Changes = std::vector<std::pair<int, QualityLevel>>;

TEST(AdaptiveQualityTest, SlowWindowsStepDownOneLevelEachUntilLow) {
  AdaptiveQuality quality(QualityLevel::High);
  EXPECT_EQ(feed(quality, 29, kLate), Changes{}) << "a window is 30 frames";
  EXPECT_EQ(feed(quality, 1, kLate), (Changes{{1, QualityLevel::Medium}}));
  EXPECT_EQ(feed(quality, 90, kLate), (Changes{{30, QualityLevel::Low}})) << "and stays at low";
}

// A show the level cannot carry steps down after a third of a window, not at its end; a few
// far-late frames among on-time ones (a scene being built) do not.
TEST(AdaptiveQualityTest, FarLateFramesStepDownWithoutWaitingForTheWindow) {
  AdaptiveQuality quality(QualityLevel::High);
  EXPECT_EQ(feed(quality, 5, kOnTime), Changes{});
  EXPECT_EQ(feed(quality, 4, kFarLate), Changes{});
  EXPECT_EQ(feed(quality, 1, kFarLate), (Changes{{1, QualityLevel::Medium}}))
      << "half of the first ten frames are far late";
  EXPECT_EQ(feed(quality, 10, kFarLate), (Changes{{10, QualityLevel::Low}}))
      << "counted afresh from the step";

  AdaptiveQuality stalled(QualityLevel::High);
  for (int frame = 1; frame <= 300; ++frame) {
    EXPECT_FALSE(stalled.addFrame(frame % 10 < 4 ? 0.2 : kOnTime)) << "frame " << frame;
  }
}

TEST(AdaptiveQualityTest, ALoneStallInAWindowChangesNothing) {
  AdaptiveQuality quality(QualityLevel::High);
  EXPECT_FALSE(quality.addFrame(0.5));
  EXPECT_EQ(feed(quality, 29, kOnTime), Changes{});
  // Just under the line of a fifth over the target still counts as on time.
  EXPECT_EQ(feed(quality, 300, AdaptiveQuality::kTargetSeconds * 1.19), Changes{});
  EXPECT_EQ(quality.level(), QualityLevel::High);
}

// On time it tries the next level after 300 frames; if that is too slow (ten frames late) it
// comes back and waits twice as long before trying again, so two levels do not take turns
// every few frames.
TEST(AdaptiveQualityTest, AFailedStepUpDoublesTheWaitBeforeTheNextTry) {
  AdaptiveQuality quality(QualityLevel::Low);
  EXPECT_EQ(quality.held(), QualityLevel::Low);
  EXPECT_EQ(feed(quality, 300, kOnTime), (Changes{{300, QualityLevel::Medium}}));
  EXPECT_EQ(quality.held(), QualityLevel::Low) << "a try that has yet to hold";
  EXPECT_EQ(feed(quality, 10, kLate), (Changes{{10, QualityLevel::Low}}));
  EXPECT_EQ(feed(quality, 600, kOnTime), (Changes{{600, QualityLevel::Medium}}));
  EXPECT_EQ(feed(quality, 10, kLate), (Changes{{10, QualityLevel::Low}}));
  EXPECT_EQ(feed(quality, 1199, kOnTime), Changes{});
  EXPECT_EQ(feed(quality, 1, kOnTime), (Changes{{1, QualityLevel::Medium}}));
  // Held for four windows, the step up has worked: a later slow patch is a window's, and does
  // not lengthen the next wait.
  EXPECT_EQ(feed(quality, 120, kOnTime), Changes{});
  EXPECT_EQ(quality.held(), QualityLevel::Medium);
  EXPECT_EQ(feed(quality, 30, kLate), (Changes{{30, QualityLevel::Low}}));
  EXPECT_EQ(feed(quality, 1200, kOnTime), (Changes{{1200, QualityLevel::Medium}}));
  EXPECT_EQ(feed(quality, 300 + 1200, kOnTime), (Changes{{1200, QualityLevel::High}}));
  EXPECT_EQ(feed(quality, 3000, kOnTime), Changes{}) << "nothing above high";
}

// A level keeps frames a tenth late rather than flicker, but a try up must be on time, and a
// level that is late does not try the next at all: fifty-five frames a second are not worth
// the finer look.
TEST(AdaptiveQualityTest, OnlyOnTimeFramesTryTheNextLevelAndKeepIt) {
  constexpr double kALittleLate = AdaptiveQuality::kTargetSeconds * 1.1;
  AdaptiveQuality quality(QualityLevel::Low);
  EXPECT_EQ(feed(quality, 300, kOnTime), (Changes{{300, QualityLevel::Medium}}));
  EXPECT_EQ(feed(quality, 10, kALittleLate), (Changes{{10, QualityLevel::Low}}));
  EXPECT_EQ(feed(quality, 3000, kALittleLate), Changes{}) << "kept, and no try from there";
  // Paced frames overshoot their sleep a little and still count as on time; a late window in a
  // run of on-time ones starts the run again.
  EXPECT_EQ(feed(quality, 570, AdaptiveQuality::kTargetSeconds * 1.04), Changes{});
  EXPECT_EQ(feed(quality, 30, kALittleLate), Changes{});
  EXPECT_EQ(feed(quality, 599, kOnTime), Changes{});
  EXPECT_EQ(feed(quality, 1, kOnTime), (Changes{{1, QualityLevel::Medium}}));
  EXPECT_EQ(quality.held(), QualityLevel::Low);
}

TEST(AdaptiveQualityTest, EachLevelCostsLessThanTheOneAbove) {
  using platform::RenderQuality;
  const RenderQuality low = RenderQuality::of(QualityLevel::Low);
  const RenderQuality medium = RenderQuality::of(QualityLevel::Medium);
  const RenderQuality high = RenderQuality::of(QualityLevel::High);
  EXPECT_LT(low.resolutionScale, medium.resolutionScale);
  EXPECT_LT(medium.resolutionScale, high.resolutionScale);
  EXPECT_EQ(high.resolutionScale, 1.0F) << "high is the full picture";
  EXPECT_LT(low.samples, medium.samples);
  EXPECT_LT(medium.samples, high.samples);
  EXPECT_LE(medium.stillShadowSize, high.stillShadowSize);
  EXPECT_LT(medium.movingShadowSize, high.movingShadowSize);
  EXPECT_FALSE(low.bloom);
  EXPECT_TRUE(high.bloom);
  EXPECT_LT(low.particleDensity, medium.particleDensity);
  EXPECT_EQ(high.particleDensity, 1.0F);
  EXPECT_FALSE(low.skyDetail);
  EXPECT_TRUE(high.skyDetail);
  for (QualityLevel level : {QualityLevel::Low, QualityLevel::Medium, QualityLevel::High}) {
    EXPECT_EQ(RenderQuality::of(level).level, level);
    EXPECT_EQ(platform::qualityLevelNamed(platform::toString(level)), level);
  }
  EXPECT_EQ(platform::qualityLevelNamed("ultra"), std::nullopt);
}

}  // namespace
