/*
 * Maps each haptic preset to low- and high-frequency strengths and a duration in milliseconds,
 * which RumbleHaptics passes on to the controllers.
 */
#include "platform/haptics/RumblePattern.h"

namespace platform {

RumblePattern rumblePattern(engine::HapticPreset preset) {
  switch (preset) {
    case engine::HapticPreset::Selection:
      return {.lowFrequency = 0, .highFrequency = 0x3000, .durationMs = 25};
    case engine::HapticPreset::LightImpact:
      return {.lowFrequency = 0x4000, .highFrequency = 0x2800, .durationMs = 60};
    case engine::HapticPreset::MediumImpact:
      return {.lowFrequency = 0x9000, .highFrequency = 0x5000, .durationMs = 110};
    case engine::HapticPreset::RigidImpact:
      return {.lowFrequency = 0x1800, .highFrequency = 0xE000, .durationMs = 45};
  }
  // Reached only by a value outside the cases above; without a default label, compilers can warn
  // about an unhandled preset.
  return {};
}

}  // namespace platform
