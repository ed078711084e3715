#pragma once

#include <cstdint>
#include <string_view>

namespace engine {
class PreferenceStore;
}

namespace game {

// Adds to a stored counter (the balance, levels, rewards, videos watched, unlock events),
// holding at the largest or smallest 32-bit value instead of wrapping round: a value planted at
// the limit, or a very long career, never turns a count negative.
void CountUp(engine::PreferenceStore& prefs, std::string_view key, std::int64_t by = 1);

}  // namespace game
