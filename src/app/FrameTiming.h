#pragma once

namespace app {

// The frame clock every loop of the game keeps: the window's, the page's and the headless run's.
// The first frame, and every frame of a recorded run, is one fixed step.
inline constexpr double kFixedFrameSeconds = 1.0 / 60.0;
// The cap when the game has not asked for a frame rate.
inline constexpr int kDefaultFrameRate = 60;
// A longer pause (the window dragged, the machine asleep, the page in the background) is not
// played as game time.
inline constexpr double kLongestFrameSeconds = 0.25;

}  // namespace app
