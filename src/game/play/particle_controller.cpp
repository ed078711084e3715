#include "game/play/particle_controller.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/MathUtil.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleEffect.h"

namespace game {

void particle_controller::start() {
  amount = static_cast<std::int32_t>(targets.size());
  const auto count = static_cast<std::size_t>(amount);
  played.assign(count, 0);
  arrayOfExplos.assign(count, {});
  arrayOfTracers.assign(count, {});
  arrayOfTarget.assign(count, glm::vec3(0));
  if (startpos) startingPosition = startpos->transform().position();
  GenerTargets();
}

void particle_controller::GenerTargets() {
  engine::Random& random = engine().random();
  for (std::size_t j = 0; j < arrayOfTarget.size(); ++j) {
    glm::vec3 point = targets[j] ? targets[j]->transform().position() : arrayOfTarget[j];
    // One draw per axis, x then y then z, so a seed replays the same sky.
    const int dx = random.range(-rangeOfRandom, rangeOfRandom);
    const int dy = random.range(-rangeOfRandom, rangeOfRandom);
    const int dz = random.range(-rangeOfRandom, rangeOfRandom);
    point += glm::vec3(static_cast<float>(dx), static_cast<float>(dy), static_cast<float>(dz));
    arrayOfTarget[j] = point;
  }
}

void particle_controller::update() {
  if (amount < 1 || !startpos || !preftracer || PrefOfExpl.empty()) return;
  const auto dt = static_cast<float>(engine().time().deltaTime());
  const auto count = static_cast<std::size_t>(amount);

  // The volley's first tracer gone (or never made) means the sky is clear: launch a new volley.
  if (!arrayOfTracers[0]) {
    const glm::vec3 launchPosition = startpos->transform().position();
    const glm::quat launchRotation = startpos->transform().rotation();
    for (std::size_t j = 0; j < count; ++j) {
      engine::SceneObject& launched = engine().instantiate(preftracer);
      launched.transform().setPosition(launchPosition);
      launched.transform().setRotation(launchRotation);
      arrayOfTracers[j] = launched;
      played[j] = 1;
    }
  }

  for (std::size_t j = 0; j < count; ++j) {
    engine::SceneObject* tracerObject = arrayOfTracers[j].get();
    if (tracerObject == nullptr) continue;
    engine::Transform& flying = tracerObject->transform();
    const glm::vec3 goal = arrayOfTarget[j];
    if (flying.position().y < goal.y) {
      flying.setRotation(engine::lookRotation(goal - flying.position()));
      // One progress for the whole volley, advanced once per climbing tracer: the more tracers,
      // the sooner they all arrive.
      timeLerped += dt * speed;
      const float progress = std::clamp(timeLerped / timeToLerp, 0.0F, 1.0F);
      flying.setPosition(startingPosition + (goal - startingPosition) * progress);
      continue;
    }
    if (auto* effect = tracerObject->getComponentInChildren<engine::ParticleEffect>()) {
      effect->stop();
    }
    if (played[j] == 1) {
      const glm::quat burstRotation =
          targets[0] ? targets[0]->transform().rotation() : glm::quat(1, 0, 0, 0);
      engine::SceneObject& burst =
          engine().instantiate(PrefOfExpl[static_cast<std::size_t>(currentexp)]);
      burst.transform().setPosition(goal);
      burst.transform().setRotation(burstRotation);
      arrayOfExplos[j] = burst;
      played[j] = 0;
    }
  }

  // The pause is counted from the last tracer's burst, whether or not the others have burst.
  if (played[count - 1] == 1) return;
  timer += dt;
  if (timer < kVolleyPause) return;

  startingPosition = startpos->transform().position();
  for (std::size_t j = 0; j < count; ++j) {
    played[j] = 1;
    if (engine::SceneObject* burst = arrayOfExplos[j].get()) engine().destroy(*burst);
    if (engine::SceneObject* spent = arrayOfTracers[j].get()) engine().destroy(*spent);
  }
  timeLerped = 0;
  timeToLerp = 2;
  timer = 0;
  GenerTargets();
  currentexp = (currentexp + 1) % static_cast<std::int32_t>(PrefOfExpl.size());
}

}  // namespace game
