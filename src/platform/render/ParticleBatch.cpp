/*
 * Turns simulated particles into billboard instances for one frame. Each effect is classified once
 * from its colours, which decides whether its particles go to the glowing or the blended list;
 * glowing effects are also gathered as lights. A frame clears the batch, adds its simulations and
 * glows, and then sorts the blended list, since anything added after the sort would be out of
 * order. Density is applied while adding, so a change affects only later additions.
 */
#include "platform/render/ParticleBatch.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr float kInvisible = 1.0F / 255.0F;

// Spreads particle numbers evenly over [0, 1): any run of consecutive particles keeps close to
// the density's share.
float keepRank(std::uint32_t id) {
  // Multiples of the golden ratio's fraction spread evenly: ids 1 to 4 rank about 0.62, 0.24, 0.85
  // and 0.47, so a density of 0.5 keeps 2 and 4. The modulo keeps the product small enough for a
  // float to hold its fraction.
  constexpr float kGolden = 0.618034F;
  const float x = static_cast<float>(id % 100003U) * kGolden;
  return x - std::floor(x);
}

// The vertex shader turns this back into an integer, so the enum's values must match the numbers
// it compares with.
float shapeCode(SpriteShape shape) {
  return static_cast<float>(static_cast<int>(shape));
}

}  // namespace

ParticleBlend blendOf(const engine::ParticleSettings& settings) {
  const glm::vec3 start(settings.colorStart);
  const float brightest = std::max({start.r, start.g, start.b});
  const float greyness = brightest - std::min({start.r, start.g, start.b});
  // Smoke is grey and dimmer than white; a scrap keeps most of its body when it dies.
  if (greyness < 0.15F && brightest < 0.85F) return ParticleBlend::Smoke;
  // From a starting alpha of 1, an end of 0.5 is Solid and 0.4 is Glow.
  if (settings.colorEnd.a >= 0.3F && settings.colorEnd.a >= 0.5F * settings.colorStart.a) {
    return ParticleBlend::Solid;
  }
  return ParticleBlend::Glow;
}

void ParticleBatch::clear() {
  glowing_.clear();
  blended_.clear();
  lights_.clear();
}

void ParticleBatch::setDensity(float density) {
  density_ = std::clamp(density, 0.0F, 1.0F);
}

void ParticleBatch::add(const engine::ParticleSimulation& simulation) {
  const engine::ParticleSettings& settings = simulation.settings();
  const ParticleBlend blend = blendOf(settings);
  const glm::mat4 toWorld = simulation.simulationToWorld();
  // Drops the translation, which must not affect velocities. The cube root of its determinant is a
  // mean scale: axes scaled by 1, 1 and 8 give 2.
  const glm::mat3 turn(toWorld);
  // A local effect's particles grow and shrink with the emitter's scale.
  const float scale = std::cbrt(std::abs(glm::determinant(turn)));
  // Added before thinning, so a low density does not dim the light on the smoke.
  if (blend == ParticleBlend::Glow) lights_.add(simulation);
  const auto particles = simulation.particles();
  const bool thinned = density_ < 1.0F;
  for (std::size_t i = 0; i < particles.size(); ++i) {
    const engine::Particle& particle = particles[i];
    const float radius = 0.5F * particle.size * scale;
    if (particle.color.a <= kInvisible || radius <= 0) continue;
    if (thinned && keepRank(particle.id) >= density_) continue;
    const glm::vec3 head(toWorld * glm::vec4(particle.position, 1));
    if (blend != ParticleBlend::Glow) {
      const SpriteShape shape =
          blend == ParticleBlend::Smoke ? SpriteShape::Puff : SpriteShape::Bit;
      blended_.push_back(
          {glm::vec4(head, radius), glm::vec4(head, shapeCode(shape)), particle.color});
      continue;
    }
    const engine::ParticleTrail trail = simulation.trail(i);
    if (trail.empty()) {
      const glm::vec3 streak = turn * particle.velocity * kStreakSeconds;
      // A streak no longer than half the radius would hardly show, so head and tail coincide and
      // the sprite stays round.
      const glm::vec3 tail = glm::length(streak) > 0.5F * radius ? head - streak : head;
      glowing_.push_back({glm::vec4(head, radius), glm::vec4(tail, shapeCode(SpriteShape::Round)),
                          particle.color});
      continue;
    }
    glowing_.push_back(
        {glm::vec4(head, radius), glm::vec4(head, shapeCode(SpriteShape::Round)), particle.color});
    // The ribbon thins and fades towards its oldest point.
    glm::vec3 from = head;
    // One more than the points, so age stays below 1 and the last piece is still visible: three
    // points give ages 0.25, 0.5 and 0.75, and alpha factors 0.6, 0.4 and 0.2.
    const auto pieces = static_cast<float>(trail.size() + 1);
    for (std::size_t k = 0; k < trail.size(); ++k) {
      const glm::vec3 to(toWorld * glm::vec4(trail[k], 1));
      const float age = static_cast<float>(k + 1) / pieces;
      glm::vec4 color = particle.color;
      color.a *= 0.8F * (1 - age);
      glowing_.push_back({glm::vec4(from, radius * (0.7F - 0.45F * age)),
                          glm::vec4(to, shapeCode(SpriteShape::Ribbon)), color});
      from = to;
    }
  }
}

// Neither thinned by the density nor added to the lights.
void ParticleBatch::addGlow(glm::vec3 position, float radius, glm::vec4 color) {
  glowing_.push_back(
      {glm::vec4(position, radius), glm::vec4(position, shapeCode(SpriteShape::Round)), color});
}

void ParticleBatch::sortBlended(glm::vec3 eye) {
  std::sort(blended_.begin(), blended_.end(),
            [eye](const SpriteInstance& a, const SpriteInstance& b) {
              const glm::vec3 da = glm::vec3(a.head) - eye, db = glm::vec3(b.head) - eye;
              // Squared distances order the same as distances and save the roots.
              return glm::dot(da, da) > glm::dot(db, db);
            });
}

}  // namespace platform
