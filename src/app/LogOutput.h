#pragma once

#include <iosfwd>

#include "app/CommandLine.h"
#include "engine/core/Log.h"

namespace app {

// How much of the log reaches stderr: --log-level, else warnings and errors for a player at a
// terminal, and info as well where stderr is a file or the session's journal.
engine::LogLevel chosenLogLevel(const Options& options, bool stderrIsTerminal);

// Entries at `lowest` or more severe, one line each: "[warning] no audio device: ...".
engine::Log::Sink stderrSink(std::ostream& err, engine::LogLevel lowest);

}  // namespace app
