/*
 * Checks how a ParticleBatch turns the live particles of a ParticleSimulation into sprites. Apart
 * from the first test, which only asks blendOf() about settings, each test builds an effect with
 * burst(), advances it with run() in steps of a sixtieth of a second, adds it to a batch and
 * compares the sprite lists with the simulation. Entry by entry comparison relies on sprites
 * coming out in the order of particles(), so only the smoke test, which looks at distances
 * instead, sorts its batch.
 */
#include "platform/render/ParticleBatch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/ParticleBursts.h"

namespace {

using engine::ParticleSettings;
using engine::ParticleSimulation;
using particletest::burst;
using particletest::expectNear;
using particletest::kSpark;
using particletest::kSparkEnd;
using particletest::run;
using platform::ParticleBatch;
using platform::SpriteInstance;
using platform::SpriteShape;

TEST(ParticleBatchTest, HotParticlesGlowWhileGreyAndLastingOnesCoverTheScene) {
  struct Case {
    const char* name;
    glm::vec4 start, end;
    platform::ParticleBlend blend;
  };
  using platform::ParticleBlend;
  // White glitter starts with nearly equal channels, as smoke does, and must still glow. Paper
  // scraps are as strongly coloured as flame, but their alpha ends at 0.6 instead of 0, and they
  // must be solid.
  const Case cases[] = {
      {"flame", {1, 0.85F, 0.35F, 1}, {1, 0.25F, 0.05F, 0}, ParticleBlend::Glow},
      {"white glitter", {1, 1, 1, 1}, {0.4F, 0.6F, 1, 0}, ParticleBlend::Glow},
      {"blue star", {0.3F, 0.6F, 1, 1}, {0.3F, 0.6F, 1, 0}, ParticleBlend::Glow},
      {"smoke", {0.62F, 0.60F, 0.58F, 0.55F}, {0.4F, 0.4F, 0.4F, 0}, ParticleBlend::Smoke},
      {"dark smoke", {0.2F, 0.2F, 0.22F, 0.8F}, {0.1F, 0.1F, 0.1F, 0}, ParticleBlend::Smoke},
      {"paper scraps", {0.82F, 0.1F, 0.08F, 1}, {0.39F, 0.1F, 0.09F, 0.6F}, ParticleBlend::Solid},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::blendOf(burst(1, 1, c.start, c.end)), c.blend) << c.name;
  }
}

TEST(ParticleBatchTest, FastSparksStreakAlongTheirFlightAndSlowOnesStayRound) {
  // The two speeds lie far apart, so that one must give a streak and the other must not. The
  // `speed > 1` below only tells these two cases apart; it is not the batch's own limit.
  for (const float speed : {0.05F, 25.0F}) {
    ParticleSimulation simulation(burst(12, speed, kSpark, kSparkEnd), 3);
    run(simulation, 2);
    ParticleBatch batch;
    batch.add(simulation);
    // Must stop the test on a mismatch, because the loop uses one index for both lists.
    ASSERT_EQ(batch.glowing().size(), simulation.aliveCount());
    EXPECT_TRUE(batch.blended().empty());
    for (std::size_t i = 0; i < batch.glowing().size(); ++i) {
      const engine::Particle& particle = simulation.particles()[i];
      const SpriteInstance& sprite = batch.glowing()[i];
      expectNear(glm::vec3(sprite.head), particle.position, "head");
      // The fourth component of head holds half the particle's size: 0.1 for a size of 0.2.
      EXPECT_FLOAT_EQ(sprite.head.w, particle.size / 2);
      // A streak has the same shape value as a round spark; only the distance between head and
      // tail differs. The shape travels as a float in tail.w.
      EXPECT_EQ(sprite.tail.w, static_cast<float>(SpriteShape::Round));
      const glm::vec3 tail =
          speed > 1 ? particle.position - particle.velocity * ParticleBatch::kStreakSeconds
                    : particle.position;
      expectNear(glm::vec3(sprite.tail), tail, speed > 1 ? "streak" : "round");
      EXPECT_EQ(sprite.color, particle.color);
    }
  }
}

TEST(ParticleBatchTest, TrailsBecomeChainedRibbonsThatThinAndFade) {
  ParticleSettings settings = burst(5, 8, kSpark, kSparkEnd);
  settings.trailLength = 4;
  ParticleSimulation simulation(settings, 9);
  // Six steps are enough to fill a trail of four points, which the loop asserts for each particle.
  run(simulation, 6);
  ParticleBatch batch;
  batch.add(simulation);
  // One head sprite and four ribbon pieces per particle: 5 x (1 + 4) = 25.
  ASSERT_EQ(batch.glowing().size(), simulation.aliveCount() * (1 + settings.trailLength));
  // Walks the flat sprite list across particles: a head, its four pieces, then the next head.
  std::size_t next = 0;
  for (std::size_t i = 0; i < simulation.aliveCount(); ++i) {
    const engine::ParticleTrail trail = simulation.trail(i);
    ASSERT_EQ(trail.size(), 4U);
    const SpriteInstance& head = batch.glowing()[next++];
    expectNear(glm::vec3(head.head), simulation.particles()[i].position, "head sprite");
    // These three hold the end, width and alpha of the sprite before, so the first piece is
    // measured against the head and each later one against its neighbour.
    glm::vec3 from(head.head);
    float width = head.head.w;
    float alpha = head.color.a;
    for (std::size_t k = 0; k < trail.size(); ++k) {
      const SpriteInstance& piece = batch.glowing()[next++];
      EXPECT_EQ(piece.tail.w, static_cast<float>(SpriteShape::Ribbon));
      expectNear(glm::vec3(piece.head), from, "piece starts where the last ended");
      expectNear(glm::vec3(piece.tail), trail[k], "piece ends at the trail point");
      EXPECT_LT(piece.head.w, width);
      EXPECT_LT(piece.color.a, alpha);
      from = trail[k];
      width = piece.head.w;
      alpha = piece.color.a;
    }
  }
}

TEST(ParticleBatchTest, LocalParticlesRideAndScaleWithTheirEmitter) {
  ParticleSettings settings = burst(6, 1, kSpark, kSparkEnd);
  settings.space = engine::SimulationSpace::Local;
  // The scale applies first and the move second, so the local point (1, 0, 0) lands at (5, 1, -2).
  const glm::mat4 emitter = glm::scale(glm::translate(glm::mat4(1), {3, 1, -2}), glm::vec3(2));
  ParticleSimulation simulation(settings, 4);
  run(simulation, 3, emitter);
  ParticleBatch batch;
  batch.add(simulation);
  ASSERT_EQ(batch.glowing().size(), simulation.aliveCount());
  for (std::size_t i = 0; i < simulation.aliveCount(); ++i) {
    const engine::Particle& particle = simulation.particles()[i];
    // The simulation keeps local particles in the emitter's space, so the expected place needs the
    // matrix here.
    expectNear(glm::vec3(batch.glowing()[i].head),
               glm::vec3(emitter * glm::vec4(particle.position, 1)), "placed by the emitter");
    EXPECT_NEAR(batch.glowing()[i].head.w, particle.size, 1e-5) << "half the size, twice over";
  }
}

TEST(ParticleBatchTest, SmokeIsBlendedFarToNearAndInvisibleParticlesAreLeftOut) {
  // Smoke fades to nothing over its 3 seconds; the 20 steps below take a third of a second, so
  // every puff is still visible and has had time to spread.
  ParticleSimulation smoke(burst(40, 3, {0.6F, 0.6F, 0.6F, 0.5F}, {0.4F, 0.4F, 0.4F, 0}), 5);
  // Alpha is 0 at both ends, so these stay invisible at whatever age they are added.
  ParticleSimulation invisible(burst(10, 3, {1, 1, 1, 0}, {1, 1, 1, 0}), 6);
  run(smoke, 20);
  run(invisible, 2);
  ParticleBatch batch;
  batch.add(smoke);
  batch.add(invisible);
  const glm::vec3 eye(0, 0, 12);
  // Sorting comes after the last add, since the order depends on the whole list and on the eye.
  batch.sortBlended(eye);
  EXPECT_TRUE(batch.glowing().empty());
  ASSERT_EQ(batch.blended().size(), smoke.aliveCount());
  // Larger than any distance here, so the first puff passes.
  float last = 1e9F;
  for (const SpriteInstance& puff : batch.blended()) {
    EXPECT_EQ(puff.tail.w, static_cast<float>(SpriteShape::Puff));
    const float distance = glm::distance(glm::vec3(puff.head), eye);
    EXPECT_LE(distance, last);
    last = distance;
  }
  batch.clear();
  EXPECT_TRUE(batch.blended().empty());
}

TEST(ParticleBatchTest, ADensityDrawsThatShareOfTheParticlesAndKeepsTheSameOnesFrameToFrame) {
  ParticleSettings settings = burst(1000, 2, kSpark, kSparkEnd);
  ParticleSimulation simulation(settings, 11);
  run(simulation, 1);
  ParticleBatch all;
  all.add(simulation);
  ASSERT_EQ(all.glowing().size(), 1000U);

  // Sprites carry no particle id, so the x of the head stands in for one. A set would merge equal
  // values; the count of 1000 at full density shows that there are none at this step.
  const auto drawnAt = [&](float density) {
    ParticleBatch batch;
    batch.setDensity(density);
    batch.add(simulation);
    std::set<float> heads;
    for (const SpriteInstance& sprite : batch.glowing())
      heads.insert(sprite.head.x);
    return heads;
  };
  EXPECT_TRUE(drawnAt(0).empty());
  EXPECT_EQ(drawnAt(1).size(), 1000U);
  const std::set<float> half = drawnAt(0.5F);
  // The share is approximate: 475 to 525 of the 1000 pass here, and 230 to 270 at a quarter.
  EXPECT_NEAR(static_cast<double>(half.size()), 500, 25);
  EXPECT_NEAR(static_cast<double>(drawnAt(0.25F).size()), 250, 20);

  // A frame later the same particles are drawn, though the pool has been walked again.
  const std::vector<float> before(half.begin(), half.end());
  // The step below moves the particles, so x no longer identifies them afterwards. The drawn ones
  // are noted by id first, and the sets of ids are compared.
  std::vector<std::uint32_t> keptIds;
  for (const engine::Particle& p : simulation.particles()) {
    if (half.count(p.position.x) != 0) keptIds.push_back(p.id);
  }
  simulation.step(particletest::kStep, glm::mat4(1));
  std::set<std::uint32_t> keptNow;
  const std::set<float> halfNow = drawnAt(0.5F);
  for (const engine::Particle& p : simulation.particles()) {
    if (halfNow.count(p.position.x) != 0) keptNow.insert(p.id);
  }
  EXPECT_EQ(keptNow, std::set<std::uint32_t>(keptIds.begin(), keptIds.end()));
  EXPECT_EQ(simulation.aliveCount(), 1000U) << "drawing fewer leaves the simulation alone";
}

}  // namespace
