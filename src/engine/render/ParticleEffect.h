#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Digest.h"
#include "engine/render/ParticleSettings.h"
#include "engine/render/ParticleSimulation.h"

namespace engine {

// A particle effect on an object: play, stop (no new particles; live ones finish their lives)
// and is-playing. Destroying the object stops the effect the same way: what it had emitted
// while shown lives on in the engine's particle remnants. It simulates from its own seed, never
// from the game's random source, so the look of a burst cannot change how a level plays.
class ParticleEffect : public Component {
 public:
  ParticleSettings settings;
  bool playOnAwake = false;
  std::uint64_t seed = 0;  // 0: derived from the object, so every effect differs but replays

  void play();
  void stop();
  // Emitting, or still showing particles.
  bool isPlaying() const { return simulation_ != nullptr && simulation_->isAlive(); }
  bool isEmitting() const { return simulation_ != nullptr && simulation_->isEmitting(); }
  // Empty until the effect first plays.
  const ParticleSimulation* simulation() const { return simulation_.get(); }

  // Frame function only.
  void advance(float deltaSeconds);

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  ParticleSimulation& ensureSimulation();

  std::unique_ptr<ParticleSimulation> simulation_;

 public:
  // What a replay compares besides the transform.
  void digest(Digest& out) const override {
    out.add("playing", isPlaying());
    out.add("emitting", isEmitting());
  }
};

}  // namespace engine
