#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Digest.h"

namespace game {

// Spins its object about its local z axis once lit: the speed climbs by IncreaseSpeed per
// frame to a cap, and once finished falls to zero. Per frame, not scaled by the frame time.
class MultiFlower : public engine::Component {
 public:
  static constexpr float kMaxSpeed = 55;
  static constexpr float kSlowDownPerFrame = 0.035F;

  float speed = 0;
  std::int32_t stringCount = 0;
  float IncreaseSpeed = 0;
  bool isFinished = false;
  bool canRotate = false;

 protected:
  void start() override;
  void update() override;

 public:
  // What a replay compares besides the transform.
  void digest(engine::Digest& out) const override {
    out.add("speed", speed);
    out.add("IncreaseSpeed", IncreaseSpeed);
    out.add("isFinished", isFinished);
    out.add("canRotate", canRotate);
  }
};

}  // namespace game
