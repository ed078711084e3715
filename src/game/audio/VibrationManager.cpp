#include "game/audio/VibrationManager.h"

#include "engine/core/Engine.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/flow/PreferenceKeys.h"

namespace game {

void VibrationManager::FirstLite() {
  play(engine::HapticPreset::Selection);
}

void VibrationManager::SecondLite() {
  play(engine::HapticPreset::RigidImpact);
}

void VibrationManager::ThirdLite() {
  play(engine::HapticPreset::LightImpact);
}

void VibrationManager::FourthLite() {
  play(engine::HapticPreset::MediumImpact);
}

void VibrationManager::start() {
  vibro = engine().find<engine::HapticPresetPlayer>();
}

void VibrationManager::play(engine::HapticPreset preset) {
  // Only exactly 1 means "on": the settings toggle leaves any other value alone, and such a
  // value must not buzz the player.
  if (engine().prefs().getInt(keys::HapticPref) != 1) return;
  // A request before the first frame, or after the player's scene was replaced, looks it up
  // again rather than being lost.
  if (!vibro) vibro = engine().find<engine::HapticPresetPlayer>();
  if (!vibro) return;
  vibro->playPreset({.preset = preset,
                     .fallBackToVibration = false,
                     .rumbleControllers = true,
                     .controllerId = -1});
}

}  // namespace game
