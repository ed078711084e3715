#include "game/economy/CoinMover.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/MathUtil.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/flow/CountUp.h"
#include "game/flow/PreferenceKeys.h"

namespace game {

void CoinMover::fixedUpdate() {
  if (leaving()) return;
  const auto step = static_cast<float>(engine().time().deltaTime());
  const glm::vec3 here = transform().position();
  // The flight is flat on the canvas plane; landing within reach is exact, so the next step
  // finds the coin where it was.
  transform().setPosition(engine::moveTowards(
      glm::vec3(here.x, here.y, 0), glm::vec3(TargetPos.x, TargetPos.y, 0), kFlightSpeed * step));
  CheckSpeed();
}

void CoinMover::CheckSpeed() {
  const auto step = static_cast<float>(engine().time().deltaTime());
  const glm::vec3 now = transform().position();
  Speed = glm::distance(PreviousFramePosition, now) / step;
  PreviousFramePosition = now;
  if (Speed != 0) return;

  engine::PreferenceStore& prefs = engine().prefs();
  CountUp(prefs, keys::Coins, IncreaseVal);
  engine().destroy(object());
}

bool CoinMover::leaving() const {
  for (const engine::Transform* at = &transform(); at != nullptr; at = at->parent()) {
    if (at->object().isDestroyRequested()) return true;
  }
  return false;
}

}  // namespace game
