#include "content/setups/CrackerEffects.h"

#include <algorithm>
#include <cmath>

namespace content::effects {

namespace {

using engine::EmitterShape;
using engine::ParticleSettings;

int count(float value) {
  return static_cast<int>(std::lround(value));
}

// A single burst: everything leaves at once and the effect is over when the last one dies.
ParticleSettings oneShot(int particles, float delay = 0) {
  ParticleSettings s;
  s.duration = 0;
  s.looping = false;
  s.startDelay = delay;
  s.emissionRate = 0;
  s.bursts = {{0, particles}};
  s.maxParticles = std::min(particles, kMaxParticlesPerEffect);
  return s;
}

// Emission at a steady rate for `seconds`, then the effect winds down by itself.
ParticleSettings stream(float rate, float seconds, float longestLife) {
  ParticleSettings s;
  s.duration = seconds;
  s.looping = false;
  s.emissionRate = rate;
  s.maxParticles = std::min(count(rate * longestLife) + 16, kMaxParticlesPerEffect);
  return s;
}

void life(ParticleSettings& s, float shortest, float longest) {
  s.lifetimeMin = shortest;
  s.lifetimeMax = longest;
}

void speed(ParticleSettings& s, float slowest, float fastest) {
  s.startSpeedMin = slowest;
  s.startSpeedMax = fastest;
}

void size(ParticleSettings& s, float smallest, float largest, float atStart, float atEnd) {
  s.startSizeMin = smallest;
  s.startSizeMax = largest;
  s.sizeStart = atStart;
  s.sizeEnd = atEnd;
}

glm::vec4 mix(Rgb a, Rgb b, float t, float alpha) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, alpha};
}

constexpr Rgb kWhiteHot{1.0F, 0.97F, 0.88F};

}  // namespace

glm::vec4 rgba(Rgb colour, float alpha) {
  return {colour.r, colour.g, colour.b, alpha};
}

ParticleSettings flash(Rgb colour, float power) {
  ParticleSettings s = oneShot(count(6 + 4 * power));
  life(s, 0.12F, 0.22F);
  speed(s, 0.1F, 0.4F);
  size(s, 0.45F * power, 0.8F * power, 0.7F, 1.8F);
  s.colorStart = rgba(kWhiteHot);
  s.colorEnd = rgba(colour, 0);
  s.shape = EmitterShape::Sphere;
  s.radius = 0.05F;
  return s;
}

ParticleSettings sparks(Rgb hot, Rgb cool, float power) {
  ParticleSettings s = oneShot(count(90 + 110 * power));
  life(s, 0.35F, 0.85F);
  speed(s, 2 + 1.5F * power, 3.5F + 2.5F * power);
  size(s, 0.03F, 0.06F, 1, 0.3F);
  s.colorStart = mix(kWhiteHot, hot, 0.6F, 1);
  s.colorEnd = rgba(cool, 0);
  s.gravity = {0, -6, 0};
  s.drag = 2.4F;
  s.shape = EmitterShape::Sphere;
  s.radius = 0.04F;
  s.trailLength = 5;
  return s;
}

ParticleSettings debris(Rgb paper, float power) {
  ParticleSettings s = oneShot(count(20 + 20 * power));
  life(s, 1.0F, 1.6F);
  speed(s, 1.5F, 3 + power);
  size(s, 0.02F, 0.045F, 1, 0.8F);
  s.colorStart = rgba(paper);
  s.colorEnd = mix(paper, {0.1F, 0.1F, 0.1F}, 0.6F, 0.6F);  // scorched as they fall
  s.gravity = {0, -9, 0};
  s.drag = 0.8F;
  s.shape = EmitterShape::Cone;
  s.coneAngle = 75;
  s.radius = 0.05F;
  return s;
}

ParticleSettings smoke(float power) {
  ParticleSettings s = oneShot(count(14 + 14 * power));
  life(s, 1.4F, 2.3F);
  speed(s, 0.2F, 0.7F);
  const float grown = 0.7F + 0.3F * power;
  size(s, 0.22F * grown, 0.4F * grown, 0.6F, 2.4F);
  s.colorStart = {0.62F, 0.60F, 0.58F, 0.55F};
  s.colorEnd = {0.40F, 0.40F, 0.40F, 0};
  s.gravity = {0, 0.25F, 0};  // warm smoke drifts up
  s.drag = 1;
  s.shape = EmitterShape::Sphere;
  s.radius = 0.1F;
  return s;
}

ParticleSettings fuseSpark() {
  ParticleSettings s;
  s.looping = true;
  s.duration = 1;
  s.emissionRate = 60;
  life(s, 0.12F, 0.3F);
  speed(s, 0.4F, 1.2F);
  size(s, 0.015F, 0.03F, 1, 0.2F);
  s.colorStart = {1, 0.9F, 0.5F, 1};
  s.colorEnd = {1, 0.4F, 0.1F, 0};
  s.gravity = {0, -3, 0};
  s.shape = EmitterShape::Point;
  s.maxParticles = 32;
  return s;
}

ParticleSettings fountainJet(Rgb hot, Rgb cool, float power) {
  ParticleSettings s;
  s.looping = true;
  s.duration = 1;
  s.emissionRate = 240 + 110 * power;
  life(s, 0.9F, 1.5F);
  speed(s, 2.6F + 0.8F * power, 3.6F + 1.1F * power);
  size(s, 0.025F, 0.05F, 1, 0.35F);
  s.colorStart = mix(kWhiteHot, hot, 0.5F, 1);
  s.colorEnd = rgba(cool, 0);
  s.gravity = {0, -6.5F, 0};
  s.drag = 0.35F;
  s.shape = EmitterShape::Cone;
  s.coneAngle = 14 + 4 * power;
  s.radius = 0.015F;
  s.trailLength = 3;
  s.maxParticles = std::min(count(s.emissionRate * s.lifetimeMax) + 32, kMaxParticlesPerEffect);
  return s;
}

ParticleSettings fountainGlitter(Rgb accent, float power, float seconds) {
  ParticleSettings s = stream(50 + 30 * power, seconds, 0.5F);
  life(s, 0.2F, 0.5F);
  speed(s, 1.6F, 3.2F);
  size(s, 0.02F, 0.04F, 1, 0);
  s.colorStart = rgba(accent);
  s.colorEnd = {1, 1, 1, 0};
  s.gravity = {0, -4, 0};
  s.shape = EmitterShape::Cone;
  s.coneAngle = 30;
  s.radius = 0.02F;
  return s;
}

ParticleSettings fountainSmoke(float seconds) {
  ParticleSettings s = stream(9, seconds, 2.8F);
  life(s, 1.8F, 2.8F);
  speed(s, 0.35F, 0.7F);
  size(s, 0.18F, 0.3F, 1, 2.6F);
  s.colorStart = {0.70F, 0.68F, 0.65F, 0.35F};
  s.colorEnd = {0.50F, 0.50F, 0.50F, 0};
  s.gravity = {0, 0.2F, 0};
  s.drag = 0.6F;
  s.shape = EmitterShape::Cone;
  s.coneAngle = 20;
  s.radius = 0.05F;
  return s;
}

ParticleSettings rocketExhaust(Rgb hot, float flight) {
  ParticleSettings s = stream(160, flight, 0.35F);
  life(s, 0.15F, 0.35F);
  speed(s, 0.6F, 1.4F);
  size(s, 0.05F, 0.08F, 1, 0.2F);
  s.colorStart = {1, 0.9F, 0.6F, 1};
  s.colorEnd = rgba(hot, 0);
  s.shape = EmitterShape::Cone;
  s.coneAngle = 12;
  s.radius = 0.02F;
  s.inheritVelocity = 0.2F;
  return s;
}

ParticleSettings rocketSmoke(float flight) {
  ParticleSettings s = stream(45, flight, 1.8F);
  life(s, 1.0F, 1.8F);
  speed(s, 0.1F, 0.3F);
  size(s, 0.08F, 0.14F, 1, 3);
  s.colorStart = {0.75F, 0.72F, 0.70F, 0.4F};
  s.colorEnd = {0.55F, 0.55F, 0.55F, 0};
  s.drag = 0.5F;
  s.shape = EmitterShape::Cone;
  s.coneAngle = 20;
  return s;
}

ParticleSettings skyBurst(SkyStyle style, Rgb star, Rgb fade, float power, float delay) {
  ParticleSettings s;
  const float reach = 0.85F + 0.15F * power;
  switch (style) {
    case SkyStyle::Peony:
    case SkyStyle::None:
      s = oneShot(count(180 + 100 * power), delay);
      life(s, 1.3F, 1.9F);
      speed(s, 3.3F * reach, 3.9F * reach);
      size(s, 0.07F, 0.1F, 1, 0.35F);
      s.drag = 1.5F;
      s.gravity = {0, -1, 0};
      s.trailLength = 4;
      break;
    case SkyStyle::Chrysanthemum:
      s = oneShot(count(150 + 80 * power), delay);
      life(s, 1.5F, 2.0F);
      speed(s, 3.6F * reach, 4.2F * reach);
      size(s, 0.05F, 0.07F, 1, 0.3F);
      s.drag = 1.4F;
      s.gravity = {0, -1.2F, 0};
      s.trailLength = 12;
      break;
    case SkyStyle::Willow:
      s = oneShot(count(120 + 60 * power), delay);
      life(s, 2.5F, 3.2F);
      speed(s, 2.4F * reach, 3.0F * reach);
      size(s, 0.05F, 0.07F, 1, 0.6F);
      s.drag = 1.1F;
      s.gravity = {0, -2, 0};
      s.trailLength = 16;
      break;
    case SkyStyle::Palm:
      s = oneShot(count(18 + 8 * power), delay);
      life(s, 1.8F, 2.4F);
      speed(s, 3.6F * reach, 4.4F * reach);
      size(s, 0.12F, 0.16F, 1, 0.4F);
      s.drag = 0.8F;
      s.gravity = {0, -1.8F, 0};
      s.trailLength = 16;
      break;
    case SkyStyle::Crackle: {
      const int first = count(260 + 140 * power);
      s = oneShot(first, delay);
      // A second, smaller crackle a quarter second after the first.
      s.duration = 0.25F;
      s.bursts.push_back({0.25F, first / 2});
      s.maxParticles = std::min(first + first / 2, kMaxParticlesPerEffect);
      life(s, 0.5F, 1.4F);
      speed(s, 0.8F * reach, 4.2F * reach);
      size(s, 0.04F, 0.06F, 1, 0.1F);
      s.drag = 1.6F;
      s.gravity = {0, -1.2F, 0};
      break;
    }
  }
  s.colorStart = mix(kWhiteHot, star, 0.8F, 1);
  s.colorEnd = rgba(fade, 0);
  s.shape = EmitterShape::Sphere;
  s.radius = 0.05F;
  return s;
}

ParticleSettings glitterCurtain(Rgb tint, float delay) {
  ParticleSettings s = stream(260, 1.2F, 0.6F);
  s.startDelay = delay;
  life(s, 0.25F, 0.6F);
  speed(s, 0, 0.3F);
  size(s, 0.03F, 0.05F, 1, 0.2F);
  s.colorStart = {1, 1, 1, 1};
  s.colorEnd = rgba(tint, 0);
  s.gravity = {0, -0.6F, 0};
  s.shape = EmitterShape::Sphere;
  s.radius = 1.6F;
  return s;
}

ParticleSettings shellTrail(Rgb colour, float flight) {
  ParticleSettings s = stream(70, flight, 0.55F);
  life(s, 0.25F, 0.55F);
  speed(s, 0.1F, 0.5F);
  size(s, 0.025F, 0.04F, 1, 0.2F);
  s.colorStart = mix(kWhiteHot, colour, 0.4F, 1);
  s.colorEnd = rgba(colour, 0);
  s.gravity = {0, -2, 0};
  s.shape = EmitterShape::Point;
  return s;
}

ParticleSettings launchSmoke(float seconds) {
  ParticleSettings s = stream(14, seconds, 2.2F);
  s.bursts = {{0, 10}};
  s.maxParticles = std::min(s.maxParticles + 10, kMaxParticlesPerEffect);
  life(s, 1.4F, 2.2F);
  speed(s, 0.3F, 0.9F);
  size(s, 0.15F, 0.25F, 1, 2.5F);
  s.colorStart = {0.68F, 0.66F, 0.64F, 0.45F};
  s.colorEnd = {0.50F, 0.50F, 0.50F, 0};
  s.gravity = {0, 0.2F, 0};
  s.drag = 0.8F;
  s.shape = EmitterShape::Cone;
  s.coneAngle = 30;
  s.radius = 0.15F;
  return s;
}

ParticleSettings wheelJet(Rgb hot, Rgb cool, float power) {
  ParticleSettings s;
  s.looping = true;
  s.duration = 1;
  s.emissionRate = 320 + 120 * power;
  life(s, 0.35F, 0.8F);
  const float push = std::sqrt(power);
  speed(s, 1.8F * push, 3.0F * push);
  size(s, 0.02F, 0.04F, 1, 0.3F);
  s.colorStart = mix(kWhiteHot, hot, 0.5F, 1);
  s.colorEnd = rgba(cool, 0);
  s.gravity = {0, -3.5F, 0};
  s.drag = 0.8F;
  s.shape = EmitterShape::Cone;
  s.coneAngle = 10;
  s.radius = 0.01F;
  s.trailLength = 3;
  s.inheritVelocity = 0.35F;  // the rim flings its sparks outward
  s.maxParticles = std::min(count(s.emissionRate * s.lifetimeMax) + 32, kMaxParticlesPerEffect);
  return s;
}

}  // namespace content::effects
