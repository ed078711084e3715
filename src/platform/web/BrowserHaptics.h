#pragma once

#include "engine/app/Haptics.h"

namespace platform {

// Haptic presets as the browser's vibration, for as long as a controller's rumble of the same
// preset lasts; nothing where the browser cannot vibrate.
class BrowserHaptics final : public engine::Haptics {
 public:
  void play(const engine::HapticRequest& request) override;
};

}  // namespace platform
