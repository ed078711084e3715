#pragma once

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/render/ParticleSettings.h"
#include "engine/render/ParticleSimulation.h"

// Small particle effects with known particles, for the renderer's tests.
namespace particletest {

constexpr float kStep = 1.0F / 60.0F;

// Every particle leaves at once from the emitter at `speed`, all of one size.
inline engine::ParticleSettings burst(int count, float speed, glm::vec4 start, glm::vec4 end) {
  engine::ParticleSettings s;
  s.duration = 0;
  s.looping = false;
  s.emissionRate = 0;
  s.bursts = {{0, count}};
  s.maxParticles = count;
  s.lifetimeMin = s.lifetimeMax = 3;
  s.startSpeedMin = s.startSpeedMax = speed;
  s.startSizeMin = s.startSizeMax = 0.2F;
  s.colorStart = start;
  s.colorEnd = end;
  return s;
}

inline const glm::vec4 kSpark{1, 0.8F, 0.3F, 1};
inline const glm::vec4 kSparkEnd{1, 0.3F, 0.1F, 0};

inline void expectNear(glm::vec3 actual, glm::vec3 expected, const char* what) {
  EXPECT_NEAR(glm::distance(actual, expected), 0, 1e-4) << what;
}

inline void run(engine::ParticleSimulation& simulation, int steps,
                const glm::mat4& emitter = glm::mat4(1)) {
  simulation.play();
  for (int i = 0; i < steps; ++i)
    simulation.step(kStep, emitter);
}

}  // namespace particletest
