#pragma once

#include <vector>

#include "engine/app/Haptics.h"

namespace platform {

// Haptics without a device: every request is kept, in order, for tests and the autoplay bot.
class RecordingHaptics : public engine::Haptics {
 public:
  void play(const engine::HapticRequest& request) override { requests.push_back(request); }

  std::vector<engine::HapticRequest> requests;
};

}  // namespace platform
