#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/app/AppServices.h"

namespace platform {

// App services without a device: everything is a value that tests and the autoplay bot set,
// and every request is recorded.
class HeadlessAppServices : public engine::AppServices {
 public:
  std::string versionString = FS_VERSION;
  engine::Reachability reachable = engine::Reachability::ViaLocalAreaNetwork;
  // The wall clock's "now". A real clock runs on between two readings: each reading moves this
  // one on by `runPerReading` (nothing by default), and is counted.
  mutable std::chrono::system_clock::time_point clock{};
  std::chrono::system_clock::duration runPerReading{0};
  mutable std::int64_t clockReadings = 0;
  std::chrono::seconds offset{0};  // the local zone's offset from UTC
  std::vector<std::string> openedUrls;

  std::string version() const override { return versionString; }
  void openUrl(std::string_view url) override { openedUrls.emplace_back(url); }
  engine::Reachability reachability() const override { return reachable; }
  std::chrono::system_clock::time_point utcNow() const override {
    ++clockReadings;
    const std::chrono::system_clock::time_point reading = clock;
    clock += runPerReading;
    return reading;
  }
  std::chrono::seconds utcOffset(std::chrono::system_clock::time_point /*at*/) const override {
    return offset;
  }
};

}  // namespace platform
