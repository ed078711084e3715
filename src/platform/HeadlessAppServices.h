#pragma once

#include <chrono>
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
  std::chrono::system_clock::time_point clock{};  // the wall clock's "now"
  std::chrono::seconds offset{0};                 // the local zone's offset from UTC
  std::vector<std::string> openedUrls;

  std::string version() const override { return versionString; }
  void openUrl(std::string_view url) override { openedUrls.emplace_back(url); }
  engine::Reachability reachability() const override { return reachable; }
  std::chrono::system_clock::time_point utcNow() const override { return clock; }
  std::chrono::seconds utcOffset(std::chrono::system_clock::time_point /*at*/) const override {
    return offset;
  }
};

}  // namespace platform
