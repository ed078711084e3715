#pragma once

namespace game {

// Puts every class-wide flag and instance record of the game back to how a new run of the app
// starts. The app never needs it; a test that starts a game the way the app does calls it, so
// that one test's run does not leak into the next.
void resetClassWideState();

}  // namespace game
