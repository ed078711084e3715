#pragma once

#include <optional>
#include <string>

#include "engine/app/AppServices.h"
#include "engine/core/Log.h"

namespace platform {

// App services of a desktop machine: the browser through xdg-open, reachability from the
// network interfaces, the system clock and time zone.
class DesktopAppServices : public engine::AppServices {
 public:
  explicit DesktopAppServices(engine::Log& log) : log_(log) {}

  std::string version() const override { return FS_VERSION; }
  // Starts xdg-open with the address as its only argument (no shell is involved) and returns at
  // once; the opener's exit is reaped in the background. Only http and https addresses open.
  void openUrl(std::string_view url) override;
  // Reachable when any interface other than loopback is up and has an address, unless a fixed
  // answer has been set (the autoplay bot plays on- or offline as it is told).
  engine::Reachability reachability() const override;
  void fixReachability(engine::Reachability reachability) { fixed_ = reachability; }
  std::chrono::system_clock::time_point utcNow() const override;
  std::chrono::seconds utcOffset(std::chrono::system_clock::time_point at) const override;

 private:
  engine::Log& log_;
  std::optional<engine::Reachability> fixed_;
};

}  // namespace platform
