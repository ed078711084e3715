#include "game/play/MultiFlower.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

namespace game {

void MultiFlower::start() {
  speed = 1;
}

void MultiFlower::update() {
  if (!canRotate) return;
  // Per frame on purpose: the wheel spins faster on a faster frame rate. Only the game's time
  // scale slows it (the photo mode stops or slows time).
  const auto slowed = static_cast<float>(engine().time().frameTimeScale());
  if (isFinished) {
    speed = std::max(speed - kSlowDownPerFrame * slowed, 0.0F);
  } else {
    speed = std::min(speed + IncreaseSpeed * slowed, kMaxSpeed);
  }
  transform().rotate({0, 0, speed * slowed});
}

}  // namespace game
