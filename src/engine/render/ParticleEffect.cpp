#include "engine/render/ParticleEffect.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace engine {

void ParticleEffect::awake() {
  if (playOnAwake) play();
}

ParticleSimulation& ParticleEffect::ensureSimulation() {
  if (!simulation_) {
    // The object id spreads the seeds of effects built from one template.
    const std::uint64_t effectiveSeed =
        seed != 0 ? seed : object().id() * 0x9E3779B97F4A7C15ULL + 0x632BE59BD9B4E019ULL;
    simulation_ = std::make_unique<ParticleSimulation>(settings, effectiveSeed);
    simulation_->setMoving(engine().drawn());
  }
  return *simulation_;
}

void ParticleEffect::play() {
  ensureSimulation().play();
}

void ParticleEffect::stop() {
  if (simulation_) simulation_->stop();
}

void ParticleEffect::onDestroy() {
  // An effect on a hidden object was not being drawn: its particles go with it.
  if (simulation_ && enabled() && object().activeInHierarchy()) {
    engine().particleRemnants().adopt(std::move(simulation_));
  }
}

void ParticleEffect::advance(float deltaSeconds) {
  if (simulation_ && simulation_->isAlive()) {
    simulation_->setCalm(engine().comfort().calmFlashes);
    simulation_->step(deltaSeconds, transform().localToWorld());
  }
}

}  // namespace engine
