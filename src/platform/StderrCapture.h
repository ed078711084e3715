#pragma once

#include <functional>
#include <string>

namespace engine {
class Log;
}

namespace platform {

// Runs `work` with this process's standard error (file descriptor 2, so C libraries' messages
// too) going into memory, and returns what was written there meanwhile. For libraries that
// report on stderr what the player has no use for; the caller decides where it goes. When the
// redirection cannot be set up, `work` runs with stderr as it is and the result is empty.
std::string captureStderr(const std::function<void()>& work);

// Each non-empty line of `text` as a debug entry of `log`, after `prefix`.
void logLinesAtDebug(engine::Log& log, const std::string& prefix, const std::string& text);

}  // namespace platform
