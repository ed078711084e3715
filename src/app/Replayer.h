#pragma once

#include <iosfwd>

#include "app/CommandLine.h"

namespace app {

// --replay FILE: plays a recorded run again, in a window to watch it (see ReplayWindow) or with
// --headless as fast as it goes, on a store in memory filled as the recording's began, with its
// seed, frame times, screens, input and outside answers, and the adverts set up as they were. At
// every 60th frame the world's digest must equal the recorded one, and at the end the store; the
// first difference stops the replay with one line naming the frame and what differs, exit 1. A file
// that is not a sound recording is refused with one line, exit 1. Returns 0 when the replay matched
// throughout.
int runReplay(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace app
