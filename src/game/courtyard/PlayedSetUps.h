#pragma once

#include <vector>

namespace engine {
class PreferenceStore;
}

namespace game::courtyard {

// The set-ups the player has completed a level with, which the courtyard's tray offers. Kept
// under the string key "FreePlaySetUps" as 52 characters, '1' for a played set-up and '0' for
// the rest (absent: none yet). A damaged text counts as none played and is rewritten whole at
// the next mark.
namespace played {

// Notes that a level with this set-up (0 to 51; others are ignored) has been completed.
void mark(engine::PreferenceStore& prefs, int setUp);

// The played set-ups in ascending order; a player who has completed no level yet has the first
// level's set-up, 0.
std::vector<int> list(const engine::PreferenceStore& prefs);

}  // namespace played

}  // namespace game::courtyard
