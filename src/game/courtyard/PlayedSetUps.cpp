/*
 * Keeps the played set-ups as a string of flags, one character per set-up, with the index as the
 * set-up's number. Both functions check the stored text first, so a malformed one is never
 * indexed.
 */
#include "game/courtyard/PlayedSetUps.h"

#include <algorithm>
#include <string>

#include "engine/prefs/PreferenceStore.h"
#include "game/flow/PreferenceKeys.h"

namespace game::courtyard::played {

namespace {

constexpr std::size_t kSetUps = 52;

bool wellFormed(const std::string& text) {
  return text.size() == kSetUps &&
         std::all_of(text.begin(), text.end(), [](char c) { return c == '0' || c == '1'; });
}

}  // namespace

void mark(engine::PreferenceStore& prefs, int setUp) {
  if (setUp < 0 || static_cast<std::size_t>(setUp) >= kSetUps) return;
  const std::string stored = prefs.getString(keys::FreePlaySetUps);
  std::string text = wellFormed(stored) ? stored : std::string(kSetUps, '0');
  text[static_cast<std::size_t>(setUp)] = '1';
  // Marking a set-up that is already '1' writes nothing.
  if (text != stored) prefs.setString(keys::FreePlaySetUps, text);
}

std::vector<int> list(const engine::PreferenceStore& prefs) {
  const std::string text = prefs.getString(keys::FreePlaySetUps);
  std::vector<int> setUps;
  if (wellFormed(text)) {
    for (std::size_t i = 0; i < kSetUps; ++i) {
      if (text[i] == '1') setUps.push_back(static_cast<int>(i));
    }
  }
  // The fallback is not stored and applies only to an empty list: with just set-up 5 marked, the
  // result is {5}, without 0.
  if (setUps.empty()) setUps.push_back(0);
  return setUps;
}

}  // namespace game::courtyard::played
