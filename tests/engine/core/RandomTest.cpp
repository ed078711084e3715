/*
 * Pins the generator's raw outputs to a known sequence, then checks the integer and float draws
 * against those outputs and against their bounds. Integer ranges leave out the upper bound, while
 * float ranges may reach it. Seeds are fixed throughout, so each run draws the same numbers.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"

namespace {

TEST(RandomTest, MatchesTheReferenceGeneratorsFirstOutputs) {
  // The published PCG32 demonstration output for seed 42 on stream 54.
  engine::Random random(42);
  for (std::uint32_t expected :
       {0xa15c02b7U, 0x7b47f409U, 0xba1d3330U, 0x83d2f293U, 0xbfa4784bU, 0xcbed606eU}) {
    EXPECT_EQ(random.next(), expected);
  }
}

TEST(RandomTest, IntegerDrawsFollowFromTheRawOutputs) {
  // The reference outputs above, each taken modulo the span (none falls below the rejection
  // threshold), give these draws.
  struct Case {
    int lo;
    int hi;
    std::vector<int> expected;
  };
  // The first output, 0xa15c02b7, is 2707161783: modulo 52 it leaves 27, and modulo 10 it leaves
  // 3, which added to -5 gives -2.
  const Case cases[] = {{0, 52, {27, 45, 0, 31, 31, 42}}, {-5, 5, {-2, 2, -1, 0, 0, 1}}};
  for (const Case& c : cases) {
    engine::Random random(42);
    std::vector<int> drawn;
    for (std::size_t i = 0; i < c.expected.size(); ++i)
      drawn.push_back(random.range(c.lo, c.hi));
    EXPECT_EQ(drawn, c.expected) << c.lo << ".." << c.hi;
  }
}

TEST(RandomTest, IntegerDrawsNeverReachTheUpperBound) {
  engine::Random random(7);
  std::vector<int> seen(4, 0);
  // Four values share 4000 draws, about 1000 each, so the bound of 800 below leaves a wide margin.
  for (int i = 0; i < 4000; ++i) {
    const int value = random.range(2, 6);
    ASSERT_GE(value, 2);
    ASSERT_LT(value, 6);
    ++seen[static_cast<std::size_t>(value - 2)];
  }
  for (int count : seen)
    EXPECT_GT(count, 800) << "every value in range is drawn";
  EXPECT_EQ(random.range(0, 0), 0) << "an empty range gives its lower bound";
  EXPECT_EQ(random.range(3, 1), 3);
}

TEST(RandomTest, FloatDrawsIncludeBothBounds) {
  EXPECT_EQ(engine::Random::unitFloat(0), 0.0F);
  EXPECT_EQ(engine::Random::unitFloat(0xFFFFFFFFU), 1.0F);
  // The last 256 raw values start here; both ends of that block give exactly 1, and the value just
  // below it gives less.
  EXPECT_EQ(engine::Random::unitFloat(0xFFFFFF00U), 1.0F);
  EXPECT_LT(engine::Random::unitFloat(0xFFFFFEFFU), 1.0F);

  engine::Random random(3);
  for (int i = 0; i < 1000; ++i) {
    const float value = random.range(0.05F, 0.5F);
    ASSERT_GE(value, 0.05F);
    ASSERT_LE(value, 0.5F);
  }
}

TEST(RandomTest, TheSameSeedGivesTheSameSequence) {
  engine::Random a(2026);
  engine::Random b(2026);
  engine::Random c(2027);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    const std::uint32_t value = a.next();
    EXPECT_EQ(value, b.next());
    // Once a difference is found, c is no longer drawn from; one is enough.
    differs = differs || value != c.next();
  }
  EXPECT_TRUE(differs);
}

}  // namespace
