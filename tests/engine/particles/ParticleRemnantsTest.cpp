#include "engine/render/ParticleRemnants.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/EngineFixture.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/ShownParticles.h"

namespace {

using enginetest::EngineHarness;

// Slow smoke: a puff every frame, each living 3 s, rising and fading to nothing.
engine::ParticleSettings smoke() {
  engine::ParticleSettings settings;
  settings.emissionRate = 60;
  settings.lifetimeMin = settings.lifetimeMax = 3;
  settings.startSpeedMin = settings.startSpeedMax = 1;
  settings.colorStart = {0.5F, 0.5F, 0.5F, 0.8F};
  settings.colorEnd = {0.5F, 0.5F, 0.5F, 0.0F};
  settings.maxParticles = 400;
  return settings;
}

struct Shown {
  std::size_t simulations = 0;
  std::size_t particles = 0;
};

Shown shown(const engine::Engine& engine) {
  Shown result;
  engine::forEachShownParticleSimulation(engine, [&result](const engine::ParticleSimulation& s) {
    ++result.simulations;
    result.particles += s.aliveCount();
  });
  return result;
}

// A cracker with its smoke on a child, the way a set-up carries its effects.
struct Cracker {
  engine::SceneObject* root = nullptr;
  engine::SceneObject* holder = nullptr;
  engine::ParticleEffect* effect = nullptr;
};

Cracker buildCracker(engine::Engine& engine) {
  Cracker cracker;
  cracker.root = &engine.createObject("Cracker");
  cracker.holder = &engine.createObject("Smoke", &cracker.root->transform());
  cracker.effect = &cracker.holder->addComponent<engine::ParticleEffect>();
  cracker.effect->settings = smoke();
  cracker.effect->seed = 7;
  return cracker;
}

TEST(ParticleRemnantsTest, SmokeOfADestroyedCrackerDriftsAndFadesExactlyAsIfItHadBeenStopped) {
  // Two identical squares: in one the cracker is destroyed after a second of smoke, in the
  // other its effect is only stopped. The particles already in the air must not tell them apart.
  EngineHarness destroyed;
  EngineHarness stopped;
  const Cracker gone = buildCracker(destroyed.engine());
  const Cracker kept = buildCracker(stopped.engine());
  gone.effect->play();
  kept.effect->play();
  destroyed.step(60);
  stopped.step(60);
  const std::size_t inTheAir = gone.effect->simulation()->aliveCount();
  ASSERT_GT(inTheAir, 50U);

  engine::Ref<engine::SceneObject> root(*gone.root);
  destroyed.engine().destroy(*gone.root);
  destroyed.step();
  // The destroy takes effect at the end of the frame, so the effect emitted through it.
  stopped.step();
  kept.effect->stop();

  // The object went as a destroy always takes it.
  EXPECT_FALSE(root);
  EXPECT_TRUE(destroyed.engine().world().componentsOf<engine::ParticleEffect>().empty());
  ASSERT_EQ(destroyed.engine().particleRemnants().size(), 1U);
  const engine::ParticleSimulation& remnant = destroyed.engine().particleRemnants()[0];
  EXPECT_FALSE(remnant.isEmitting());
  EXPECT_EQ(shown(destroyed.engine()).simulations, 1U) << "the renderer sees the remnant";

  // The youngest puff was born a second in and lives 3 s: the cloud is gone 4 s after the start.
  const engine::ParticleSimulation& reference = *kept.effect->simulation();
  float lastAlpha = 1;
  for (int frame = 61; frame < 241; ++frame) {
    SCOPED_TRACE("frame " + std::to_string(frame));
    ASSERT_EQ(remnant.aliveCount(), reference.aliveCount());
    ASSERT_GT(remnant.aliveCount(), 0U) << "no puff dies before its lifetime";
    for (std::size_t i = 0; i < remnant.aliveCount(); ++i) {
      ASSERT_EQ(remnant.particles()[i].position, reference.particles()[i].position);
      ASSERT_EQ(remnant.particles()[i].color, reference.particles()[i].color);
    }
    float densest = 0;
    for (const engine::Particle& puff : remnant.particles())
      densest = std::max(densest, puff.color.a);
    EXPECT_LT(densest, lastAlpha) << "the cloud fades";
    lastAlpha = densest;
    EXPECT_EQ(shown(destroyed.engine()).particles, remnant.aliveCount());
    destroyed.step();
    stopped.step();
  }
  destroyed.step(2);
  EXPECT_EQ(destroyed.engine().particleRemnants().size(), 0U) << "a spent remnant is dropped";
  EXPECT_EQ(shown(destroyed.engine()).particles, 0U);
}

TEST(ParticleRemnantsTest, OnlyParticlesThatWereShownOutliveTheirObject) {
  struct Case {
    std::string name;
    std::function<void(EngineHarness&, const Cracker&)> before;  // after a second of smoke
    std::size_t remnants;
  };
  const std::vector<Case> cases = {
      {"a playing effect", [](EngineHarness&, const Cracker&) {}, 1},
      {"a stopped effect with puffs still rising",
       [](EngineHarness&, const Cracker& c) { c.effect->stop(); }, 1},
      {"an effect whose puffs have all died",
       [](EngineHarness& h, const Cracker& c) {
         c.effect->stop();
         h.step(190);
       },
       0},
      {"a hidden cracker", [](EngineHarness&, const Cracker& c) { c.root->setActive(false); }, 0},
      {"a disabled effect", [](EngineHarness&, const Cracker& c) { c.effect->setEnabled(false); },
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EngineHarness harness;
    const Cracker cracker = buildCracker(harness.engine());
    cracker.effect->play();
    harness.step(60);
    c.before(harness, cracker);
    harness.engine().destroy(*cracker.root);
    harness.step();
    EXPECT_EQ(harness.engine().particleRemnants().size(), c.remnants);
    EXPECT_EQ(shown(harness.engine()).simulations, c.remnants);
  }
}

TEST(ParticleRemnantsTest, AnEffectNeverPlayedLeavesNothingAndAnotherSceneKeepsTheCloud) {
  EngineHarness harness;
  const Cracker silent = buildCracker(harness.engine());
  harness.engine().destroy(*silent.root);
  harness.step();
  EXPECT_EQ(harness.engine().particleRemnants().size(), 0U);

  // A cloud in the air when the scene changes drifts on over the new one.
  harness.engine().scenes().add("Next", engine::Scenes::kNoBuildIndex, [](engine::Engine&) {});
  const Cracker cracker = buildCracker(harness.engine());
  cracker.effect->play();
  harness.step(60);
  harness.engine().scenes().load("Next");
  harness.step();
  ASSERT_EQ(harness.engine().particleRemnants().size(), 1U);
  EXPECT_GT(harness.engine().particleRemnants()[0].aliveCount(), 50U);
}

TEST(ParticleRemnantsTest, SparksThatRodeTheirEmitterStayWhereItLastStood) {
  // A wheel's halo is simulated in the wheel's frame; once the wheel is gone its sparks keep the
  // place the wheel last had instead of jumping to the world's origin.
  EngineHarness harness;
  Cracker wheel = buildCracker(harness.engine());
  wheel.effect->settings.space = engine::SimulationSpace::Local;
  wheel.root->transform().setPosition({4, 1, -2});
  wheel.effect->play();
  harness.step(30);
  const glm::mat4 lastPlace = wheel.effect->simulation()->simulationToWorld();
  harness.engine().destroy(*wheel.root);
  harness.step(10);
  ASSERT_EQ(harness.engine().particleRemnants().size(), 1U);
  const engine::ParticleSimulation& remnant = harness.engine().particleRemnants()[0];
  EXPECT_EQ(remnant.simulationToWorld(), lastPlace);
  EXPECT_EQ(glm::vec3(remnant.simulationToWorld()[3]), glm::vec3(4, 1, -2));
}

}  // namespace
