#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/ReplayFormat.h"
#include "engine/app/AppServices.h"

namespace app {

// App services of a replay: every answer the outside world gave the recorded run, given back
// in the order the game asks, frame by frame. A question the recording does not hold in that
// place (another kind, or one too many or too few in a frame) means the replay has parted from
// the run; the first such is kept, and answered with a harmless value until the replayer stops.
// Nothing leaves the process: an address the game opens is only logged.
class ReplayServices final : public engine::AppServices {
 public:
  explicit ReplayServices(std::string version) : version_(std::move(version)) {}

  // The answers of frame `frame` (the first frame's are given before the run is set up).
  // Notes a mismatch when the previous frame left answers unasked.
  void beginFrame(std::int64_t frame, const std::vector<Reading>& readings);
  // The first question the recording could not answer, as one sentence; empty while none.
  const std::string& mismatch() const { return mismatch_; }

  // The loading progress the game reads in place of `own`.
  float progress(float own);

  std::string version() const override { return version_; }
  void openUrl(std::string_view url) override { openedUrls_.emplace_back(url); }
  engine::Reachability reachability() const override;
  std::chrono::system_clock::time_point utcNow() const override;
  std::chrono::seconds utcOffset(std::chrono::system_clock::time_point at) const override;

  const std::vector<std::string>& openedUrls() const { return openedUrls_; }

 private:
  // The next answer when it is of this kind, else null with the mismatch noted.
  const Reading* next(Reading::Kind kind) const;

  std::string version_;
  std::int64_t frame_ = 1;
  const std::vector<Reading>* readings_ = nullptr;
  mutable std::size_t at_ = 0;
  mutable std::string mismatch_;
  std::vector<std::string> openedUrls_;
};

}  // namespace app
