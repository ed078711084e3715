/*
 * Joins fixed text with an unchecked number or item key; changing that text would orphan values
 * already stored.
 */
#include "game/flow/PreferenceKeys.h"

namespace game::keys {

std::string player(int index) {
  return "player" + std::to_string(index);
}

std::string rewardCounts(std::string_view storeItemKey) {
  return std::string(storeItemKey) + "RewardCounts";
}

std::string freePlayShow(int slot) {
  return "FreePlayShow" + std::to_string(slot);
}

}  // namespace game::keys
