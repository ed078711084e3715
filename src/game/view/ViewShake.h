#pragma once

#include "engine/core/Component.h"
#include "engine/core/Digest.h"

namespace engine {
class Camera;
}

namespace game {

// On the main camera: a short push toward the square when a cracker goes off and a small shake
// on each bang, drawn as the camera's view offset, so the rigs the view controllers and the
// lighter read never move. Sizes are for the near view and grow with the rig's scale.
class ViewShake : public engine::Component {
 public:
  static constexpr float kPushSeconds = 0.45F;
  static constexpr float kShakeSeconds = 0.35F;

  void Push(float metres);
  void Shake(float metres);

  float push() const { return push_; }
  float shake() const { return shake_; }

 protected:
  void update() override;

 private:
  engine::Camera* camera_ = nullptr;
  float push_ = 0;   // metres toward the view at its peak
  float shake_ = 0;  // metres of sway at its peak
  float pushAge_ = kPushSeconds;
  float shakeAge_ = kShakeSeconds;

 public:
  // What a replay compares besides the transform.
  void digest(engine::Digest& out) const override {
    out.add("push", push_);
    out.add("shake", shake_);
    out.add("pushAge", pushAge_);
    out.add("shakeAge", shakeAge_);
  }
};

}  // namespace game
