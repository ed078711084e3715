#pragma once

#include "engine/app/AppServices.h"
#include "engine/core/Log.h"

namespace platform {

// App services of the page: addresses open in a new tab, reachability is the browser's online
// state, the wall clock and time zone are the browser's, and the screen is kept awake through
// the browser's wake lock where it has one.
class BrowserAppServices : public engine::AppServices {
 public:
  explicit BrowserAppServices(engine::Log& log) : log_(log) {}

  std::string version() const override { return FS_VERSION; }
  // Only http and https addresses are opened.
  void openUrl(std::string_view url) override;
  engine::Reachability reachability() const override;
  std::chrono::system_clock::time_point utcNow() const override;
  std::chrono::seconds utcOffset(std::chrono::system_clock::time_point at) const override;

  // Once a frame: asks for the wake lock, or lets it go, as the game wants it now. The browser
  // drops the lock while the page is hidden; it is asked for again when it shows.
  void keepScreenAwake(bool awake, bool pageVisible);

 private:
  engine::Log& log_;
  bool askedAwake_ = false;
};

}  // namespace platform
