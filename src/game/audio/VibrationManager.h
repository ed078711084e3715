#pragma once

#include "engine/app/Haptics.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

// Turns the game's four haptic requests into device presets, while "HapticPref" is exactly 1.
class VibrationManager : public engine::Component {
 public:
  void FirstLite();   // selection
  void SecondLite();  // rigid impact
  void ThirdLite();   // light impact
  void FourthLite();  // medium impact

 protected:
  void start() override;

 private:
  void play(engine::HapticPreset preset);

  engine::Ref<engine::HapticPresetPlayer> vibro;
};

}  // namespace game
