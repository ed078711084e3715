#pragma once

#include <array>
#include <cstddef>
#include <span>

#include <glm/glm.hpp>

#include "engine/render/ParticleSimulation.h"

namespace platform {

// A short-lived light where a bright effect burns, as the mesh shader reads it.
struct PointLight {
  glm::vec3 position{0};
  glm::vec3 color{0};  // times its intensity
  float range = 0;     // no light reaches further
};

// The lights of `lights` whose reach touches the ball at `center` of `radius`, into `out` (as
// many as fit); returns how many. The others add nothing anywhere in the ball.
std::size_t lightsReaching(std::span<const PointLight> lights, glm::vec3 center, float radius,
                           std::span<PointLight> out);

// The lights of a frame: every glowing effect lights the square around it in proportion to how
// much it glows (how many particles, how bright and how big), so a burst flashes the ground and
// the crowd for a moment and fades with its sparks. Only the brightest few are kept.
class BurstLights {
 public:
  static constexpr std::size_t kMaxLights = 8;
  // Below this glow an effect lights nothing (a single dying spark).
  static constexpr float kLeastPower = 0.05F;

  void clear() { count_ = 0; }
  void add(const engine::ParticleSimulation& simulation);
  std::span<const PointLight> lights() const { return {lights_.data(), count_}; }

  // An effect's glow: the sum over its particles of brightness times opacity times size.
  static float powerOf(const engine::ParticleSimulation& simulation);
  // The brightness of a light's colour, as the eye weighs red, green and blue.
  static float brightnessOf(glm::vec3 color);
  // Dims every light alike so that together they are no brighter than `most`: a sky full of
  // bursts lights the square as one big burst would, and never washes it white.
  static void keepWithin(std::span<PointLight> lights, float most);
  // Merges the dimmest light into its nearest neighbour until at most `most` are left (never
  // fewer than one); returns how many are left, in front. A merged light stands at the
  // brightness-weighted middle of the two with their colours summed, and reaches as far as
  // either did.
  static std::size_t merge(std::span<PointLight> lights, std::size_t most);

 private:
  std::array<PointLight, kMaxLights> lights_{};
  std::array<float, kMaxLights> power_{};
  std::size_t count_ = 0;
};

}  // namespace platform
