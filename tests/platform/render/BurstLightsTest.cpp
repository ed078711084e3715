#include "platform/render/BurstLights.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <span>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/ParticleBursts.h"

namespace {

using engine::ParticleSimulation;
using particletest::burst;
using particletest::expectNear;
using particletest::kSpark;
using particletest::kSparkEnd;
using particletest::run;

// A burst of one hue and size whose particles all age alike: its light stands at their mean
// position.
TEST(BurstLightsTest, AGlowingBurstLightsItsSurroundingsAndSmokeDoesNot) {
  const glm::vec4 blue(0.2F, 0.5F, 1, 1);
  ParticleSimulation small(burst(30, 2, blue, glm::vec4(glm::vec3(blue), 0)), 1);
  ParticleSimulation large(burst(300, 2, blue, glm::vec4(glm::vec3(blue), 0)), 2);
  ParticleSimulation smoke(burst(300, 2, {0.6F, 0.6F, 0.6F, 0.5F}, {0.4F, 0.4F, 0.4F, 0}), 3);
  const glm::mat4 there = glm::translate(glm::mat4(1), {4, 2, -1});
  run(small, 10, there);
  run(large, 10, there);
  run(smoke, 10, there);

  platform::BurstLights lights;
  lights.add(smoke);
  EXPECT_TRUE(lights.lights().empty());
  lights.add(small);
  ASSERT_EQ(lights.lights().size(), 1U);
  const platform::PointLight light = lights.lights()[0];
  glm::vec3 mean(0);
  for (const engine::Particle& particle : small.particles())
    mean += particle.position;
  mean /= static_cast<float>(small.aliveCount());
  expectNear(light.position, mean, "at the particles' centre");
  expectNear(light.color / light.color.b, glm::vec3(blue) / blue.b, "in the burst's hue");
  EXPECT_GT(light.range, 0);

  lights.clear();
  lights.add(large);
  ASSERT_EQ(lights.lights().size(), 1U);
  EXPECT_GT(lights.lights()[0].range, light.range);
  EXPECT_GE(glm::length(lights.lights()[0].color), glm::length(light.color));
}

TEST(BurstLightsTest, OnlyTheBrightestEffectsKeepALight) {
  constexpr int kEffects = static_cast<int>(platform::BurstLights::kMaxLights) + 3;
  std::vector<ParticleSimulation> effects;
  effects.reserve(kEffects);
  for (int i = 0; i < kEffects; ++i) {
    // Brighter further along x, added in an order that mixes bright and dim.
    const int rank = (i * 5) % kEffects;
    effects.emplace_back(burst(10 * (rank + 1), 0.01F, kSpark, kSparkEnd), i + 1);
    run(effects.back(), 1, glm::translate(glm::mat4(1), {10.0F * rank, 0, 0}));
  }
  platform::BurstLights lights;
  for (const ParticleSimulation& effect : effects)
    lights.add(effect);
  ASSERT_EQ(lights.lights().size(), platform::BurstLights::kMaxLights);
  std::set<long> kept;
  for (const platform::PointLight& light : lights.lights()) {
    kept.insert(std::lround(light.position.x / 10));
  }
  std::set<long> brightest;
  for (int rank = kEffects - static_cast<int>(platform::BurstLights::kMaxLights); rank < kEffects;
       ++rank) {
    brightest.insert(rank);
  }
  EXPECT_EQ(kept, brightest);
}

// A sky full of bursts lights the square no more than one big burst would: each light keeps its
// hue and its share of the whole, and a lone dim light is left as it is.
TEST(BurstLightsTest, ManyBrightBurstsTogetherStayWithinTheMostLight) {
  std::vector<ParticleSimulation> effects;
  effects.reserve(platform::BurstLights::kMaxLights);
  platform::BurstLights lights;
  for (std::size_t i = 0; i < platform::BurstLights::kMaxLights; ++i) {
    const glm::vec4 hue(0.2F + 0.1F * static_cast<float>(i), 0.5F, 1, 1);
    effects.emplace_back(burst(400, 2, hue, glm::vec4(glm::vec3(hue), 0)), static_cast<int>(i) + 1);
    run(effects.back(), 10, glm::translate(glm::mat4(1), {3.0F * static_cast<float>(i), 30, 0}));
    lights.add(effects.back());
  }
  std::vector<platform::PointLight> all(lights.lights().begin(), lights.lights().end());
  ASSERT_EQ(all.size(), platform::BurstLights::kMaxLights);
  const std::vector<platform::PointLight> before = all;
  constexpr float kMost = 0.6F;
  platform::BurstLights::keepWithin(all, kMost);
  float total = 0;
  for (std::size_t i = 0; i < all.size(); ++i) {
    total += platform::BurstLights::brightnessOf(all[i].color);
    expectNear(all[i].color / all[i].color.b, before[i].color / before[i].color.b, "hue kept");
    EXPECT_EQ(all[i].range, before[i].range);
  }
  EXPECT_NEAR(total, kMost, 1e-4F);

  std::vector<platform::PointLight> lone{{glm::vec3(0), glm::vec3(0.1F, 0.1F, 0.2F), 5}};
  platform::BurstLights::keepWithin(lone, kMost);
  EXPECT_EQ(lone[0].color, glm::vec3(0.1F, 0.1F, 0.2F));
}

// A batch of meshes is shaded only by the lights whose reach touches the ball around it: a
// light that ends short of the ball adds nothing anywhere in it, one that overlaps it by any
// amount is kept, in the order given, and no more than fit.
TEST(BurstLightsTest, OnlyTheLightsThatReachABallShadeIt) {
  using platform::PointLight;
  const std::vector<PointLight> lights{
      {{0, 0, 0}, {1, 0, 0}, 5},      // around the ball's centre
      {{10, 0, 0}, {0, 1, 0}, 7.9F},  // its reach ends 0.1 short of the ball (radius 2)
      {{10, 0, 0}, {0, 0, 1}, 8.1F},  // and 0.1 into it
      {{0, 29, 0}, {1, 1, 0}, 28},    // a shell high above, reaching a unit into it
      {{0, 0, -40}, {0, 1, 1}, 28},   // far behind, out of reach
  };
  std::array<PointLight, 8> out{};
  const std::size_t count = platform::lightsReaching(lights, glm::vec3(0), 2, out);
  ASSERT_EQ(count, 3U);
  EXPECT_EQ(out[0].color, glm::vec3(1, 0, 0));
  EXPECT_EQ(out[1].color, glm::vec3(0, 0, 1));
  EXPECT_EQ(out[2].color, glm::vec3(1, 1, 0));
  std::array<PointLight, 2> two{};
  EXPECT_EQ(platform::lightsReaching(lights, glm::vec3(0), 2, two), 2U) << "as many as fit";
  EXPECT_EQ(platform::lightsReaching(lights, glm::vec3(0, 0, -100), 1, out), 0U);
}

// Fewer lights than bursts, at the lower qualities: the dimmest are merged into their nearest
// neighbours, so the square gets the same light in all, the brightest stays where it was, and
// every place a burst lit is still within reach of a light.
TEST(BurstLightsTest, MergingFewerLightsKeepsTheLightAndItsReach) {
  using platform::BurstLights;
  using platform::PointLight;
  const std::vector<PointLight> bursts{
      {{0, 2, 0}, {1.0F, 0.8F, 0.4F}, 6},    {{1, 2, 0}, {0.1F, 0.1F, 0.3F}, 3},
      {{12, 5, 3}, {0.2F, 0.6F, 0.2F}, 8},   {{-9, 1, -4}, {0.3F, 0.05F, 0.05F}, 4},
      {{11, 5, 4}, {0.05F, 0.05F, 0.1F}, 2}, {{-10, 1, -3}, {0.4F, 0.4F, 0.4F}, 5},
  };
  const auto sum = [](std::span<const PointLight> lights) {
    glm::vec3 color(0);
    for (const PointLight& light : lights)
      color += light.color;
    return color;
  };
  for (std::size_t most : {std::size_t{0}, std::size_t{1}, std::size_t{3}, std::size_t{5},
                           std::size_t{6}, std::size_t{8}}) {
    SCOPED_TRACE(most);
    std::vector<PointLight> lights = bursts;
    const std::size_t left = BurstLights::merge(lights, most);
    EXPECT_EQ(left, std::clamp<std::size_t>(most, 1, bursts.size()));
    const std::span<const PointLight> kept(lights.data(), left);
    expectNear(sum(kept), sum(bursts), "the same light in all");
    for (const PointLight& burst : bursts) {
      const bool reached = std::any_of(kept.begin(), kept.end(), [&](const PointLight& light) {
        return glm::distance(light.position, burst.position) + burst.range <= light.range + 1e-4F;
      });
      EXPECT_TRUE(reached) << "the light at " << burst.position.x << " reaches where it did";
    }
    if (most >= bursts.size()) {
      for (std::size_t i = 0; i < left; ++i)
        EXPECT_EQ(lights[i].position, bursts[i].position) << "nothing merged";
    }
  }
  // Merged three times, the two dim lights beside the bright one join it and the far pairs
  // each become one light between them.
  std::vector<PointLight> lights = bursts;
  ASSERT_EQ(BurstLights::merge(lights, 3), 3U);
  const std::span<const PointLight> kept(lights.data(), 3);
  for (const glm::vec3 near :
       {glm::vec3(0.1F, 2, 0), glm::vec3(11.5F, 5, 3.5F), glm::vec3(-9.5F, 1, -3.5F)}) {
    EXPECT_TRUE(std::any_of(
        kept.begin(), kept.end(),
        [&](const PointLight& light) { return glm::distance(light.position, near) < 1.0F; }))
        << "a light near " << near.x;
  }
}

}  // namespace
