#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>

namespace engine {

// From the most detailed to the most severe; a sink that shows a level shows those after it.
enum class LogLevel { Debug, Info, Warning, Error };

std::string_view toString(LogLevel level);

struct LogEntry {
  LogLevel level;
  std::string text;
};

// The engine log. It keeps the most recent entries so that tests (and a debug overlay) can read
// what was said, and forwards every entry to an optional sink (the desktop prints to stderr).
class Log {
 public:
  using Sink = std::function<void(const LogEntry&)>;

  explicit Log(std::size_t capacity = 1000) : capacity_(capacity) {}

  void debug(std::string_view text) { write(LogLevel::Debug, text); }
  void info(std::string_view text) { write(LogLevel::Info, text); }
  void warning(std::string_view text) { write(LogLevel::Warning, text); }
  void error(std::string_view text) { write(LogLevel::Error, text); }
  void write(LogLevel level, std::string_view text);
  // An error said the first time only, for a fault that would otherwise be said again each time
  // the same thing is tried (every frame, every coin); the same text later writes nothing.
  void errorOnce(std::string_view text);

  void setSink(Sink sink) { sink_ = std::move(sink); }
  const Sink& sink() const { return sink_; }

  const std::deque<LogEntry>& entries() const { return entries_; }
  bool contains(LogLevel level, std::string_view text) const;
  std::size_t count(LogLevel level) const;
  void clear() { entries_.clear(); }

 private:
  std::size_t capacity_;
  std::deque<LogEntry> entries_;
  Sink sink_;
  std::unordered_set<std::string> saidOnce_;
};

}  // namespace engine
