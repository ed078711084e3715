/*
 * Owns handed-over simulations, stops their emission and steps them until they die.
 */
#include "engine/render/ParticleRemnants.h"

#include <algorithm>
#include <utility>

namespace engine {

void ParticleRemnants::adopt(std::unique_ptr<ParticleSimulation> simulation) {
  if (!simulation) return;
  simulation->stop();
  // Checked after stopping: without live particles nothing is left to show.
  if (simulation->aliveCount() == 0) return;
  simulations_.push_back(std::move(simulation));
}

void ParticleRemnants::advance(float deltaSeconds, bool calm) {
  if (simulations_.empty()) return;
  for (const auto& simulation : simulations_) {
    simulation->setCalm(calm);
    simulation->step(deltaSeconds, simulation->emitterToWorld());
  }
  // Runs after stepping, so a simulation that ends this frame is dropped this frame.
  std::erase_if(simulations_, [](const auto& simulation) { return !simulation->isAlive(); });
}

}  // namespace engine
