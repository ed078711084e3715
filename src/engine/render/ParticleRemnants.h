#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/render/ParticleSimulation.h"

namespace engine {

// The particles of effects whose objects are gone. Smoke that outlives its cracker should drift
// and fade as it would have, not vanish with the object: a destroyed effect's simulation stops
// emitting and lands here, keeps stepping from its emitter's last place until its last particle
// has lived out its life, and is then dropped. Scene loads leave it alone, like any particle
// already in the air.
class ParticleRemnants {
 public:
  void adopt(std::unique_ptr<ParticleSimulation> simulation);
  // Frame function only.
  // `calm`: as ParticleSimulation::setCalm.
  void advance(float deltaSeconds, bool calm);

  std::size_t size() const { return simulations_.size(); }
  const ParticleSimulation& operator[](std::size_t index) const { return *simulations_[index]; }

 private:
  std::vector<std::unique_ptr<ParticleSimulation>> simulations_;
};

}  // namespace engine
