#pragma once

#include <chrono>
#include <ctime>
#include <string>

namespace platform {

// A moment as compact UTC text for file names, e.g. "20261223T090000Z": sorts by time, has no
// characters a file system minds, and reads the same in every time zone.
inline std::string utcStamp(std::chrono::system_clock::time_point at) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(at);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[32];
  const std::size_t length = std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return std::string(text, length);
}

}  // namespace platform
