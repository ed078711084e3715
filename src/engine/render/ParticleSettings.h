#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace engine {

// Where new particles appear and which way they fly, in the emitter's local frame. The emitter's
// "forward" for particles is local +Y (up): a flame, a fountain or a ground burst is placed with
// the identity rotation and sprays upwards; a rocket's exhaust is a cone turned to face its tail.
enum class EmitterShape {
  Point,   // at the origin, flying in any direction
  Sphere,  // anywhere inside `radius`, flying straight out from the centre
  Cone,    // on a disc of `radius` in the local XZ plane, flying within `coneAngle` of +Y
  Ring,    // on the circle of `radius` in the local XZ plane, flying straight out along it
};

// World: particles stay where they were born when the emitter moves (smoke, rocket trails).
// Local: particles ride along with the emitter (a lighter's flame, a spinning wheel's halo).
enum class SimulationSpace { World, Local };

struct ParticleBurst {
  float time = 0.0F;  // seconds into each loop, within [0, duration]
  int count = 0;
};

// Everything an effect needs to describe its look. Plain data, so effects can be written as
// constants in the game's content code.
struct ParticleSettings {
  // Emission timing. A looping effect repeats its `duration` until stopped; a one-shot stops
  // emitting after it (a duration of 0 suits a single burst). The delay is waited once per play.
  float duration = 1.0F;
  bool looping = true;
  float startDelay = 0.0F;
  float emissionRate = 10.0F;  // particles per second
  std::vector<ParticleBurst> bursts;

  // Per-particle starting values, each drawn uniformly between min and max.
  float lifetimeMin = 1.0F;
  float lifetimeMax = 1.0F;
  float startSpeedMin = 1.0F;
  float startSpeedMax = 1.0F;
  float startSizeMin = 0.1F;
  float startSizeMax = 0.1F;

  // Over a particle's life its size goes from start size * sizeStart to start size * sizeEnd,
  // and its colour from colorStart to colorEnd (RGBA, so alpha can fade it out).
  float sizeStart = 1.0F;
  float sizeEnd = 1.0F;
  glm::vec4 colorStart{1.0F, 1.0F, 1.0F, 1.0F};
  glm::vec4 colorEnd{1.0F, 1.0F, 1.0F, 0.0F};
  // A third colour, passed at `colorMidAt` of the life (0 or 1: none), so that a star can burn
  // white-hot, take its colour and cool to an ember.
  glm::vec4 colorMid{1.0F, 1.0F, 1.0F, 1.0F};
  float colorMidAt = 0.0F;

  // Glitter: the brightness strobes `twinkleRate` times a second, each flash lit or dark at
  // random per particle; `twinkle` is the share of the light that strobes (0: steady).
  float twinkle = 0.0F;
  float twinkleRate = 16.0F;
  // Crackle: over the last `crackle` share of its life a particle pops in white flashes.
  float crackle = 0.0F;
  // A moment's fireball that lights up everything at once (a bang's flash): left out of the
  // picture while flashes are calmed (ViewComfort).
  bool flash = false;

  // Forces. Gravity is in world units/s² and always points the same way in the world, whatever
  // the emitter's rotation or simulation space. Drag removes this fraction of the velocity per
  // second, compounded continuously (velocity * e^(-drag * t)), so it does not depend on the
  // frame rate.
  glm::vec3 gravity{0.0F, 0.0F, 0.0F};
  float drag = 0.0F;

  EmitterShape shape = EmitterShape::Point;
  float radius = 0.0F;      // Sphere, Cone and Ring, in emitter units
  float coneAngle = 25.0F;  // Cone: half-angle from +Y in degrees; 180 covers every direction

  SimulationSpace space = SimulationSpace::World;

  // Fixed pool size: emission beyond it is dropped, never allocated.
  int maxParticles = 100;

  // Past positions kept per particle for the renderer's ribbon (0 = no trail). One point is
  // recorded per simulation step.
  int trailLength = 0;

  // Share of the emitter's own velocity given to each new particle (world space only: in local
  // space the particles already move with the emitter).
  float inheritVelocity = 0.0F;
};

}  // namespace engine
