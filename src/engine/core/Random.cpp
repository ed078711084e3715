#include "engine/core/Random.h"

#include <algorithm>

namespace engine {

namespace {
// The stream of the published PCG32 demonstration, so that the first outputs of a seed can be
// checked against the reference implementation's.
constexpr std::uint64_t kStream = 54;
constexpr std::uint64_t kMultiplier = 6364136223846793005ULL;
}  // namespace

void Random::reseed(std::uint64_t seed) {
  state_ = 0;
  increment_ = (kStream << 1U) | 1U;
  next();
  state_ += seed;
  next();
}

std::uint32_t Random::next() {
  const std::uint64_t old = state_;
  state_ = old * kMultiplier + increment_;
  const auto xorShifted = static_cast<std::uint32_t>(((old >> 18U) ^ old) >> 27U);
  const auto rotation = static_cast<std::uint32_t>(old >> 59U);
  return (xorShifted >> rotation) | (xorShifted << ((0U - rotation) & 31U));
}

int Random::range(int lo, int hi) {
  if (hi <= lo) {
    next();
    return lo;
  }
  const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(hi) - lo);
  // Rejecting the few values below 2^32 mod span keeps every result equally likely.
  const std::uint32_t threshold = (0U - span) % span;
  std::uint32_t r = next();
  while (r < threshold)
    r = next();
  return static_cast<int>(static_cast<std::int64_t>(lo) + r % span);
}

float Random::range(float lo, float hi) {
  const float value = lo + (hi - lo) * unitFloat(next());
  return std::clamp(value, std::min(lo, hi), std::max(lo, hi));
}

}  // namespace engine
