/*
 * Maps the stored lighter to its page for the base pager.
 */
#include "game/economy/ScrollSnapRect2.h"

#include "game/flow/PreferenceKeys.h"

namespace game {

namespace {

constexpr ScrollSnapRect2::ItemPage kLighterPages[] = {
    {"Lighter1", 0}, {"Lighter2", 0}, {"Lighter3", 0}, {"Lighter4", 0},
    {"Lighter5", 1}, {"Lighter6", 1}, {"Lighter7", 1}, {"Lighter8", 1},
};

}  // namespace

ScrollSnapRect::StartingPageTable ScrollSnapRect2::startingPageTable() const {
  // Two icons, one per page, so marking the match also clears the other one.
  return {keys::CurrentLighter, kLighterPages, 2};
}

}  // namespace game
