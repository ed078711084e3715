#pragma once

#include <cstdint>

#include "engine/app/Haptics.h"

namespace platform {

// One rumble of a game controller: the strengths of its low- and high-frequency motors
// (0..0xFFFF) and how long they run.
struct RumblePattern {
  std::uint16_t lowFrequency = 0;
  std::uint16_t highFrequency = 0;
  std::uint32_t durationMs = 0;

  friend bool operator==(const RumblePattern&, const RumblePattern&) = default;
};

// The rumble that stands for a haptic preset on a controller: a selection is a short light tick
// on the small motor, the impacts grow from light to medium on both motors, and a rigid impact
// is a short sharp hit on the high-frequency motor.
RumblePattern rumblePattern(engine::HapticPreset preset);

}  // namespace platform
