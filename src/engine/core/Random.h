#pragma once

#include <cstdint>

namespace engine {

// The game's one source of randomness: PCG32 (O'Neill), small, fast and the same on every
// platform, so a seed replays a run exactly. Gameplay draws only from here.
class Random {
 public:
  explicit Random(std::uint64_t seed = 0) { reseed(seed); }

  void reseed(std::uint64_t seed);

  // Raw 32-bit output.
  std::uint32_t next();

  // Uniform integer in [lo, hi): the upper bound is never drawn. With hi <= lo the answer is lo.
  // Every call consumes exactly one or more raw outputs, whatever the bounds.
  int range(int lo, int hi);

  // Uniform float in [lo, hi]: both bounds can be drawn.
  float range(float lo, float hi);

  // Maps raw bits onto [0, 1]: the top 24 bits over 2^24 - 1 steps, so 0 and 1 are both reached.
  // Where the generator stands: two runs that drew the same numbers agree on it.
  std::uint64_t state() const { return state_; }

  static float unitFloat(std::uint32_t bits) {
    return static_cast<float>(bits >> 8U) / 16777215.0F;
  }

 private:
  std::uint64_t state_ = 0;
  std::uint64_t increment_ = 0;
};

}  // namespace engine
