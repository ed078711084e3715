#include "engine/render/ParticleSimulation.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <glm/gtc/constants.hpp>

namespace engine {

namespace {

// A rate that exactly meets a whole count over some steps must not lose that particle to float
// rounding of the step lengths (10/s at 1/60 s steps sums to 9.9999... particles otherwise).
constexpr double kEmissionSlack = 1e-6;

// Uniform over the directions within `cosMax` of +Y (cosMax = -1: every direction). Drawing
// cos(theta) uniformly gives equal density per solid angle without rejection, so every particle
// consumes the same number of random draws.
glm::vec3 directionInCap(Random& random, float cosMax) {
  const float cosTheta = random.range(cosMax, 1.0F);
  const float sinTheta = std::sqrt(std::max(0.0F, 1.0F - cosTheta * cosTheta));
  const float phi = random.range(0.0F, glm::two_pi<float>());
  return {sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi)};
}

// The random draws a particle's place and direction take for each shape, below.
int drawsOf(EmitterShape shape) {
  switch (shape) {
    case EmitterShape::Point:
      return 2;
    case EmitterShape::Sphere:
      return 3;
    case EmitterShape::Cone:
      return 4;
    case EmitterShape::Ring:
      return 1;
  }
  return 0;
}

// A value in [0, 1) that stands for one particle's flash number `tick`: the same every time.
float flicker(std::uint32_t id, std::uint32_t tick) {
  std::uint32_t h = id * 0x9E3779B1U ^ (tick + 0x7F4A7C15U) * 0x85EBCA6BU;
  h ^= h >> 15;
  h *= 0x2C1B3C6DU;
  h ^= h >> 12;
  return static_cast<float>(h >> 8) * (1.0F / 16777216.0F);
}

glm::vec4 colorAt(const ParticleSettings& settings, float t) {
  const float mid = settings.colorMidAt;
  if (mid <= 0.0F || mid >= 1.0F) {
    return settings.colorStart + (settings.colorEnd - settings.colorStart) * t;
  }
  if (t < mid) return settings.colorStart + (settings.colorMid - settings.colorStart) * (t / mid);
  return settings.colorMid + (settings.colorEnd - settings.colorMid) * ((t - mid) / (1.0F - mid));
}

// `strobe` is the share of the glitter's and crackle's strength shown (1 in full).
void lookOverLife(Particle& particle, float startSize, const ParticleSettings& settings,
                  float strobe) {
  const float t =
      particle.lifetime > 0.0F ? std::clamp(particle.age / particle.lifetime, 0.0F, 1.0F) : 1.0F;
  particle.size = startSize * (settings.sizeStart + (settings.sizeEnd - settings.sizeStart) * t);
  particle.color = colorAt(settings, t);
  if (settings.twinkle > 0.0F) {
    const auto tick = static_cast<std::uint32_t>(particle.age * settings.twinkleRate);
    const bool lit = flicker(particle.id, tick) < 0.5F;
    const float twinkle = settings.twinkle * strobe;
    const float gain = lit ? 1.0F + 0.6F * twinkle : 1.0F - twinkle;
    particle.color.r *= gain;
    particle.color.g *= gain;
    particle.color.b *= gain;
  }
  if (settings.crackle > 0.0F && t > 1.0F - settings.crackle) {
    // Pops some 40 times a second, each one a white flash a little larger than the star.
    constexpr float kPopsPerSecond = 40.0F;
    const auto tick = static_cast<std::uint32_t>(particle.age * kPopsPerSecond);
    if (flicker(particle.id, tick) < 0.3F) {
      const glm::vec4 pop{1.0F, 0.98F, 0.9F, std::max(particle.color.a, 0.9F)};
      particle.color += (pop - particle.color) * strobe;
      particle.size *= 1.0F + 0.8F * strobe;
    } else {
      particle.color.a *= 1.0F - 0.85F * strobe;
    }
  }
}

}  // namespace

ParticleSimulation::ParticleSimulation(const ParticleSettings& settings, std::uint64_t seed)
    : settings_(settings),
      duration_(std::max(0.0, static_cast<double>(settings.duration))),
      // A loop of no length would never advance; such an effect plays once.
      looping_(settings.looping && settings.duration > 0.0F),
      random_(seed),
      trailLength_(static_cast<std::size_t>(std::max(0, settings.trailLength))) {
  const auto capacity = static_cast<std::size_t>(std::max(0, settings.maxParticles));
  particles_.resize(capacity);
  bookkeeping_.resize(capacity);
  trailPoints_.resize(capacity * trailLength_);
  for (std::size_t i = 0; i < capacity; ++i) {
    bookkeeping_[i].trailSlot = static_cast<std::uint32_t>(i);
  }
}

void ParticleSimulation::play() {
  emitting_ = true;
  delayLeft_ = std::max(0.0, static_cast<double>(settings_.startDelay));
  loopTime_ = 0.0;
  pending_ = 0.0;
}

void ParticleSimulation::stop() {
  emitting_ = false;
}

void ParticleSimulation::clear() {
  alive_ = 0;
}

ParticleTrail ParticleSimulation::trail(std::size_t index) const {
  if (index >= alive_ || trailLength_ == 0) {
    return {};
  }
  const Bookkeeping& book = bookkeeping_[index];
  return {trailPoints_.data() + book.trailSlot * trailLength_, trailLength_, book.trailHead,
          book.trailCount};
}

glm::mat4 ParticleSimulation::simulationToWorld() const {
  return settings_.space == SimulationSpace::Local ? emitterToWorld_ : glm::mat4(1.0F);
}

void ParticleSimulation::step(float dt, const glm::mat4& emitterToWorld) {
  dt = std::max(0.0F, dt);
  looksStale_ = true;
  if (!moving_) {
    age(dt);
    return;
  }

  StepFrame frame;
  frame.dt = dt;
  frame.emitterToWorld = emitterToWorld;
  frame.origin = glm::vec3(emitterToWorld[3]);
  frame.previousOrigin = hasEmitterMatrix_ ? glm::vec3(emitterToWorld_[3]) : frame.origin;
  if (dt > 0.0F) {
    frame.emitterVelocity = (frame.origin - frame.previousOrigin) / dt;
  }
  frame.gravity = settings_.gravity;
  if (settings_.space == SimulationSpace::Local) {
    // Gravity is a world direction; in the emitter's frame it turns against the emitter.
    const glm::mat3 linear(emitterToWorld);
    if (std::abs(glm::determinant(linear)) > 1e-12F) {
      frame.gravity = glm::inverse(linear) * settings_.gravity;
    }
  }

  const float dragFactor = std::exp(-settings_.drag * dt);
  std::size_t i = 0;
  while (i < alive_) {
    pushTrail(i);
    integrate(i, frame.gravity, dt, dragFactor);
    if (particles_[i].age >= particles_[i].lifetime) {
      // The last particle moves into this slot and is handled next, so nothing is skipped.
      removeAt(i);
    } else {
      ++i;
    }
  }

  advanceEmission(frame);

  emitterToWorld_ = emitterToWorld;
  hasEmitterMatrix_ = true;
}

void ParticleSimulation::age(float dt) {
  std::size_t i = 0;
  while (i < alive_) {
    particles_[i].age += dt;
    if (particles_[i].age >= particles_[i].lifetime) {
      removeAt(i);
    } else {
      ++i;
    }
  }
  StepFrame frame;
  frame.dt = dt;
  advanceEmission(frame);
}

void ParticleSimulation::advanceEmission(const StepFrame& frame) {
  double remaining = frame.dt;
  double stepOffset = 0.0;
  if (emitting_ && delayLeft_ > 0.0) {
    const double waited = std::min(delayLeft_, remaining);
    delayLeft_ -= waited;
    remaining -= waited;
    stepOffset += waited;
    if (delayLeft_ > 0.0) {
      return;
    }
  }
  // The end of a loop is included in the span that reaches it, so a burst placed at the very
  // end (or a one-shot of no duration) still fires, and a loop of length 0 is processed once.
  while (emitting_ && (remaining > 0.0 || loopTime_ >= duration_)) {
    const double loopLeft = duration_ - loopTime_;
    const bool reachesEnd = remaining >= loopLeft;
    const double span = reachesEnd ? loopLeft : remaining;
    emitSpan(frame, loopTime_, loopTime_ + span, reachesEnd, stepOffset);
    remaining -= span;
    stepOffset += span;
    loopTime_ += span;
    if (reachesEnd) {
      if (looping_) {
        loopTime_ = 0.0;
      } else {
        emitting_ = false;
      }
    }
  }
}

void ParticleSimulation::emitSpan(const StepFrame& frame, double from, double to, bool closedEnd,
                                  double stepOffset) {
  for (const ParticleBurst& burst : settings_.bursts) {
    const double at = std::clamp(static_cast<double>(burst.time), 0.0, duration_);
    if (at >= from && (at < to || (closedEnd && at <= to))) {
      const auto bornAt = static_cast<float>(stepOffset + (at - from));
      for (int n = 0; n < burst.count; ++n) {
        spawn(frame, bornAt);
      }
    }
  }

  const double rate = std::max(0.0F, settings_.emissionRate);
  if (rate <= 0.0) {
    return;
  }
  const double owedBefore = pending_;
  const double owed = owedBefore + rate * (to - from);
  const double count = std::floor(owed + kEmissionSlack);
  pending_ = owed - count;
  // The k-th new particle is born when the running total crosses k.
  for (double k = 1.0; k <= count && alive_ < particles_.size(); k += 1.0) {
    const double at = std::min(to, from + (k - owedBefore) / rate);
    spawn(frame, static_cast<float>(stepOffset + (at - from)));
  }
}

void ParticleSimulation::spawn(const StepFrame& frame, float bornAt) {
  if (alive_ >= particles_.size()) {
    return;
  }

  const float lifetime = random_.range(settings_.lifetimeMin, settings_.lifetimeMax);
  const float speed = random_.range(settings_.startSpeedMin, settings_.startSpeedMax);
  const float startSize = random_.range(settings_.startSizeMin, settings_.startSizeMax);

  if (!moving_) {
    // Nothing works out where it goes, but the draws its shape takes are taken all the same, so
    // every later lifetime is the one a moving simulation draws.
    for (int draw = drawsOf(settings_.shape); draw > 0; --draw)
      random_.range(0.0F, 1.0F);
    const float h = std::max(0.0F, frame.dt - bornAt);
    if (h >= lifetime) return;  // would be dead before anyone sees it
    Particle& particle = particles_[alive_];
    particle.age = h;  // as integrate() ages it
    particle.lifetime = lifetime;
    particle.id = born_++;
    bookkeeping_[alive_].startSize = startSize;
    ++alive_;
    return;
  }

  glm::vec3 localPosition{0.0F};
  glm::vec3 localDirection{0.0F, 1.0F, 0.0F};
  switch (settings_.shape) {
    case EmitterShape::Point:
      localDirection = directionInCap(random_, -1.0F);
      break;
    case EmitterShape::Sphere: {
      localDirection = directionInCap(random_, -1.0F);
      // The cube root spreads particles evenly through the volume rather than at the centre.
      const float distance = settings_.radius * std::cbrt(random_.range(0.0F, 1.0F));
      localPosition = localDirection * distance;
      break;
    }
    case EmitterShape::Cone: {
      const float halfAngle = glm::radians(std::clamp(settings_.coneAngle, 0.0F, 180.0F));
      localDirection = directionInCap(random_, std::cos(halfAngle));
      const float distance = settings_.radius * std::sqrt(random_.range(0.0F, 1.0F));
      const float phi = random_.range(0.0F, glm::two_pi<float>());
      localPosition = {distance * std::cos(phi), 0.0F, distance * std::sin(phi)};
      break;
    }
    case EmitterShape::Ring: {
      const float phi = random_.range(0.0F, glm::two_pi<float>());
      localDirection = {std::cos(phi), 0.0F, std::sin(phi)};
      localPosition = localDirection * settings_.radius;
      break;
    }
  }

  const float h = std::max(0.0F, frame.dt - bornAt);
  if (h >= lifetime) {
    return;  // would be dead before anyone sees it
  }

  Particle& particle = particles_[alive_];
  Bookkeeping& book = bookkeeping_[alive_];
  if (settings_.space == SimulationSpace::World) {
    const float fraction = frame.dt > 0.0F ? bornAt / frame.dt : 1.0F;
    const glm::vec3 originAtBirth =
        frame.previousOrigin + (frame.origin - frame.previousOrigin) * fraction;
    particle.position = glm::vec3(frame.emitterToWorld * glm::vec4(localPosition, 1.0F)) -
                        frame.origin + originAtBirth;
    glm::vec3 direction = glm::mat3(frame.emitterToWorld) * localDirection;
    const float length = glm::length(direction);
    direction = length > 0.0F ? direction / length : localDirection;
    particle.velocity = direction * speed + frame.emitterVelocity * settings_.inheritVelocity;
  } else {
    particle.position = localPosition;
    particle.velocity = localDirection * speed;
  }
  particle.age = 0.0F;
  particle.lifetime = lifetime;
  particle.id = born_++;
  book.startSize = startSize;
  book.trailHead = 0;
  book.trailCount = 0;
  ++alive_;

  const std::size_t index = alive_ - 1;
  pushTrail(index);
  integrate(index, frame.gravity, h, std::exp(-settings_.drag * h));
}

void ParticleSimulation::integrate(std::size_t index, glm::vec3 gravity, float h,
                                   float dragFactor) {
  Particle& particle = particles_[index];
  particle.velocity = (particle.velocity + gravity * h) * dragFactor;
  particle.position += particle.velocity * h;
  particle.age += h;
}

void ParticleSimulation::refreshLooks() const {
  const float strobe = calm_ ? kCalmStrobe : 1.0F;
  for (std::size_t i = 0; i < alive_; ++i) {
    lookOverLife(particles_[i], bookkeeping_[i].startSize, settings_, strobe);
  }
  looksStale_ = false;
}

void ParticleSimulation::pushTrail(std::size_t index) {
  if (trailLength_ == 0) {
    return;
  }
  Bookkeeping& book = bookkeeping_[index];
  trailPoints_[book.trailSlot * trailLength_ + book.trailHead] = particles_[index].position;
  // A compare, not a remainder: this runs for every particle of every step.
  ++book.trailHead;
  if (book.trailHead == trailLength_) book.trailHead = 0;
  if (book.trailCount < trailLength_) ++book.trailCount;
}

void ParticleSimulation::removeAt(std::size_t index) {
  const std::size_t last = alive_ - 1;
  // Swapping, not copying, hands the dead particle's trail block to the free end of the pool.
  std::swap(particles_[index], particles_[last]);
  std::swap(bookkeeping_[index], bookkeeping_[last]);
  --alive_;
}

}  // namespace engine
