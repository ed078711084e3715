/*
 * Tells the base pager which page to open on for each stored theme.
 */
#include "game/economy/ScrollSnapRect1.h"

#include "game/flow/PreferenceKeys.h"

namespace game {

namespace {

// Needs static storage, since the returned table holds only a span over it.
constexpr ScrollSnapRect1::ItemPage kThemePages[] = {
    {"Theme1", 0}, {"Theme2", 0}, {"Theme3", 0}, {"Theme4", 0}, {"Theme5", 1},
    {"Theme6", 1}, {"Theme7", 1}, {"Theme8", 1}, {"Theme9", 2},
};

}  // namespace

ScrollSnapRect::StartingPageTable ScrollSnapRect1::startingPageTable() const {
  return {keys::CurrentTheme, kThemePages, 3};
}

}  // namespace game
