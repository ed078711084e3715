/*
 * Reads a stored counter, adds to it in 64 bits and writes back the clamped sum.
 */
#include "game/flow/CountUp.h"

#include <algorithm>
#include <limits>

#include "engine/prefs/PreferenceStore.h"

namespace game {

void CountUp(engine::PreferenceStore& prefs, std::string_view key, std::int64_t by) {
  using Limits = std::numeric_limits<std::int32_t>;
  // Widened before adding, since 2147483647 + 1 in 32 bits would overflow before the clamp.
  const std::int64_t sum = std::int64_t{prefs.getInt(key)} + by;
  prefs.setInt(
      key, static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, Limits::min(), Limits::max())));
}

}  // namespace game
