/*
 * Turns glowing particle effects into a handful of point lights and trims lists of such lights for
 * the shader. An effect handed to add() is weighed by powerOf(), then takes a free slot or, once
 * the slots are full, replaces the weakest light if it outshines it. The power of slot i is kept
 * beside light i, so the two arrays must be written together. keepWithin(), merge() and
 * lightsReaching() hold no state and work on the span they are given.
 */
#include "platform/render/BurstLights.h"

#include <algorithm>
#include <cmath>

#include "platform/render/ParticleBatch.h"

namespace platform {

namespace {

// How much light a unit of glow gives, the most one effect gives, and how its reach grows up
// to the most it reaches: a shell high over the square lights the crowd and the paving under
// it, not every house front round it.
constexpr float kIntensityPerPower = 0.3F;
constexpr float kMostIntensity = 1.2F;
constexpr float kReachPerPower = 2.6F;
constexpr float kReachExponent = 0.7F;
constexpr float kMostReach = 28;

float brightness(glm::vec3 rgb) {
  return BurstLights::brightnessOf(rgb);
}

}  // namespace

std::size_t lightsReaching(std::span<const PointLight> lights, glm::vec3 center, float radius,
                           std::span<PointLight> out) {
  std::size_t count = 0;
  for (const PointLight& light : lights) {
    // A full `out` ends the scan, so the lights that come first in `lights` win, not the nearest
    // or brightest.
    if (count == out.size()) break;
    if (glm::distance(light.position, center) < light.range + radius) out[count++] = light;
  }
  return count;
}

float BurstLights::brightnessOf(glm::vec3 color) {
  return 0.3F * color.r + 0.55F * color.g + 0.15F * color.b;
}

void BurstLights::keepWithin(std::span<PointLight> lights, float most) {
  float total = 0;
  for (const PointLight& light : lights)
    total += brightnessOf(light.color);
  // Returning here also keeps the division below away from a total of zero. With a total of 3 and
  // a most of 1.5, each colour is halved.
  if (total <= most) return;
  const float share = most / total;
  for (PointLight& light : lights)
    light.color *= share;
}

std::size_t BurstLights::merge(std::span<PointLight> lights, std::size_t most) {
  std::size_t count = lights.size();
  // The search for a nearest neighbour needs one light left over, so a most of 0 is treated as 1.
  most = std::max<std::size_t>(most, 1);
  while (count > most) {
    const auto dimmer = [](const PointLight& a, const PointLight& b) {
      return brightness(a.color) < brightness(b.color);
    };
    const auto dimmest = static_cast<std::size_t>(
        std::min_element(lights.begin(), lights.begin() + static_cast<std::ptrdiff_t>(count),
                         dimmer) -
        lights.begin());
    // Copied out before the last live light fills its place, which keeps the survivors packed in
    // front.
    const PointLight gone = lights[dimmest];
    lights[dimmest] = lights[count - 1];
    --count;
    std::size_t nearest = 0;
    for (std::size_t i = 1; i < count; ++i) {
      if (glm::distance(lights[i].position, gone.position) <
          glm::distance(lights[nearest].position, gone.position)) {
        nearest = i;
      }
    }
    PointLight& kept = lights[nearest];
    const float keptWeight = brightness(kept.color);
    const float goneWeight = brightness(gone.color);
    const float weights = keptWeight + goneWeight;
    // Brightness 3 at x = 0 and brightness 1 at x = 4 meet at x = 1. Two black lights have no
    // weights to divide by, so the kept one stays put.
    const glm::vec3 middle =
        weights > 0 ? (kept.position * keptWeight + gone.position * goneWeight) / weights
                    : kept.position;
    // Measured from the old position, so this must come before the light is moved. Each reach
    // grows by the distance its centre shifts.
    kept.range = std::max(kept.range + glm::distance(middle, kept.position),
                          gone.range + glm::distance(middle, gone.position));
    kept.position = middle;
    kept.color += gone.color;
  }
  return count;
}

float BurstLights::powerOf(const engine::ParticleSimulation& simulation) {
  if (blendOf(simulation.settings()) != ParticleBlend::Glow) return 0;
  // The cube root of the volume scale gives one mean length scale: doubling all three axes gives a
  // determinant of 8 and a scale of 2. The absolute value lets mirrored effects count too.
  const float scale =
      std::cbrt(std::abs(glm::determinant(glm::mat3(simulation.simulationToWorld()))));
  float power = 0;
  for (const engine::Particle& particle : simulation.particles()) {
    power += brightness(glm::vec3(particle.color)) * std::clamp(particle.color.a, 0.0F, 1.0F) *
             particle.size * scale;
  }
  return power;
}

void BurstLights::add(const engine::ParticleSimulation& simulation) {
  const float power = powerOf(simulation);
  // Passing this test also means the weights summed below are above zero, so dividing by them is
  // sound.
  if (power < kLeastPower) return;
  std::size_t slot = count_;
  if (count_ == kMaxLights) {
    slot =
        static_cast<std::size_t>(std::min_element(power_.begin(), power_.end()) - power_.begin());
    // On a tie the light already there stays.
    if (power_[slot] >= power) return;
  } else {
    ++count_;
  }
  const glm::mat4 toWorld = simulation.simulationToWorld();
  glm::vec3 center(0), color(0);
  float weights = 0;
  for (const engine::Particle& particle : simulation.particles()) {
    // The world scale is left out: it is the same for each particle and would cancel in the
    // averages.
    const float weight = brightness(glm::vec3(particle.color)) *
                         std::clamp(particle.color.a, 0.0F, 1.0F) * particle.size;
    center += weight * particle.position;
    color += weight * glm::vec3(particle.color);
    weights += weight;
  }
  PointLight& light = lights_[slot];
  light.position = glm::vec3(toWorld * glm::vec4(center / weights, 1));
  // The effect's average hue at the brightness its glow earns, easing toward the most rather
  // than clipping at it, so a big burst still outshines a smaller one.
  const float intensity =
      kMostIntensity * (1 - std::exp(-power * kIntensityPerPower / kMostIntensity));
  // Dividing by its own brightness leaves just the hue, so the light ends up exactly as bright as
  // `intensity`: about 0.27 for a power of 1 and 0.76 for a power of 4.
  light.color = color / std::max(brightness(color), 1e-6F) * intensity;
  // A power of 1 reaches 2.6 units; from a power of about 30 the cap of 28 holds.
  light.range = std::min(kReachPerPower * std::pow(power, kReachExponent), kMostReach);
  power_[slot] = power;
}

}  // namespace platform
