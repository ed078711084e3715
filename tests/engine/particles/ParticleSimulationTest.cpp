/*
 * Drives a particle simulation directly, without an engine around it. A test fills the settings,
 * builds a simulation with a seed, calls play(), which it needs before it emits, and then advances
 * it with step(), passing a time step and the emitter's matrix. Results are read back from the
 * live particles, their trails and the alive and emitting flags. Several tests advance two
 * simulations with the same seed and the same emitter path, so that any difference comes from the
 * one switch under test. Expected counts depend on the exact number and length of the steps.
 */
#include "engine/render/ParticleSimulation.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {
namespace {

const glm::mat4 kIdentity{1.0F};

// Long-lived particles and no rate, so counts show exactly what emission produced.
ParticleSettings quietSettings() {
  // Equal lifetime bounds of 100 s outlast the few seconds that tests run, so nothing dies unless
  // a test shortens them. The pool of 1000 likewise stays above the counts expected by tests that
  // keep it.
  ParticleSettings settings;
  settings.emissionRate = 0.0F;
  settings.lifetimeMin = 100.0F;
  settings.lifetimeMax = 100.0F;
  settings.maxParticles = 1000;
  return settings;
}

// Holds the emitter still for the whole call and continues from the simulation's present state, so
// successive calls add up.
void run(ParticleSimulation& simulation, int steps, float dt,
         const glm::mat4& emitter = kIdentity) {
  for (int i = 0; i < steps; ++i) {
    simulation.step(dt, emitter);
  }
}

// Every feature that draws random numbers or depends on the emitter's path.
ParticleSettings busySettings(EmitterShape shape) {
  // Lifetime, speed and size have different lower and upper bounds, so each is drawn per particle
  // and a changed seed can show in all three.
  ParticleSettings settings;
  settings.emissionRate = 45.0F;
  settings.bursts = {{0.1F, 12}, {0.6F, 7}};
  settings.lifetimeMin = 0.2F;
  settings.lifetimeMax = 0.9F;
  settings.startSpeedMin = 1.0F;
  settings.startSpeedMax = 4.0F;
  settings.startSizeMin = 0.05F;
  settings.startSizeMax = 0.2F;
  settings.sizeEnd = 0.3F;
  settings.gravity = {0.0F, -9.81F, 0.0F};
  settings.drag = 0.7F;
  settings.shape = shape;
  settings.radius = 0.4F;
  settings.coneAngle = 35.0F;
  settings.trailLength = 5;
  settings.inheritVelocity = 0.5F;
  settings.colorMidAt = 0.4F;
  settings.colorMid = {0.2F, 0.9F, 0.4F, 0.8F};
  settings.twinkle = 0.5F;
  settings.crackle = 0.3F;
  settings.maxParticles = 64;
  return settings;
}

// The pose depends only on the step index, not on the time step, so two runs given the same
// indices follow the same path. Step 10 gives t = 1: moved to about (1.68, 1, 0) and turned by one
// radian about a tilted axis.
glm::mat4 wanderingEmitter(int step) {
  const float t = static_cast<float>(step) * 0.1F;
  const glm::mat4 moved = glm::translate(kIdentity, {std::sin(t) * 2.0F, t, 0.0F});
  return glm::rotate(moved, t, glm::vec3(0.3F, 1.0F, 0.2F));
}

// Flattens the state into plain floats, so that two runs can be compared as raw memory. Particles
// are taken in pool order and trails vary in length, so a different order, count or trail size
// shows up as well.
std::vector<float> snapshot(const ParticleSimulation& simulation) {
  std::vector<float> values;
  for (std::size_t i = 0; i < simulation.aliveCount(); ++i) {
    const Particle& p = simulation.particles()[i];
    for (int c = 0; c < 3; ++c) {
      values.push_back(p.position[c]);
      values.push_back(p.velocity[c]);
    }
    values.insert(values.end(), {p.color.r, p.color.a, p.size, p.age, p.lifetime});
    const ParticleTrail trail = simulation.trail(i);
    for (std::size_t k = 0; k < trail.size(); ++k) {
      values.insert(values.end(), {trail[k].x, trail[k].y, trail[k].z});
    }
  }
  return values;
}

std::vector<float> runBusy(EmitterShape shape, std::uint64_t seed) {
  ParticleSimulation simulation(busySettings(shape), seed);
  simulation.play();
  // These 90 steps cover 1.5 s, past both bursts and the longest lifetime of 0.9 s, so deaths and
  // reused slots are part of what gets compared.
  for (int i = 0; i < 90; ++i) {
    simulation.step(1.0F / 60.0F, wanderingEmitter(i));
  }
  return snapshot(simulation);
}

TEST(ParticleSimulationDeterminism, SameSeedRepeatsBitForBitAndOtherSeedDiffers) {
  for (EmitterShape shape :
       {EmitterShape::Point, EmitterShape::Sphere, EmitterShape::Cone, EmitterShape::Ring}) {
    SCOPED_TRACE(static_cast<int>(shape));
    const std::vector<float> first = runBusy(shape, 42);
    const std::vector<float> again = runBusy(shape, 42);
    const std::vector<float> other = runBusy(shape, 43);
    // Two empty runs would compare equal and prove nothing.
    ASSERT_FALSE(first.empty());
    // The sizes must match before memcmp, which reads first.size() floats from both buffers.
    ASSERT_EQ(first.size(), again.size());
    // A byte comparison is stricter than comparing values: it allows no tolerance and tells 0.0
    // from -0.0.
    EXPECT_EQ(0, std::memcmp(first.data(), again.data(), first.size() * sizeof(float)));
    EXPECT_NE(first, other);
  }
}

// What a run without a picture can see of an effect: whether it plays, how many particles live,
// and each one's number and age.
struct Lives {
  bool alive;
  bool emitting;
  std::vector<std::uint32_t> ids;
  std::vector<float> ages;
  std::vector<float> lifetimes;
  // Compares member by member and element by element with no tolerance, so ages must agree exactly
  // and particles must sit in the same pool order.
  bool operator==(const Lives&) const = default;
};

// Leaves out position, velocity, color and size, because a simulation that does not move its
// particles is not expected to match there.
Lives lives(const ParticleSimulation& simulation) {
  Lives seen{simulation.isAlive(), simulation.isEmitting(), {}, {}, {}};
  for (const Particle& p : simulation.particles()) {
    seen.ids.push_back(p.id);
    seen.ages.push_back(p.age);
    seen.lifetimes.push_back(p.lifetime);
  }
  return seen;
}

// Headless, nothing draws the particles: they stand still, but are born, age and die exactly as
// drawn ones, in whatever space, shape and step length, through a stop and after it.
TEST(ParticleSimulationDeterminism, ParticlesThatDoNotMoveLiveAndDieAsMovingOnes) {
  struct Case {
    EmitterShape shape;
    SimulationSpace space;
    bool looping;
    float dt;
  };
  // Looping effects are still emitting when the stop arrives at step 70. The one-shot ones have
  // already run out by then: at 1/60 s per step, delay plus duration is 0.85 s, or 51 steps. That
  // way stop() is tried on both states.
  const Case cases[] = {
      {EmitterShape::Point, SimulationSpace::World, true, 1.0F / 60.0F},
      {EmitterShape::Sphere, SimulationSpace::Local, true, 1.0F / 30.0F},
      {EmitterShape::Cone, SimulationSpace::World, false, 1.0F / 60.0F},
      {EmitterShape::Ring, SimulationSpace::Local, false, 0.05F},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.shape));
    ParticleSettings settings = busySettings(c.shape);
    settings.space = c.space;
    settings.looping = c.looping;
    settings.duration = 0.8F;
    settings.startDelay = 0.05F;
    ParticleSimulation moving(settings, 9);
    ParticleSimulation still(settings, 9);
    // Set before play(), so that no particle is ever born into a moving state.
    still.setMoving(false);
    moving.play();
    still.play();
    bool diedOut = false;
    for (int i = 0; i < 150; ++i) {
      // The 80 steps from here on last at least 1.33 s, longer than the 0.9 s a particle can live,
      // so both simulations must be empty before the loop ends.
      if (i == 70) {
        moving.stop();
        still.stop();
      }
      moving.step(c.dt, wanderingEmitter(i));
      still.step(c.dt, wanderingEmitter(i));
      // Checked after each step rather than once at the end, so a failure names the first step at
      // which the two part.
      ASSERT_TRUE(lives(moving) == lives(still)) << "step " << i;
      diedOut = diedOut || (i > 70 && !moving.isAlive());
    }
    EXPECT_TRUE(diedOut) << "the stop let every particle finish its life";
  }
}

TEST(ParticleSimulationEmission, RateAccumulatesFractionsAcrossSteps) {
  struct Case {
    float rate;
    int stepsPerSecond;
    int seconds;
    std::size_t expected;
  };
  // At 10 per second and 60 steps, each step is owed a sixth of a particle, and dropping fractions
  // would emit none. At 30 per second and 7 steps it is owed 4.29, and dropping them would give
  // 28. The counts are exact, so rounding must not lose the last particle either.
  const Case cases[] = {
      {10.0F, 60, 1, 10}, {2.5F, 60, 2, 5}, {0.5F, 60, 4, 2}, {30.0F, 7, 1, 30}, {10.0F, 50, 1, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rate << "/s at " << c.stepsPerSecond << " steps/s");
    ParticleSettings settings = quietSettings();
    settings.emissionRate = c.rate;
    // Longer than any run here, so no loop boundary falls within the counting.
    settings.duration = 100.0F;
    ParticleSimulation simulation(settings, 1);
    simulation.play();
    run(simulation, c.stepsPerSecond * c.seconds, 1.0F / static_cast<float>(c.stepsPerSecond));
    EXPECT_EQ(simulation.aliveCount(), c.expected);
  }
}

TEST(ParticleSimulationEmission, BurstsFireOncePerLoopAtTheirTime) {
  ParticleSettings settings = quietSettings();
  settings.duration = 1.0F;
  settings.bursts = {{0.25F, 5}, {0.75F, 3}};
  ParticleSimulation simulation(settings, 1);
  simulation.play();

  struct Checkpoint {
    int steps;  // of 0.05 s, counted from play()
    std::size_t expected;
  };
  // With steps of 0.05 s the bursts fall due around steps 5 and 15 and again every 20 steps: 25,
  // 35 and 45. Checkpoints avoid those steps themselves, so rounding of the summed time cannot
  // change a count. The totals grow by 5 and 3 in turn: 5, 8, 13, 16, 21.
  const Checkpoint checkpoints[] = {{4, 0},  {6, 5},   {14, 5},  {16, 8},
                                    {24, 8}, {26, 13}, {36, 16}, {50, 21}};
  int done = 0;
  for (const Checkpoint& checkpoint : checkpoints) {
    // Checkpoints count from play(), so only the steps since the previous one are run.
    run(simulation, checkpoint.steps - done, 0.05F);
    done = checkpoint.steps;
    EXPECT_EQ(simulation.aliveCount(), checkpoint.expected) << "after " << done << " steps";
  }
}

TEST(ParticleSimulationEmission, BurstAtTheStartOfAOneShotOfNoDuration) {
  ParticleSettings settings = quietSettings();
  // A loop of no length must still fire the burst at time zero, and fire it once: the 30 steps
  // that follow would reveal any repeat.
  settings.duration = 0.0F;
  settings.looping = false;
  settings.bursts = {{0.0F, 9}};
  ParticleSimulation simulation(settings, 1);
  simulation.play();
  run(simulation, 30, 0.05F);
  EXPECT_EQ(simulation.aliveCount(), 9U);
  EXPECT_FALSE(simulation.isEmitting());
}

TEST(ParticleSimulationEmission, PoolCapsEmissionAndReusesFreedSlots) {
  ParticleSettings settings = quietSettings();
  settings.maxParticles = 8;
  settings.lifetimeMin = 0.5F;
  settings.lifetimeMax = 0.5F;
  settings.duration = 1.0F;
  // The burst asks for 20 with room for 8. The surplus is dropped rather than queued, which the
  // count of zero after the first eight die confirms.
  settings.bursts = {{0.0F, 20}};
  ParticleSimulation simulation(settings, 1);
  simulation.play();
  // Taken before the first step and compared at the end: the particle storage must not be
  // reallocated while the pool fills, empties and fills again.
  const Particle* storage = simulation.particles().data();

  run(simulation, 5, 0.05F);
  EXPECT_EQ(simulation.aliveCount(), 8U);
  EXPECT_EQ(simulation.particles().size(), 8U);
  run(simulation, 10, 0.05F);  // the first burst has died
  EXPECT_EQ(simulation.aliveCount(), 0U);
  // This brings the total to 21 steps or 1.05 s, just past the start of the second loop at 1 s.
  run(simulation, 6, 0.05F);  // the second loop's burst refills the pool
  EXPECT_EQ(simulation.aliveCount(), 8U);
  EXPECT_EQ(simulation.capacity(), 8U);
  EXPECT_EQ(simulation.particles().data(), storage);
}

TEST(ParticleSimulationLifecycle, StopEndsEmissionAndLiveParticlesFinishTheirLives) {
  ParticleSettings settings = quietSettings();
  settings.emissionRate = 20.0F;
  settings.lifetimeMin = 0.5F;
  settings.lifetimeMax = 0.5F;
  ParticleSimulation simulation(settings, 1);
  EXPECT_FALSE(simulation.isAlive());  // idle until played
  simulation.play();
  run(simulation, 60, 1.0F / 60.0F);
  ASSERT_GT(simulation.aliveCount(), 0U);

  simulation.stop();
  EXPECT_FALSE(simulation.isEmitting());
  std::size_t previous = simulation.aliveCount();
  int steps = 0;
  // The step limit ends the loop if the simulation never dies; the checks after the loop then fail
  // instead of the test hanging.
  while (simulation.isAlive() && steps < 120) {
    // After stop(), being alive has to mean that particles remain, since no new ones can come.
    EXPECT_GT(simulation.aliveCount(), 0U);
    simulation.step(1.0F / 60.0F, kIdentity);
    ++steps;
    // A rising count would mean that something was still emitted after stop().
    EXPECT_LE(simulation.aliveCount(), previous);
    previous = simulation.aliveCount();
  }
  EXPECT_EQ(simulation.aliveCount(), 0U);
  EXPECT_FALSE(simulation.isAlive());
  // The youngest particle was born at the end of the last step before stop().
  EXPECT_NEAR(steps, 30, 1);
}

TEST(ParticleSimulationLifecycle, OneShotStopsEmittingAfterDelayAndDuration) {
  ParticleSettings settings = quietSettings();
  settings.looping = false;
  settings.startDelay = 0.5F;
  settings.duration = 1.0F;
  settings.emissionRate = 10.0F;
  ParticleSimulation simulation(settings, 1);
  simulation.play();

  // The delay lasts 10 steps and the emission 20, so it ends around step 30. The checks at 9, 29
  // and 31 steps sit one step clear of each boundary, where rounding cannot decide them.
  run(simulation, 9, 0.05F);
  EXPECT_TRUE(simulation.isEmitting());
  EXPECT_EQ(simulation.aliveCount(), 0U);  // still waiting out the delay
  run(simulation, 20, 0.05F);
  EXPECT_TRUE(simulation.isEmitting());
  run(simulation, 2, 0.05F);
  EXPECT_FALSE(simulation.isEmitting());
  EXPECT_EQ(simulation.aliveCount(), 10U);
  run(simulation, 40, 0.05F);
  EXPECT_EQ(simulation.aliveCount(), 10U);
  // The effect counts as alive while particles remain, even though it no longer emits.
  EXPECT_TRUE(simulation.isAlive());

  simulation.play();  // a replay starts over and keeps what is alive
  // The replay waits out the delay again and then emits its own 10, on top of the 10 still living.
  run(simulation, 31, 0.05F);
  EXPECT_EQ(simulation.aliveCount(), 20U);
}

// Semi-implicit Euler from rest: after n steps of h the velocity is g n h and the position is
// g h² (1 + 2 + ... + n) = g h² n (n + 1) / 2, slightly past the exact g t² / 2.
TEST(ParticleSimulationMotion, GravityFollowsSemiImplicitEuler) {
  struct Case {
    SimulationSpace space;
    glm::mat4 emitter;
    int steps;
    float dt;
  };
  // The quarter turn about X lays the emitter's own Y axis along world Z. Gravity applied in
  // emitter axes would then pull the particle sideways, so the local case shows that it acts along
  // world down.
  const glm::mat4 turned = glm::rotate(glm::translate(kIdentity, {1.0F, 2.0F, 3.0F}),
                                       glm::radians(90.0F), glm::vec3(1.0F, 0.0F, 0.0F));
  const Case cases[] = {
      {SimulationSpace::World, kIdentity, 60, 1.0F / 60.0F},
      {SimulationSpace::World, turned, 10, 0.1F},
      {SimulationSpace::Local, turned, 30, 1.0F / 30.0F},
  };
  const float g = 9.81F;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "steps " << c.steps);
    ParticleSettings settings = quietSettings();
    settings.startSpeedMin = 0.0F;
    settings.startSpeedMax = 0.0F;
    settings.gravity = {0.0F, -g, 0.0F};
    settings.space = c.space;
    settings.looping = false;
    settings.bursts = {{0.0F, 1}};
    ParticleSimulation simulation(settings, 1);
    simulation.play();
    run(simulation, c.steps, c.dt, c.emitter);
    ASSERT_EQ(simulation.aliveCount(), 1U);

    const auto n = static_cast<float>(c.steps);
    // All n steps count, so the particle born at time zero must also make the full move of its
    // first step. For 30 steps of 1/30 s this is 9.81 * 465 / 900 = 5.07, against 4.91 for the
    // exact parabola, a gap far beyond the tolerance.
    const float fall = g * c.dt * c.dt * n * (n + 1.0F) / 2.0F;
    const glm::vec3 start(c.emitter[3]);
    // Positions are stored in the simulation's own space, so they must go through this matrix
    // before world coordinates can be compared.
    const glm::vec3 world = glm::vec3(simulation.simulationToWorld() *
                                      glm::vec4(simulation.particles()[0].position, 1.0F));
    EXPECT_NEAR(world.x, start.x, 1e-4F);
    EXPECT_NEAR(world.y, start.y - fall, 1e-4F);
    EXPECT_NEAR(world.z, start.z, 1e-4F);
  }
}

TEST(ParticleSimulationMotion, LocalParticlesFollowTheEmitterWorldParticlesStay) {
  struct Case {
    SimulationSpace space;
    glm::vec3 expectedShift;
  };
  const glm::vec3 move{3.0F, 0.0F, -1.0F};
  const Case cases[] = {{SimulationSpace::World, glm::vec3(0.0F)}, {SimulationSpace::Local, move}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.space));
    ParticleSettings settings = quietSettings();
    // Without speed, any shift in world position can only come from the emitter's move.
    settings.startSpeedMin = 0.0F;
    settings.startSpeedMax = 0.0F;
    settings.shape = EmitterShape::Sphere;
    settings.radius = 1.0F;
    settings.space = c.space;
    settings.bursts = {{0.0F, 5}};
    ParticleSimulation simulation(settings, 7);
    simulation.play();
    simulation.step(0.1F, kIdentity);
    ASSERT_EQ(simulation.aliveCount(), 5U);
    std::vector<glm::vec3> before;
    for (const Particle& p : simulation.particles()) {
      before.push_back(glm::vec3(simulation.simulationToWorld() * glm::vec4(p.position, 1.0F)));
    }

    // The emitter jumps between the two steps. Nothing dies within these 0.2 s, so index i still
    // refers to the same particle as in the first reading.
    simulation.step(0.1F, glm::translate(kIdentity, move));
    for (std::size_t i = 0; i < before.size(); ++i) {
      const glm::vec3 after(simulation.simulationToWorld() *
                            glm::vec4(simulation.particles()[i].position, 1.0F));
      const glm::vec3 shift = after - before[i];
      EXPECT_NEAR(shift.x, c.expectedShift.x, 1e-5F);
      EXPECT_NEAR(shift.y, c.expectedShift.y, 1e-5F);
      EXPECT_NEAR(shift.z, c.expectedShift.z, 1e-5F);
    }
  }
}

// Particles of mixed lifetimes die at different steps and new ones take their places, so the
// pool reshuffles while each trail must stay with its own particle: with constant velocity,
// point k lies (k + 1) steps back. Step and loop lengths are exact in binary so every burst
// lands on a step boundary.
TEST(ParticleSimulationMotion, TrailsKeepTheParticlesOwnRecentPositions) {
  ParticleSettings settings = quietSettings();
  settings.duration = 0.25F;
  settings.bursts = {{0.0F, 6}};
  settings.lifetimeMin = 0.1F;  // outlives its birth step
  settings.lifetimeMax = 0.6F;
  settings.startSpeedMin = 1.0F;
  settings.startSpeedMax = 3.0F;
  settings.trailLength = 4;
  ParticleSimulation simulation(settings, 5);
  simulation.play();

  const float dt = 0.0625F;
  // Records that at least one particle died, since without deaths the pool would never reshuffle
  // and the trail checks would miss the case they are for.
  bool sawDeaths = false;
  std::size_t previous = 0;
  // Sixteen steps make one second: four loops of 0.25 s, and time enough for early particles to
  // reach even the longest lifetime of 0.6 s.
  for (int step = 1; step <= 16; ++step) {
    simulation.step(dt, kIdentity);
    // Bursts add 6 at steps 1, 5, 9 and 13; any shortfall is a death.
    sawDeaths = sawDeaths || simulation.aliveCount() < previous + (step % 4 == 1 ? 6 : 0);
    previous = simulation.aliveCount();
    for (std::size_t i = 0; i < simulation.aliveCount(); ++i) {
      const Particle& p = simulation.particles()[i];
      const ParticleTrail trail = simulation.trail(i);
      // Rounding the age to whole steps tells how many earlier positions the particle can have.
      // One that has lived 2 steps has 2 trail points, one that has lived 9 has the full 4.
      const auto stepsLived = static_cast<std::size_t>(std::lround(p.age / dt));
      ASSERT_EQ(trail.size(), std::min<std::size_t>(stepsLived, 4));
      for (std::size_t k = 0; k < trail.size(); ++k) {
        // The trail runs from newest to oldest and leaves out the present position. Point 0 is one
        // step back and point 2 is three, 0.1875 s times the velocity.
        const glm::vec3 expected = p.position - p.velocity * (dt * static_cast<float>(k + 1));
        EXPECT_NEAR(trail[k].x, expected.x, 1e-4F);
        EXPECT_NEAR(trail[k].y, expected.y, 1e-4F);
        EXPECT_NEAR(trail[k].z, expected.z, 1e-4F);
      }
    }
  }
  EXPECT_TRUE(sawDeaths);
  EXPECT_GT(simulation.aliveCount(), 0U);
}

// One star of a known life, born at the first step, and its look at every later step.
struct Life {
  // Entry k of both lists is the star after step k + 1, at age (k + 1) / 100 s.
  std::vector<glm::vec4> colors;
  std::vector<float> sizes;
};

// Takes the look from the caller but overrides emission, lifetime and starting size. With one
// particle, a life of 1 s and size 1, ages read as shares of the life and sizes as multiples of
// the start.
Life watchOneStar(const ParticleSettings& look, int steps, bool calm = false) {
  ParticleSettings settings = look;
  settings.duration = 0.0F;
  settings.looping = false;
  settings.emissionRate = 0.0F;
  settings.bursts = {{0.0F, 1}};
  settings.lifetimeMin = settings.lifetimeMax = 1.0F;
  settings.startSizeMin = settings.startSizeMax = 1.0F;
  ParticleSimulation simulation(settings, 5);
  simulation.setCalm(calm);
  simulation.play();
  Life life;
  for (int i = 0; i < steps; ++i) {
    simulation.step(0.01F, kIdentity);
    // Once the star has died there is no particle 0 to read, so the lists can be shorter than the
    // requested steps.
    if (simulation.aliveCount() == 0) break;
    life.colors.push_back(simulation.particles()[0].color);
    life.sizes.push_back(simulation.particles()[0].size);
  }
  return life;
}

TEST(ParticleSimulationLook, AMiddleColourIsPassedAtItsShareOfTheLife) {
  ParticleSettings settings;
  settings.colorStart = {1, 1, 1, 1};
  settings.colorMid = {1, 0, 0, 1};
  settings.colorMidAt = 0.25F;
  settings.colorEnd = {0, 0, 1, 0};
  const Life life = watchOneStar(settings, 99);
  ASSERT_EQ(life.colors.size(), 99U);
  // Steps of 0.01 s over a life of 1 s: step k shows the star at age (k + 1) / 100.
  EXPECT_NEAR(glm::distance(life.colors[24], glm::vec4(1, 0, 0, 1)), 0, 1e-4);
  // Age 0.12 is 48 percent of the way to the middle at 0.25, so green and blue have fallen from 1
  // to 0.52. Age 0.75 is two thirds of the way from the middle to the end, which leaves red and
  // alpha at a third.
  EXPECT_NEAR(glm::distance(life.colors[11], glm::vec4(1, 0.52F, 0.52F, 1)), 0, 1e-4);
  EXPECT_NEAR(glm::distance(life.colors[74], glm::vec4(0.333F, 0, 0.667F, 0.333F)), 0, 1e-3);

  settings.colorMidAt = 0.0F;  // no middle: straight from start to end
  // The middle color is still set to red, so this also shows that a share of zero makes it
  // ignored. Half way from white to transparent blue is (0.5, 0.5, 1, 0.5).
  EXPECT_NEAR(glm::distance(watchOneStar(settings, 99).colors[49], glm::vec4(0.5F, 0.5F, 1, 0.5F)),
              0, 1e-4);
}

TEST(ParticleSimulationLook, GlitterStrobesAndCrackleFlashesOnlyAtTheEndOfTheLife) {
  ParticleSettings glitter;
  glitter.colorStart = glitter.colorEnd = {0.5F, 0.5F, 0.5F, 1};
  glitter.twinkle = 0.8F;
  glitter.twinkleRate = 20.0F;
  const Life twinkling = watchOneStar(glitter, 99);
  int lit = 0, dark = 0;
  for (const glm::vec4& color : twinkling.colors) {
    // The steady color is 0.5, so both thresholds lie well away from it and only a real flash or
    // dark phase is counted.
    if (color.r > 0.7F) ++lit;
    if (color.r < 0.2F) ++dark;
    EXPECT_FLOAT_EQ(color.a, 1.0F) << "glitter strobes the light, not the body";
  }
  EXPECT_GT(lit, 15);
  EXPECT_GT(dark, 15);
  // Each flash holds for its whole twentieth of a second.
  EXPECT_EQ(twinkling.colors[0], twinkling.colors[3]);

  ParticleSettings crackle;
  crackle.colorStart = crackle.colorEnd = {1, 0, 0, 1};
  crackle.crackle = 0.4F;
  const Life popping = watchOneStar(crackle, 99);
  int pops = 0, dim = 0;
  for (std::size_t k = 0; k < popping.colors.size(); ++k) {
    // A crackle of 0.4 covers the last 40 percent of the life, so it may begin only after age 0.6.
    const bool late = static_cast<float>(k + 1) / 100.0F > 0.6F;
    // The star is pure red, so high green means that it has turned white. A pop must also swell to
    // over one and a half times the starting size.
    const bool pop = popping.colors[k].g > 0.9F && popping.sizes[k] > 1.5F;
    if (!late) {
      EXPECT_FALSE(pop) << k;
      EXPECT_FLOAT_EQ(popping.colors[k].a, 1.0F) << k;
    }
    if (late && pop) ++pops;
    if (late && popping.colors[k].a < 0.2F) ++dim;
  }
  EXPECT_GT(pops, 3);
  EXPECT_GT(dim, 10);
}

// Calmed (for a player whom flashing harms), glitter strobes at a fifth of its strength and
// crackle no longer pops white; where the particles go is the same either way.
TEST(ParticleSimulationLook, CalmedGlitterAndCrackleBarelyStrobe) {
  ParticleSettings glitter;
  glitter.colorStart = glitter.colorEnd = {0.5F, 0.5F, 0.5F, 1};
  glitter.twinkle = 0.8F;
  glitter.twinkleRate = 20.0F;
  const Life calmed = watchOneStar(glitter, 99, true);
  float brightest = 0, darkest = 1;
  for (const glm::vec4& color : calmed.colors) {
    brightest = std::max(brightest, color.r);
    darkest = std::min(darkest, color.r);
  }
  // Calming must weaken the strobe without switching it off.
  EXPECT_GT(brightest, darkest) << "it still glitters";
  // At a fifth of the strength, red may rise to 0.5 * (1 + 0.6 * 0.8 * 0.2) = 0.548 and, by the
  // check below, fall to 0.42. The small constant allows for float rounding.
  EXPECT_LE(brightest, 0.5F * (1 + 0.6F * 0.8F * ParticleSimulation::kCalmStrobe) + 1e-5F);
  EXPECT_GE(darkest, 0.5F * (1 - 0.8F * ParticleSimulation::kCalmStrobe) - 1e-5F);

  ParticleSettings crackle;
  crackle.colorStart = crackle.colorEnd = {1, 0, 0, 1};
  crackle.crackle = 0.4F;
  const Life popping = watchOneStar(crackle, 99, true);
  for (std::size_t k = 0; k < popping.colors.size(); ++k) {
    // All ages are checked here, including the final 40 percent where an uncalmed crackle turns
    // white, dims and swells.
    EXPECT_LT(popping.colors[k].g, 0.25F) << k << ": a white pop";
    EXPECT_GT(popping.colors[k].a, 0.8F) << k << ": a dark pop";
    EXPECT_LT(popping.sizes[k], 1.2F) << k;
  }

  // Both simulations share settings and seed. Calming may change only the look: if it used up more
  // or fewer of the random draws that motion depends on, the paths would drift apart.
  ParticleSimulation loud(busySettings(EmitterShape::Sphere), 3);
  ParticleSimulation calm(busySettings(EmitterShape::Sphere), 3);
  calm.setCalm(true);
  loud.play();
  calm.play();
  for (int step = 0; step < 40; ++step) {
    loud.step(1.0F / 60, wanderingEmitter(step));
    calm.step(1.0F / 60, wanderingEmitter(step));
  }
  // Equal counts are needed before indexing both pools with the same i.
  ASSERT_EQ(calm.aliveCount(), loud.aliveCount());
  for (std::size_t i = 0; i < calm.aliveCount(); ++i)
    EXPECT_EQ(calm.particles()[i].position, loud.particles()[i].position) << i;
}

TEST(ParticleSimulationLook, ARingThrowsItsParticlesOutAlongTheGround) {
  ParticleSettings settings = quietSettings();
  settings.bursts = {{0.0F, 200}};
  settings.duration = 0.0F;
  settings.looping = false;
  settings.shape = EmitterShape::Ring;
  settings.radius = 0.5F;
  settings.startSpeedMin = settings.startSpeedMax = 3.0F;
  ParticleSimulation simulation(settings, 9);
  simulation.play();
  // A step of zero length still fires the burst at time zero but moves nothing, so particles are
  // seen exactly where they were born, on the circle of radius 0.5.
  simulation.step(0.0F, kIdentity);
  ASSERT_EQ(simulation.aliveCount(), 200U);
  glm::vec3 sum(0);
  for (const Particle& p : simulation.particles()) {
    EXPECT_NEAR(p.position.y, 0, 1e-6);
    EXPECT_NEAR(glm::length(p.position), 0.5F, 1e-5);
    EXPECT_NEAR(p.velocity.y, 0, 1e-6);
    // A dot product of 1 between the two unit vectors means that the velocity points straight away
    // from the center.
    EXPECT_NEAR(glm::dot(glm::normalize(p.velocity), glm::normalize(p.position)), 1, 1e-5);
    sum += p.position;
  }
  // The mean of 200 points spread at random on this circle lies typically about 0.035 from the
  // center, while bunching on one side would push it towards 0.5.
  EXPECT_LT(glm::length(sum / 200.0F), 0.1F) << "spread all round, not to one side";
}

TEST(ParticleSimulationLook, ParticlesAreNumberedInTheOrderTheyAreBorn) {
  ParticleSettings settings = busySettings(EmitterShape::Cone);
  ParticleSimulation simulation(settings, 3);
  simulation.play();
  // Kept across all steps, because the particle with the highest number may have died before the
  // end.
  std::uint32_t newest = 0;
  for (int i = 0; i < 120; ++i) {
    simulation.step(1.0F / 60.0F, wanderingEmitter(i));
    for (const Particle& p : simulation.particles())
      newest = std::max(newest, p.id);
  }
  std::vector<std::uint32_t> ids;
  for (const Particle& p : simulation.particles())
    ids.push_back(p.id);
  // Pool order need not be birth order, and adjacent_find only notices equal numbers that stand
  // next to each other.
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end()) << "no number twice";
  // More were born than live now, and the newest number counts every one born before it.
  EXPECT_GT(newest, simulation.aliveCount());
}

}  // namespace
}  // namespace engine
