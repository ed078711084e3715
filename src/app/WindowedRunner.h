#pragma once

#include <chrono>
#include <filesystem>
#include <iosfwd>

#include "app/CommandLine.h"

namespace app {

// The game in its window, with the services of the headless run: the preference file, the
// desktop's app services and the simulated ad networks, plus the mouse or touch screen, the
// sound device and controller rumble. Each frame takes the window's events, runs one frame of
// the game with the real frame time, draws the 3D view and the UI into the letterbox (black
// bars beside it) and plays the sound, paced by vsync and the game's target frame rate.
//
// With --screenshot the frames are 1/60 s each and unpaced, so frame N is the same picture on
// any machine. With --autoplay the bot's input replaces the mouse. Returns the process exit
// code: 1 when the window cannot open (the message suggests --headless or a virtual display).
int runWindowed(const Options& options, std::ostream& out, std::ostream& err);

// Where F12 saves: screenshot-<UTC time>.png beside the preference file, with -2, -3, ... when
// a picture of that second is there already.
std::filesystem::path screenshotPathBeside(const std::filesystem::path& preferences,
                                           std::chrono::system_clock::time_point now);

}  // namespace app
