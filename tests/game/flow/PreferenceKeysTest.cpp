/*
 * Pins the exact spelling of the composed preference keys, since a value saved under one spelling
 * is not found under another; a changed prefix, suffix or number format therefore fails here.
 */
#include <gtest/gtest.h>

#include "game/flow/PreferenceKeys.h"

namespace {

TEST(PreferenceKeysTest, ComposedKeysAreSpelledAsStored) {
  struct Case {
    std::string built;
    const char* expected;
  };
  const Case cases[] = {
      {game::keys::player(0), "player0"},
      {game::keys::player(7), "player7"},
      {game::keys::player(51), "player51"},
      {game::keys::rewardCounts("Theme4"), "Theme4RewardCounts"},
      {game::keys::rewardCounts("Lighter8"), "Lighter8RewardCounts"},
      {game::keys::freePlayShow(0), "FreePlayShow0"},
      {game::keys::freePlayShow(9), "FreePlayShow9"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.built, c.expected);
}

}  // namespace
