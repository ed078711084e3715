#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Random.h"
#include "engine/render/ParticleSettings.h"

namespace engine {

// One live particle as the renderer sees it. Position and velocity are in simulation space
// (see ParticleSimulation::simulationToWorld()).
struct Particle {
  glm::vec3 position{0.0F};
  glm::vec3 velocity{0.0F};
  glm::vec4 color{1.0F};
  float size = 0.0F;
  float age = 0.0F;
  float lifetime = 0.0F;
  // Counts the effect's particles from its first; the same from the same seed, and what a
  // renderer keys a per-particle choice on (which share of them to draw).
  std::uint32_t id = 0;
};

// The recent past positions of one particle, newest first, in simulation space. A view into the
// simulation's storage: valid until the next step() or clear().
class ParticleTrail {
 public:
  ParticleTrail() = default;
  ParticleTrail(const glm::vec3* ring, std::size_t capacity, std::size_t head, std::size_t count)
      : ring_(ring), capacity_(capacity), head_(head), count_(count) {}

  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  // 0 is the position one step ago, size() - 1 the oldest kept.
  glm::vec3 operator[](std::size_t index) const {
    return ring_[(head_ + capacity_ - 1 - index) % capacity_];
  }

 private:
  const glm::vec3* ring_ = nullptr;
  std::size_t capacity_ = 0;
  std::size_t head_ = 0;
  std::size_t count_ = 0;
};

// The simulation behind a particle effect: emission timing, the particles' motion and their
// look over life. It owns its random source, so visuals never disturb the game's random
// sequence, and the same seed with the same steps reproduces every particle bit for bit.
// All storage is allocated at construction; stepping never allocates.
//
// Motion uses semi-implicit Euler per step of length h:
//   v' = (v + gravity * h) * e^(-drag * h),   x' = x + v' * h.
// A particle born part-way through a step (emission is spread over the step's time, and a moving
// emitter's position is interpolated across it) takes one such step for the rest of that step.
class ParticleSimulation {
 public:
  ParticleSimulation(const ParticleSettings& settings, std::uint64_t seed);

  const ParticleSettings& settings() const { return settings_; }

  // Starts emitting from the beginning of the effect (its delay included). Live particles stay.
  // A new simulation is idle until played.
  void play();
  // Ends emission; live particles finish their lives.
  void stop();
  // Removes every live particle at once; emission carries on as it was.
  void clear();

  // Advances by dt seconds with the emitter at `emitterToWorld` at the end of the step.
  void step(float dt, const glm::mat4& emitterToWorld);
  // While `calm` (for a player whom flashing harms), glitter and crackle strobe with only this
  // share of their strength, from the next look at the particles on; their motion is the same.
  static constexpr float kCalmStrobe = 0.2F;
  void setCalm(bool calm) {
    if (calm != calm_) looksStale_ = true;
    calm_ = calm;
  }

  // While not `moving` (nothing draws the particles), steps only age them: births, deaths and
  // the random draws behind them are those of a moving simulation, so isAlive() and
  // aliveCount() are the same step for step, but positions, velocities and trails stand still.
  // Chosen before the first step.
  void setMoving(bool moving) { moving_ = moving; }

  bool isEmitting() const { return emitting_; }
  bool isAlive() const { return emitting_ || alive_ > 0; }
  std::size_t aliveCount() const { return alive_; }
  std::size_t capacity() const { return particles_.size(); }

  // The live particles with their size and colour for their age. The look is worked out here,
  // for the step's last state, and not in every step: only a renderer (or a test) asks for it,
  // so a run without a window never pays for it.
  std::span<const Particle> particles() const {
    if (looksStale_) refreshLooks();
    return {particles_.data(), alive_};
  }
  ParticleTrail trail(std::size_t index) const;

  // Maps particle positions to the world: the emitter's last matrix in local space, identity
  // in world space.
  glm::mat4 simulationToWorld() const;
  // Where the emitter stood at the end of the last step.
  const glm::mat4& emitterToWorld() const { return emitterToWorld_; }

 private:
  struct Bookkeeping {
    float startSize = 0.0F;
    std::uint32_t trailSlot = 0;  // which block of trail storage belongs to this particle
    std::uint32_t trailHead = 0;
    std::uint32_t trailCount = 0;
  };

  // What every particle of one step shares.
  struct StepFrame {
    float dt = 0.0F;
    glm::mat4 emitterToWorld{1.0F};
    glm::vec3 previousOrigin{0.0F};
    glm::vec3 origin{0.0F};
    glm::vec3 emitterVelocity{0.0F};
    glm::vec3 gravity{0.0F};  // in simulation space
  };

  void age(float dt);
  void advanceEmission(const StepFrame& frame);
  void emitSpan(const StepFrame& frame, double from, double to, bool closedEnd, double stepOffset);
  void spawn(const StepFrame& frame, float bornAt);
  void integrate(std::size_t index, glm::vec3 gravity, float h, float dragFactor);
  void pushTrail(std::size_t index);
  void removeAt(std::size_t index);
  void refreshLooks() const;

  ParticleSettings settings_;
  double duration_ = 0.0;
  bool looping_ = false;
  Random random_;

  // Mutable for the look over life, which particles() brings up to date on demand.
  mutable std::vector<Particle> particles_;
  mutable bool looksStale_ = false;
  std::vector<Bookkeeping> bookkeeping_;
  std::vector<glm::vec3> trailPoints_;
  std::size_t trailLength_ = 0;
  std::size_t alive_ = 0;
  std::uint32_t born_ = 0;

  bool emitting_ = false;
  double delayLeft_ = 0.0;
  double loopTime_ = 0.0;
  double pending_ = 0.0;  // fractional particles owed by the emission rate

  bool calm_ = false;
  bool moving_ = true;
  bool hasEmitterMatrix_ = false;
  glm::mat4 emitterToWorld_{1.0F};
};

}  // namespace engine
