/*
 * Scales the turn by frame time: a 0.02-second frame turns -2 degrees.
 */
#include "game/play/Rotator.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

namespace game {

void Rotator::update() {
  const auto dt = static_cast<float>(engine().time().deltaTime());
  transform().rotate({0, kDegreesPerSecond * dt, 0});
}

}  // namespace game
