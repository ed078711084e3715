#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace game {

// The loading screen's progress bar: it fills in irregular steps, as if work were being done,
// never faster than half its length a second, and once full loads the game scene (build index
// 1). It also asks, once, that the screen never sleeps and that frames come at 60 a second.
class Loader : public engine::Component {
 public:
  static constexpr int kGameSceneBuildIndex = 1;
  static constexpr int kFrameRate = 60;
  // The most the bar fills in a second.
  static constexpr float kFillSpeed = 0.5F;

 protected:
  void awake() override;
  void start() override;
  void update() override;

 private:
  void increaser();
  void sceneLoad();

  engine::Ref<engine::Image> fillImg;
  float incrFloat = 0;  // where the bar is heading; grows past 1, which the image clamps
  bool loopOnce = false;
};

}  // namespace game
