#pragma once

#include <cstddef>

#include "engine/core/Engine.h"
#include "engine/render/ParticleEffect.h"

namespace engine {

// Every simulation the picture shows this frame: those of the active, enabled effects, then the
// remnants of destroyed ones. Simulations without a live particle are skipped.
template <class Visit>
void forEachShownParticleSimulation(const Engine& engine, Visit&& visit) {
  for (const Component* component : engine.world().componentsOf<ParticleEffect>()) {
    if (!component->isActiveAndEnabled()) continue;
    const ParticleSimulation* simulation =
        static_cast<const ParticleEffect*>(component)->simulation();
    if (simulation != nullptr && simulation->aliveCount() > 0) visit(*simulation);
  }
  const ParticleRemnants& remnants = engine.particleRemnants();
  for (std::size_t i = 0; i < remnants.size(); ++i) {
    if (remnants[i].aliveCount() > 0) visit(remnants[i]);
  }
}

}  // namespace engine
