#include "game/courtyard/SavedShows.h"

#include <functional>

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/flow/PreferenceKeys.h"

namespace game::courtyard {

namespace {

bool isSlot(int slot) {
  return slot >= 0 && slot < SavedShows::kSlots;
}

}  // namespace

void SavedShows::save(int slot, const Show& show) {
  if (!isSlot(slot)) return;
  // A show the courtyard could not read back is never stored: the slot keeps what it held.
  const std::string text = writeShow(show);
  std::string why;
  if (!readShow(text, &why)) {
    log_.warning("Free play: the show was not saved in slot " + std::to_string(slot) + ": " + why);
    return;
  }
  prefs_.setString(keys::freePlayShow(slot), text);
  warned_[static_cast<std::size_t>(slot)].reset();
}

std::optional<Show> SavedShows::load(int slot) const {
  if (!isSlot(slot)) return std::nullopt;
  const std::string text = prefs_.getString(keys::freePlayShow(slot));
  if (text.empty()) return std::nullopt;
  std::string why;
  std::optional<Show> show = readShow(text, &why);
  if (!show) {
    // The slot's buttons ask again and again; one warning is enough for one damaged text.
    std::optional<std::size_t>& warned = warned_[static_cast<std::size_t>(slot)];
    const std::size_t digest = std::hash<std::string>{}(text);
    if (warned != digest) {
      warned = digest;
      log_.warning("Free play: the saved show in slot " + std::to_string(slot) +
                   " is damaged and skipped: " + why);
    }
  }
  return show;
}

std::string SavedShows::nameIn(int slot) const {
  const std::optional<Show> show = load(slot);
  return show ? show->name : std::string();
}

}  // namespace game::courtyard
