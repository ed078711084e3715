#include "engine/audio/Pcm16.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(Pcm16, RoundsToTheNearestStepAndClips) {
  struct Case {
    float sample;
    std::int16_t pcm;
  };
  const Case cases[] = {
      {0, 0},          {1, 32767}, {-1, -32767}, {0.5F, 16384},  // 16383.5 up
      {-0.5F, -16384}, {2, 32767}, {-7, -32767}, {kNaN, 0},
      {kInf, 32767},   {1e-5F, 0}, {3.1e-5F, 1},  // 1.02 steps
  };
  for (const Case& c : cases)
    EXPECT_EQ(engine::toPcm16(c.sample), c.pcm) << c.sample;

  const float clip[] = {0.25F, -1.5F, 1.0F};
  std::vector<std::int16_t> out{9, 9, 9, 9, 9};
  engine::toPcm16(clip, out);
  EXPECT_EQ(out, (std::vector<std::int16_t>{8192, -32767, 32767}));
}

}  // namespace
