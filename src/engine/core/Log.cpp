/*
 * Keeps a bounded queue of log entries and passes each one on to the sink. Queries see only what
 * the queue still holds.
 */
#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

std::string_view toString(LogLevel level) {
  switch (level) {
    case LogLevel::Debug:
      return "debug";
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "?";
}

void Log::write(LogLevel level, std::string_view text) {
  // At a capacity of 1000, the 1001st entry pushes out the first. A capacity of 0 stores nothing,
  // but the sink still receives every entry.
  if (entries_.size() == capacity_ && capacity_ > 0) entries_.pop_front();
  if (capacity_ > 0) entries_.push_back({level, std::string(text)});
  if (sink_) sink_({level, std::string(text)});
}

void Log::errorOnce(std::string_view text) {
  // The set is separate from the entries, so a text stays silenced even after clear().
  if (saidOnce_.emplace(text).second) error(text);
}

bool Log::contains(LogLevel level, std::string_view text) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const LogEntry& entry) {
    return entry.level == level && entry.text == text;
  });
}

std::size_t Log::count(LogLevel level) const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(),
                    [&](const LogEntry& entry) { return entry.level == level; }));
}

}  // namespace engine
