#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "game/courtyard/Show.h"

namespace engine {
class Log;
class PreferenceStore;
}  // namespace engine

namespace game::courtyard {

// The courtyard's ten save slots, each a string key of the store holding a show's text
// ("FreePlayShow0" to "FreePlayShow9"; absent or "" is an empty slot).
class SavedShows {
 public:
  static constexpr int kSlots = 10;

  SavedShows(engine::PreferenceStore& prefs, engine::Log& log) : prefs_(prefs), log_(log) {}

  // Writes the show into the slot (0 to 9; any other slot is ignored).
  void save(int slot, const Show& show);
  // The show in the slot, or none for an empty slot, a slot outside 0..9, or a damaged text,
  // which is skipped with one warning naming the slot and what was wrong (one for each damaged
  // text, however often it is asked for). A show that could not be read back is not saved.
  std::optional<Show> load(int slot) const;
  // What a slot's button shows: the saved show's name, or "" for an empty or damaged slot.
  std::string nameIn(int slot) const;

 private:
  engine::PreferenceStore& prefs_;
  engine::Log& log_;
  // Per slot, the hash of the damaged text already warned about.
  mutable std::array<std::optional<std::size_t>, kSlots> warned_{};
};

}  // namespace game::courtyard
