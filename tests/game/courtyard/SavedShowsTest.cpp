/*
 * Checks the numbered slots in which a player keeps shows, each stored as text under its own
 * preference key. Most tests save through SavedShows and then read back by load or nameIn, or
 * plant a damaged text directly in the preferences. Slots outside the range are ignored silently,
 * while a text that cannot be read, or a show that could not be read back, is refused with a
 * warning in the log.
 */
#include "game/courtyard/SavedShows.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/MemoryPreferenceBackend.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/flow/PreferenceKeys.h"

namespace {

using game::courtyard::SavedShows;
using game::courtyard::Show;
namespace keys = game::keys;

// Derives a distinct show from the count, so that mixed-up slots are noticed. Spacing stays within
// 0.5 to 3 seconds for any count from 0 up: 5 crackers give 0.5 * 6 = 3, and 6 start again at 0.5.
Show showNamed(const std::string& name, int crackers) {
  Show show;
  show.name = name;
  show.chain = crackers % 2 == 1;
  show.spacing = 0.5F * static_cast<float>(1 + crackers % 6);
  for (int i = 0; i < crackers; ++i)
    show.crackers.push_back({i, 1.25F * static_cast<float>(i), -0.75F * static_cast<float>(i)});
  return show;
}

// The members build on one another in the order declared: prefs works on backend, and shows is
// given prefs and log. Reordering them would hand over objects that are not yet constructed.
class SavedShowsTest : public ::testing::Test {
 protected:
  std::size_t warnings() const { return log.count(engine::LogLevel::Warning); }

  engine::MemoryPreferenceBackend backend;
  engine::PreferenceStore prefs{backend};
  engine::Log log;
  SavedShows shows{prefs, log};
};

TEST_F(SavedShowsTest, EverySlotKeepsItsOwnShowUnderItsOwnKey) {
  for (int slot = 0; slot < SavedShows::kSlots; ++slot) {
    EXPECT_FALSE(shows.load(slot).has_value()) << "a new player's slots are empty";
    EXPECT_EQ(shows.nameIn(slot), "");
  }
  for (int slot = 0; slot < SavedShows::kSlots; ++slot)
    shows.save(slot, showNamed("Show " + std::to_string(slot), slot));
  prefs.commitFrame();
  // What a later run finds in the store.
  engine::PreferenceStore reopened(backend);
  // Built on a second store over the same backend, so the shows must have passed through the
  // stored text and cannot come from memory.
  const SavedShows later(reopened, log);
  for (int slot = 0; slot < SavedShows::kSlots; ++slot) {
    const auto loaded = later.load(slot);
    ASSERT_TRUE(loaded.has_value()) << slot;
    EXPECT_EQ(*loaded, showNamed("Show " + std::to_string(slot), slot));
    EXPECT_EQ(later.nameIn(slot), "Show " + std::to_string(slot));
    EXPECT_EQ(reopened.getString(keys::freePlayShow(slot)), game::courtyard::writeShow(*loaded));
  }
  EXPECT_EQ(warnings(), 0U);
}

TEST_F(SavedShowsTest, SavingAgainReplacesTheSlotsShow) {
  shows.save(4, showNamed("First", 3));
  shows.save(4, showNamed("Second", 12));
  EXPECT_EQ(shows.load(4), showNamed("Second", 12));
  EXPECT_EQ(shows.nameIn(4), "Second");
  EXPECT_FALSE(shows.load(3).has_value());
  EXPECT_FALSE(shows.load(5).has_value());
}

TEST_F(SavedShowsTest, ASlotOutsideTheTenIsIgnored) {
  // Covers the nearest values on both sides of 0 to 9 and the two extremes of int. The lowest is
  // written as a subtraction because 2147483648 does not fit an int literal.
  for (const int slot : {-1, 10, 11, -2147483647 - 1, 2147483647}) {
    shows.save(slot, showNamed("Nowhere", 2));
    EXPECT_FALSE(shows.load(slot).has_value()) << slot;
    EXPECT_EQ(shows.nameIn(slot), "") << slot;
  }
  EXPECT_EQ(prefs.contents().size(), 0U) << "nothing was written";
  EXPECT_EQ(warnings(), 0U);
}

TEST_F(SavedShowsTest, ADamagedSlotIsSkippedWithOneWarningNamingItAndWhy) {
  shows.save(2, showNamed("Kept", 2));
  // Everything is well formed except the spacing of 9 on the fourth line, which the warning has to
  // point out.
  prefs.setString(keys::freePlayShow(7), "show 1\nname Broken\nchain 0\nspacing 9\n");
  EXPECT_FALSE(shows.load(7).has_value());
  EXPECT_EQ(shows.nameIn(7), "");
  // By now slot 7 has been read twice, and this loop reads it a third time. Only the first reading
  // may warn.
  for (int slot = 0; slot < SavedShows::kSlots; ++slot)
    shows.nameIn(slot);  // the slots' buttons ask every time the panel opens
  ASSERT_EQ(warnings(), 1U) << "one damaged text, one warning";
  const std::string& said = log.entries().back().text;
  EXPECT_NE(said.find("slot 7"), std::string::npos) << said;
  EXPECT_NE(said.find("line 4: spacing outside 0.5 to 3 seconds"), std::string::npos) << said;
  EXPECT_EQ(shows.nameIn(2), "Kept") << "the other slots stay as they were";

  // Damaged differently, it is said again, once; a good show saved there ends it.
  prefs.setString(keys::freePlayShow(7), "garbage");
  // The text differs from the one already reported, so the first of these two calls warns and the
  // second stays quiet.
  shows.nameIn(7);
  shows.load(7);
  EXPECT_EQ(warnings(), 2U);
  shows.save(7, showNamed("Mended", 1));
  EXPECT_EQ(shows.nameIn(7), "Mended");
  EXPECT_EQ(warnings(), 2U);
}

TEST_F(SavedShowsTest, AShowThatWouldNotReadBackIsNotSaved) {
  shows.save(1, showNamed("Good", 1));
  Show tooLong = showNamed("A name far longer than twenty-four bytes", 1);
  // Thirteen is one above the limit of 12. The name and spacing are valid, so only the count can
  // be the reason for refusal.
  Show tooMany = showNamed("Many", 13);
  Show farOff = showNamed("Far", 1);
  farOff.crackers[0].x = 1e30F;
  for (const Show& bad : {tooLong, tooMany, farOff}) {
    // Cleared for each show, so that every refusal has to produce its own single warning.
    log.clear();
    shows.save(1, bad);
    // A refused save must leave the slot's earlier show in place, neither emptied nor half
    // overwritten.
    EXPECT_EQ(shows.nameIn(1), "Good") << bad.name;
    EXPECT_EQ(warnings(), 1U) << bad.name;
  }
}

}  // namespace
