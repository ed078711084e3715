#include "content/setups/CrackerEffects.h"

#include <algorithm>
#include <cmath>

namespace content::effects {

namespace {

using engine::EmitterShape;
using engine::ParticleSettings;

// Scale of the looks. Once the fuse is lit the view stands about 36 units from the cracker with
// a 70 degree field, so a 960-pixel-tall view shows some 19 pixels per unit there, and the
// renderer dims sprites narrower than 1.5 pixels (about 0.08 units of radius). Whatever has to
// read from there is at least that wide; the near view, three times closer, still shows sparks
// as sparks and not as blobs.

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

// Thins a burst whose pool would pass `most`, every wave alike.
void fitPool(ParticleSettings& s, int most) {
  if (s.maxParticles <= most) return;
  const float share = static_cast<float>(most) / static_cast<float>(s.maxParticles);
  for (engine::ParticleBurst& wave : s.bursts) {
    wave.count = static_cast<int>(std::floor(static_cast<float>(wave.count) * share));
  }
  s.maxParticles = most;
}

// A pool that never turns a particle away at `rate` when none lives longer than `longestLife`.
int poolFor(float rate, float longestLife) {
  return std::min(static_cast<int>(std::ceil(rate * longestLife)) + 8, kMaxParticlesPerEffect);
}

// Emission at a steady rate for `seconds`, then the effect winds down by itself.
ParticleSettings stream(float rate, float seconds, float longestLife) {
  ParticleSettings s;
  s.duration = seconds;
  s.looping = false;
  s.emissionRate = rate;
  s.maxParticles = poolFor(rate, longestLife);
  return s;
}

// Emission at a steady rate until the effect is stopped.
ParticleSettings endless(float rate, float longestLife) {
  ParticleSettings s;
  s.looping = true;
  s.duration = 1;
  s.emissionRate = rate;
  s.maxParticles = poolFor(rate, longestLife);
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

// The start speed that carries a star `reach` units out against `drag` within `lifetime`:
// the distance is v / drag * (1 - e^(-drag * t)).
float speedToReach(float reach, float drag, float lifetime) {
  return reach * drag / (1 - std::exp(-drag * lifetime));
}

}  // namespace

glm::vec4 rgba(Rgb colour, float alpha) {
  return {colour.r, colour.g, colour.b, alpha};
}

ParticleSettings flash(Rgb colour, float power) {
  // A few large sprites that swell and cool: a fireball several units across for a moment,
  // bright enough to light the square around it.
  ParticleSettings s = oneShot(count(12 + 6 * power));
  life(s, 0.2F, 0.4F);
  speed(s, 0.8F, 3);
  size(s, 2.8F * power, 4.2F * power, 0.5F, 1.6F);
  s.colorStart = rgba(kWhiteHot);
  s.colorEnd = rgba(colour, 0);
  s.drag = 3;
  s.shape = EmitterShape::Sphere;
  s.radius = 0.15F;
  s.flash = true;
  return s;
}

ParticleSettings sparks(Rgb hot, Rgb cool, float power) {
  // Thrown out and up (the ground takes the rest), slowed hard so they hang at the edge of the
  // bang, then fall; the ribbons make them streak.
  ParticleSettings s = oneShot(count(200 + 180 * power));
  life(s, 0.8F, 1.6F);
  speed(s, 13 + 6 * power, 21 + 9 * power);
  size(s, 0.2F, 0.32F, 1, 0.4F);
  s.colorStart = mix(kWhiteHot, hot, 0.45F, 1);
  s.colorMid = rgba(hot, 1);
  s.colorMidAt = 0.3F;
  s.colorEnd = rgba(cool, 0);
  s.gravity = {0, -8, 0};
  s.drag = 2.6F;
  s.shape = EmitterShape::Cone;
  s.coneAngle = 100;
  s.radius = 0.1F;
  s.trailLength = 6;
  return s;
}

ParticleSettings debris(Rgb paper, float power) {
  ParticleSettings s = oneShot(count(30 + 30 * power));
  life(s, 1.4F, 2.2F);
  speed(s, 4, 7 + 3 * power);
  size(s, 0.14F, 0.2F, 1, 0.8F);
  s.colorStart = rgba(paper);
  s.colorEnd = mix(paper, {0.1F, 0.1F, 0.1F}, 0.6F, 0.6F);  // scorched as they fall
  s.gravity = {0, -9, 0};
  s.drag = 1.2F;
  s.shape = EmitterShape::Cone;
  s.coneAngle = 70;
  s.radius = 0.1F;
  return s;
}

ParticleSettings smoke(float power) {
  // Billows out of the bang, then hangs and drifts up for a few seconds, well after the sparks
  // are gone.
  ParticleSettings s = oneShot(count(34 + 24 * power));
  life(s, 2.6F, 4.0F);
  speed(s, 1.4F, 3.5F + 1.4F * power);
  const float grown = 1.1F + 0.5F * power;
  size(s, 0.8F * grown, 1.3F * grown, 0.7F, 3);
  s.colorStart = {0.56F, 0.54F, 0.52F, 0.65F};
  s.colorEnd = {0.45F, 0.45F, 0.45F, 0};
  s.gravity = {0, 0.5F, 0};  // warm smoke drifts up
  s.drag = 1.4F;
  s.shape = EmitterShape::Cone;
  s.coneAngle = 80;
  s.radius = 0.3F;
  return s;
}

ParticleSettings lighterFlame() {
  // The sprites overlap into one tongue whose size and brightness flicker, wide enough to see
  // at a glance where the flame is; dragged, it streams behind the lighter.
  ParticleSettings s = endless(120, 0.34F);
  life(s, 0.2F, 0.34F);
  speed(s, 0.45F, 0.85F);
  size(s, 0.11F, 0.19F, 1, 0.35F);
  s.colorStart = {1, 0.97F, 0.8F, 1};
  s.colorMid = {1, 0.62F, 0.16F, 0.9F};
  s.colorMidAt = 0.35F;
  s.colorEnd = {0.9F, 0.18F, 0.04F, 0};
  s.twinkle = 0.35F;
  s.twinkleRate = 20;
  s.gravity = {0, 1.5F, 0};  // the hot gas climbs
  s.shape = EmitterShape::Cone;
  s.coneAngle = 10;
  s.radius = 0.03F;
  return s;
}

ParticleSettings shockRing(Rgb colour, float power) {
  // A flat ring of fire that races out over the ground and stops dead some units away.
  ParticleSettings s = oneShot(count(220 + 80 * power));
  life(s, 0.3F, 0.45F);
  s.drag = 6;
  speed(s, 0.9F * speedToReach(2.5F + 1.5F * power, s.drag, 0.3F),
        speedToReach(2.5F + 1.5F * power, s.drag, 0.3F));
  size(s, 0.4F, 0.6F, 1, 1.6F);
  s.colorStart = rgba(kWhiteHot);
  s.colorMid = rgba(colour, 0.9F);
  s.colorMidAt = 0.3F;
  s.colorEnd = rgba(colour, 0);
  s.shape = EmitterShape::Ring;
  s.radius = 0.2F;
  s.flash = true;  // white-hot over the whole ground at once
  return s;
}

ParticleSettings dustRing(float power) {
  // The dust the blast throws up, rolling out after the ring of fire.
  ParticleSettings s = oneShot(count(60 + 20 * power));
  life(s, 1.4F, 2.2F);
  s.drag = 3;
  speed(s, 0.8F * speedToReach(3 + 2 * power, s.drag, 1.4F),
        speedToReach(3 + 2 * power, s.drag, 1.4F));
  size(s, 0.8F, 1.2F, 0.8F, 2.6F);
  s.colorStart = {0.52F, 0.48F, 0.44F, 0.6F};
  s.colorEnd = {0.45F, 0.43F, 0.42F, 0};
  s.gravity = {0, 0.3F, 0};
  s.shape = EmitterShape::Ring;
  s.radius = 0.3F;
  return s;
}

ParticleSettings fuseSpark() {
  // A fizzing ball of sparks at the burning end, large enough to find from the far view.
  ParticleSettings s = endless(160, 0.4F);
  life(s, 0.15F, 0.4F);
  speed(s, 0.8F, 2.4F);
  size(s, 0.14F, 0.24F, 1, 0.2F);
  s.colorStart = {1, 0.95F, 0.7F, 1};
  s.colorMid = {1, 0.7F, 0.25F, 1};
  s.colorMidAt = 0.3F;
  s.colorEnd = {1, 0.35F, 0.08F, 0};
  s.twinkle = 0.5F;
  s.gravity = {0, -4, 0};
  s.shape = EmitterShape::Point;
  return s;
}

ParticleSettings fuseSmoke() {
  ParticleSettings s = endless(14, 2.2F);
  life(s, 1.4F, 2.2F);
  speed(s, 0.2F, 0.5F);
  size(s, 0.16F, 0.24F, 1, 3.5F);
  s.colorStart = {0.62F, 0.6F, 0.58F, 0.45F};
  s.colorEnd = {0.5F, 0.5F, 0.5F, 0};
  s.gravity = {0, 0.6F, 0};
  s.drag = 0.8F;
  s.shape = EmitterShape::Cone;
  s.coneAngle = 20;
  return s;
}

ParticleSettings fountainJet(Rgb hot, Rgb cool, float power) {
  // A column a few units tall that opens and rains back around the pot.
  ParticleSettings s = endless(360 + 160 * power, 1.6F);
  life(s, 1.0F, 1.6F);
  speed(s, 9.5F + 2.5F * power, 13 + 3 * power);
  size(s, 0.16F, 0.26F, 1, 0.35F);
  s.colorStart = mix(kWhiteHot, hot, 0.6F, 1);
  s.colorMid = rgba(hot, 1);
  s.colorMidAt = 0.4F;
  s.colorEnd = rgba(cool, 0);
  s.gravity = {0, -10, 0};
  s.drag = 0.6F;
  s.shape = EmitterShape::Cone;
  s.coneAngle = 20 + 6 * power;
  s.radius = 0.04F;
  s.trailLength = 5;
  return s;
}

ParticleSettings fountainGlitter(Rgb accent, float power, float seconds) {
  ParticleSettings s = stream(120 + 60 * power, seconds, 0.7F);
  life(s, 0.3F, 0.7F);
  speed(s, 4, 8);
  s.twinkle = 0.8F;
  size(s, 0.14F, 0.2F, 1, 0);
  s.colorStart = rgba(accent);
  s.colorEnd = {1, 1, 1, 0};
  s.gravity = {0, -5, 0};
  s.drag = 0.6F;
  s.shape = EmitterShape::Cone;
  s.coneAngle = 35;
  s.radius = 0.05F;
  return s;
}

ParticleSettings fountainSmoke(float seconds) {
  ParticleSettings s = stream(12, seconds, 3.2F);
  life(s, 2.2F, 3.2F);
  speed(s, 0.6F, 1.2F);
  size(s, 0.5F, 0.8F, 1, 3);
  s.colorStart = {0.66F, 0.64F, 0.62F, 0.35F};
  s.colorEnd = {0.50F, 0.50F, 0.50F, 0};
  s.gravity = {0, 0.4F, 0};
  s.drag = 0.6F;
  s.shape = EmitterShape::Cone;
  s.coneAngle = 25;
  s.radius = 0.1F;
  return s;
}

ParticleSettings rocketExhaust(Rgb hot, float flight) {
  ParticleSettings s = stream(200, flight, 0.45F);
  life(s, 0.2F, 0.45F);
  speed(s, 1.5F, 3);
  size(s, 0.18F, 0.28F, 1, 0.2F);
  s.colorStart = {1, 0.9F, 0.6F, 1};
  s.colorEnd = rgba(hot, 0);
  s.shape = EmitterShape::Cone;
  s.coneAngle = 14;
  s.radius = 0.03F;
  s.inheritVelocity = 0.2F;
  return s;
}

ParticleSettings rocketSmoke(float flight) {
  // The trail it leaves hangs in the sky after the burst.
  ParticleSettings s = stream(40, flight, 2.6F);
  life(s, 1.6F, 2.6F);
  speed(s, 0.1F, 0.4F);
  size(s, 0.25F, 0.4F, 1, 3.5F);
  s.colorStart = {0.72F, 0.70F, 0.68F, 0.4F};
  s.colorEnd = {0.55F, 0.55F, 0.55F, 0};
  s.drag = 0.5F;
  s.shape = EmitterShape::Cone;
  s.coneAngle = 20;
  return s;
}

ParticleSettings skyBurst(SkyStyle style, Rgb star, Rgb fade, float power, float delay, int most) {
  // Opened high over the square, a shell reaches out far enough to fill a good part of the far
  // view: power 1 spreads its stars some 8 units from the centre. Strong drag gets them most of
  // the way out within half a second, where they hang, burn and sink.
  const float reach = 6.5F + 4 * power;
  ParticleSettings s;
  switch (style) {
    case SkyStyle::Peony:
    case SkyStyle::None:
      s = oneShot(count(340 + 130 * power), delay);
      life(s, 1.8F, 2.4F);
      s.drag = 2.4F;
      speed(s, 0.88F * speedToReach(reach, s.drag, 1.8F), speedToReach(reach, s.drag, 1.8F));
      size(s, 0.42F, 0.55F, 1, 0.55F);
      s.gravity = {0, -2.5F, 0};
      s.trailLength = 5;
      break;
    case SkyStyle::Chrysanthemum:
      s = oneShot(count(280 + 100 * power), delay);
      life(s, 2.0F, 2.6F);
      s.drag = 2.2F;
      speed(s, 0.9F * speedToReach(reach, s.drag, 2.0F), speedToReach(reach, s.drag, 2.0F));
      size(s, 0.3F, 0.4F, 1, 0.45F);
      s.gravity = {0, -2.2F, 0};
      s.trailLength = 10;
      s.twinkle = 0.3F;  // the tails glitter as they burn out
      break;
    case SkyStyle::Willow:
      // Slower, and heavy enough to droop into long golden strands.
      s = oneShot(count(220 + 80 * power), delay);
      life(s, 2.8F, 3.6F);
      s.drag = 1.8F;
      speed(s, 0.85F * speedToReach(0.85F * reach, s.drag, 2.8F),
            speedToReach(0.85F * reach, s.drag, 2.8F));
      size(s, 0.3F, 0.4F, 1, 0.75F);
      s.gravity = {0, -3.2F, 0};
      s.trailLength = 14;
      s.twinkle = 0.25F;
      break;
    case SkyStyle::Palm:
      // Few, big and fast: comets that arc over and fall.
      s = oneShot(count(36 + 12 * power), delay);
      life(s, 2.0F, 2.6F);
      s.drag = 1.5F;
      speed(s, 0.85F * speedToReach(reach, s.drag, 2.0F), speedToReach(reach, s.drag, 2.0F));
      size(s, 0.7F, 0.85F, 1, 0.5F);
      s.gravity = {0, -2.5F, 0};
      s.trailLength = 18;
      break;
    case SkyStyle::Crackle: {
      const int first = count(300 + 100 * power);
      s = oneShot(first, delay);
      // A second, smaller crackle a quarter second after the first.
      s.duration = 0.25F;
      s.bursts.push_back({0.25F, first / 2});
      s.maxParticles = std::min(first + first / 2, kMaxParticlesPerEffect);
      life(s, 0.6F, 1.5F);
      s.drag = 2.4F;
      // From the centre to the rim, so the whole ball flickers at once.
      speed(s, 0.35F * speedToReach(reach, s.drag, 1.2F),
            1.15F * speedToReach(reach, s.drag, 1.2F));
      size(s, 0.24F, 0.34F, 1, 0.4F);
      s.gravity = {0, -1.5F, 0};
      s.crackle = 0.5F;  // the second half of its life pops in white
      break;
    }
  }
  // Nearly the star's own colour: the renderer gives every glowing sprite a white-hot core, and
  // a paler start would read as white against a daylit sky.
  // It opens white-hot, burns in its own colour and cools to the fade colour.
  s.colorStart = mix(kWhiteHot, star, 0.6F, 1);
  s.colorMid = rgba(star, 1);
  s.colorMidAt = 0.18F;
  s.colorEnd = rgba(fade, 0);
  s.shape = EmitterShape::Sphere;
  s.radius = 0.1F;
  fitPool(s, most);
  return s;
}

ParticleSettings glitterCurtain(Rgb tint, float delay) {
  // Twinkles through the whole ball the stars left, as they fade.
  ParticleSettings s = stream(700, 1.2F, 0.6F);
  s.startDelay = delay;
  life(s, 0.25F, 0.6F);
  speed(s, 0, 0.4F);
  size(s, 0.2F, 0.3F, 1, 0.2F);
  s.twinkle = 0.9F;
  s.colorStart = {1, 1, 1, 1};
  s.colorEnd = rgba(tint, 0);
  s.gravity = {0, -1, 0};
  s.shape = EmitterShape::Sphere;
  s.radius = 8.5F;
  return s;
}

ParticleSettings shellTrail(Rgb colour, float flight) {
  ParticleSettings s = stream(90, flight, 0.6F);
  life(s, 0.3F, 0.6F);
  speed(s, 0.2F, 0.7F);
  size(s, 0.14F, 0.22F, 1, 0.2F);
  s.colorStart = mix(kWhiteHot, colour, 0.4F, 1);
  s.colorEnd = rgba(colour, 0);
  s.gravity = {0, -2, 0};
  s.shape = EmitterShape::Point;
  return s;
}

ParticleSettings launchSmoke(float seconds) {
  constexpr int kFirstPuff = 12;
  ParticleSettings s = stream(14, seconds, 3.5F);
  s.bursts = {{0, kFirstPuff}};
  s.maxParticles = std::min(s.maxParticles + kFirstPuff, kMaxParticlesPerEffect);
  life(s, 2.5F, 3.5F);
  speed(s, 0.6F, 1.5F);
  size(s, 0.5F, 0.8F, 1, 3);
  s.colorStart = {0.64F, 0.62F, 0.60F, 0.45F};
  s.colorEnd = {0.50F, 0.50F, 0.50F, 0};
  s.gravity = {0, 0.4F, 0};
  s.drag = 0.8F;
  s.shape = EmitterShape::Cone;
  s.coneAngle = 30;
  s.radius = 0.2F;
  return s;
}

ParticleSettings wheelJet(Rgb hot, Rgb cool, float power) {
  // The rim flings its sparks outward, so the two jets draw a spiral a few units across.
  ParticleSettings s = endless(320 + 130 * power, 1.4F);
  life(s, 0.8F, 1.4F);
  speed(s, 10 + power, 15 + 2 * power);
  size(s, 0.16F, 0.26F, 1, 0.3F);
  s.colorStart = mix(kWhiteHot, hot, 0.65F, 1);
  s.colorMid = rgba(hot, 1);
  s.colorMidAt = 0.35F;
  s.colorEnd = rgba(cool, 0);
  s.gravity = {0, -4, 0};
  s.drag = 0.8F;
  s.shape = EmitterShape::Cone;
  s.coneAngle = 12;
  s.radius = 0.02F;
  s.trailLength = 6;
  s.inheritVelocity = 0.35F;
  return s;
}

}  // namespace content::effects
