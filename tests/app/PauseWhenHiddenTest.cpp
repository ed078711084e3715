/*
 * Plays sequences of window changes into app::PauseWhenHidden and checks whether the game ends
 * paused and which reason is given. Each row of one table goes through apply() change by change.
 * Only the state after the last change is compared, through paused() and reason().
 */
#include "app/PauseWhenHidden.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Change = app::PauseWhenHidden::Change;

// The window system's news in the order X11 and Wayland really send it; after each sequence the
// game is paused or running as a player would expect.
TEST(PauseWhenHiddenTest, EverySequenceOfWindowNewsEndsPausedOnlyWhileNobodyCanSeeTheGame) {
  struct Case {
    const char* what;
    std::vector<Change> changes;
    bool paused;
    const char* reason;
  };
  // Several causes can hold at once, and a row then fixes which one is named: Hidden, Minimised
  // and FocusLost together must give "window minimised".
  const Case cases[] = {
      {"a fresh window", {}, false, ""},
      {"minimised (X11 unmaps it)",
       {Change::Hidden, Change::Minimised, Change::FocusLost},
       true,
       "window minimised"},
      {"restored without a focus yet",
       {Change::Hidden, Change::Minimised, Change::FocusLost, Change::Restored, Change::Shown},
       true,
       "window lost the focus"},
      {"shown again without a restore (hidden clears SDL's minimised flag)",
       {Change::Hidden, Change::Minimised, Change::Shown, Change::FocusGained},
       false,
       ""},
      {"restored and focused",
       {Change::Minimised, Change::FocusLost, Change::Restored, Change::FocusGained},
       false,
       ""},
      {"another window took the focus", {Change::FocusLost}, true, "window lost the focus"},
      {"hidden behind nothing but unmapped", {Change::Hidden}, true, "window hidden"},
      {"focus back while still minimised",
       {Change::Minimised, Change::FocusGained},
       true,
       "window minimised"},
  };
  for (const Case& c : cases) {
    // A new object for each row, so no sequence inherits the state of the one before; the row
    // without changes checks the starting state.
    app::PauseWhenHidden pause;
    for (Change change : c.changes)
      pause.apply(change);
    EXPECT_EQ(pause.paused(), c.paused) << c.what;
    EXPECT_EQ(std::string(pause.reason()), c.reason) << c.what;
  }
}

}  // namespace
