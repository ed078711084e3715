#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/render/ParticleSettings.h"
#include "engine/render/ParticleSimulation.h"
#include "platform/render/BurstLights.h"

namespace platform {

// How an effect's particles meet what is behind them. Hot particles (sparks, flames, stars of a
// shell) add light; grey ones (smoke) and ones that keep their body to the end (scraps of paper)
// cover what is behind them.
enum class ParticleBlend { Glow, Smoke, Solid };
ParticleBlend blendOf(const engine::ParticleSettings& settings);

// What one billboard instance draws: a round sprite, a streak from tail to head, or one piece of
// a ribbon trail.
enum class SpriteShape { Ribbon = 0, Round = 1, Puff = 2, Bit = 3 };

// One billboard as the GPU reads it (three vec4 attributes per instance).
struct SpriteInstance {
  glm::vec4 head{0};   // world position, radius in world units
  glm::vec4 tail{0};   // world position (the head's for a round sprite), SpriteShape
  glm::vec4 color{0};  // rgb and alpha, not premultiplied
};

// The live particles of a frame as billboards in the world, sorted into the ones that add light
// and the ones blended over the scene. The lists keep their capacity from frame to frame.
class ParticleBatch {
 public:
  // A fast particle without a trail is drawn as a streak this long in time, as the eye sees it.
  static constexpr float kStreakSeconds = 0.03F;

  void clear();
  // The share of particles drawn, 0..1, for a device that cannot draw them all. Which ones are
  // kept is fixed per particle, so a thinned burst does not shimmer; the simulation itself is
  // the same whatever is drawn.
  void setDensity(float density);
  float density() const { return density_; }
  void add(const engine::ParticleSimulation& simulation);
  // A round glow that is not a particle (a lamp's halo).
  void addGlow(glm::vec3 position, float radius, glm::vec4 color);
  // Blended pieces must be drawn far to near.
  void sortBlended(glm::vec3 eye);

  const std::vector<SpriteInstance>& glowing() const { return glowing_; }
  const std::vector<SpriteInstance>& blended() const { return blended_; }
  // The glowing effects of the frame as lights, for the smoke around them.
  const BurstLights& lights() const { return lights_; }

 private:
  std::vector<SpriteInstance> glowing_;
  std::vector<SpriteInstance> blended_;
  BurstLights lights_;
  float density_ = 1.0F;
};

}  // namespace platform
