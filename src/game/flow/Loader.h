#pragma once

#include "engine/core/Component.h"
#include "engine/core/Digest.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace game {

// The loading screen's progress bar: it fills in irregular steps, never faster than half its
// length a second and never ahead of the engine's preparation (the sounds, pictures and shaders
// the game scene needs), which it works through a slice a frame; once full it loads the game
// scene (build index 1). It also asks, once, that the screen never sleeps and that frames come
// at 60 a second.
class Loader : public engine::Component {
 public:
  static constexpr int kGameSceneBuildIndex = 1;
  static constexpr int kFrameRate = 60;
  // The most the bar fills in a second.
  static constexpr float kFillSpeed = 0.5F;
  // Preparation slices a frame, unless the app gives the preparation a time budget instead.
  static constexpr int kSlicesPerFrame = 1;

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

 public:
  // What a replay compares besides the transform.
  void digest(engine::Digest& out) const override {
    out.add("incrFloat", incrFloat);
    out.add("loopOnce", loopOnce);
  }
};

}  // namespace game
