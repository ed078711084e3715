#pragma once

#include <iosfwd>

#include "app/CommandLine.h"

namespace app {

// The game without a window: opens the preference file, builds the first scene from whatever
// content is registered, steps the frames and exits. Returns the process exit code.
int runHeadless(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace app
