/*
 * Checks the record of which set-ups a player has played, kept in the preferences as a text of 52
 * characters, '1' for played and '0' for not. mark changes one character and list turns the text
 * back into ascending indices. When no valid mark exists, list answers with set-up 0 alone.
 */
#include "game/courtyard/PlayedSetUps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/prefs/MemoryPreferenceBackend.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/flow/PreferenceKeys.h"

namespace {

namespace played = game::courtyard::played;
namespace keys = game::keys;

TEST(PlayedSetUpsTest, ANewPlayerHasTheFirstLevelsSetUp) {
  engine::MemoryPreferenceBackend backend;
  engine::PreferenceStore prefs(backend);
  EXPECT_EQ(played::list(prefs), std::vector<int>{0});
  EXPECT_FALSE(prefs.contains(keys::FreePlaySetUps)) << "reading writes nothing";
}

TEST(PlayedSetUpsTest, MarksAreKeptAsOneCharacterPerSetUp) {
  engine::MemoryPreferenceBackend backend;
  engine::PreferenceStore prefs(backend);
  // Valid indices run from 0 to 51. The second 7 must change nothing, and -1, 52 and 1000 must be
  // ignored.
  for (const int setUp : {40, 7, 51, 7, -1, 52, 1000})
    played::mark(prefs, setUp);
  EXPECT_EQ(played::list(prefs), (std::vector<int>{7, 40, 51})) << "ascending, once each";
  std::string expected(52, '0');
  expected[7] = expected[40] = expected[51] = '1';
  EXPECT_EQ(prefs.getString(keys::FreePlaySetUps), expected);

  // A returning player's store, read again in a later run.
  prefs.commitFrame();
  engine::PreferenceStore later(backend);
  played::mark(later, 0);
  // Set-up 0 appears only now that it is marked: the list above, with other marks present, did not
  // include it.
  EXPECT_EQ(played::list(later), (std::vector<int>{0, 7, 40, 51}));
}

TEST(PlayedSetUpsTest, ADamagedTextCountsAsNonePlayedAndIsRewrittenWholeAtTheNextMark) {
  const std::string shortText(51, '1');
  std::string otherCharacter(52, '1');
  otherCharacter[20] = '2';
  std::string trailing = std::string(52, '0') + "1";
  std::string spaced(52, '0');
  spaced[3] = ' ';
  // Covers 51 and 53 characters, a foreign character, a space, a text with no marks and a plain
  // word.
  for (const std::string& damaged :
       {shortText, otherCharacter, trailing, spaced, std::string(52, '0'), std::string("yes")}) {
    engine::MemoryPreferenceBackend backend;
    engine::PreferenceStore prefs(backend);
    prefs.setString(keys::FreePlaySetUps, damaged);
    EXPECT_EQ(played::list(prefs), std::vector<int>{0}) << damaged;
    played::mark(prefs, 33);
    std::string expected(52, '0');
    expected[33] = '1';
    EXPECT_EQ(prefs.getString(keys::FreePlaySetUps), expected) << damaged;
    EXPECT_EQ(played::list(prefs), std::vector<int>{33}) << damaged;
  }
}

}  // namespace
