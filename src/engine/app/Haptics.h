#pragma once

#include "engine/core/Component.h"

namespace engine {

// The preset haptic patterns a device offers.
enum class HapticPreset { Selection, RigidImpact, LightImpact, MediumImpact };

struct HapticRequest {
  HapticPreset preset;
  bool fallBackToVibration;  // plain vibration on a device without haptic support
  bool rumbleControllers;    // also rumble connected game controllers
  int controllerId;          // -1: every controller
};

// Where haptic requests go: game-controller rumble on a desktop, a recorder headless.
class Haptics {
 public:
  virtual ~Haptics() = default;
  virtual void play(const HapticRequest& request) = 0;
};

// No device to play on (a headless run): every request is dropped, and nothing is kept.
class NullHaptics final : public Haptics {
 public:
  void play(const HapticRequest& /*request*/) override {}
};

// The scene's preset player: a component the game finds by type and asks for a preset. It hands
// every request to the platform's haptics, fire-and-forget.
class HapticPresetPlayer : public Component {
 public:
  void playPreset(const HapticRequest& request);
};

}  // namespace engine
