/*
 * Chooses the lowest severity to print and makes the sink that filters by it.
 */
#include "app/LogOutput.h"

#include <ostream>

namespace app {

engine::LogLevel chosenLogLevel(const Options& options, bool stderrIsTerminal) {
  if (options.logLevel) return *options.logLevel;
  return stderrIsTerminal ? engine::LogLevel::Warning : engine::LogLevel::Info;
}

engine::Log::Sink stderrSink(std::ostream& err, engine::LogLevel lowest) {
  // The stream is captured by reference, so it must outlive the sink.
  return [&err, lowest](const engine::LogEntry& entry) {
    if (entry.level < lowest) return;
    err << "[" << engine::toString(entry.level) << "] " << entry.text << '\n';
  };
}

}  // namespace app
