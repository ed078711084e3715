#include "game/play/MultiFlower.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace game {

void MultiFlower::start() {
  speed = 1;
}

void MultiFlower::update() {
  if (!canRotate) return;
  // Per frame on purpose: the wheel spins faster on a faster frame rate.
  if (isFinished) {
    speed = std::max(speed - kSlowDownPerFrame, 0.0F);
  } else {
    speed = std::min(speed + IncreaseSpeed, kMaxSpeed);
  }
  transform().rotate({0, 0, speed});
}

}  // namespace game
