/*
 * Renders single notes by adding sine partials and mixes them into a Signal. play() builds each
 * note in a buffer of its own, shapes it with a linear attack and release, and only then adds it,
 * so notes already in the signal are untouched. It changes nothing in the Tone, which can play any
 * number of notes; glide() has to be called before the notes it should bend.
 */
#include "content/audio/Tone.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace content {

namespace {
constexpr double kTwoPi = 2.0 * std::numbers::pi;
}

Tone::Tone(std::vector<Partial> partials, float attackSeconds, float releaseSeconds)
    : partials_(std::move(partials)), attack_(attackSeconds), release_(releaseSeconds) {}

Tone& Tone::glide(float ratio, float seconds) {
  glideRatio_ = ratio;
  glideSeconds_ = seconds;
  return *this;
}

float Tone::midiToHz(float midiNote) {
  // Twelve semitones double the pitch: note 69 gives 440 Hz, note 81 gives 880.
  return 440.0F * std::pow(2.0F, (midiNote - 69.0F) / 12.0F);
}

void Tone::play(Signal& signal, double start, double length, float frequency, float gain) const {
  const double rate = signal.sampleRate();
  const auto held = static_cast<std::size_t>(length * rate);
  const auto total = held + static_cast<std::size_t>(release_ * rate);
  // The floor of one sample avoids dividing by zero: with no attack the first sample is already at
  // full level.
  const double attackStep = 1.0 / std::max(1.0, attack_ * rate);
  const double releaseStep = 1.0 / std::max(1.0, release_ * rate);

  // Every partial adds itself into one buffer, which then takes the note's envelope. Raw
  // pointers in the loops keep even an unoptimised build quick.
  std::vector<float> note(total, 0.0F);
  float* out = note.data();
  const bool gliding = glideSeconds_ > 0 && glideRatio_ != 1.0F;
  const double glideFade = gliding ? std::exp(-1.0 / (glideSeconds_ * rate)) : 0.0;
  for (const Partial& partial : partials_) {
    const double f = frequency * partial.ratio;
    if (f >= 0.45 * rate) continue;  // would alias
    const double fade =
        partial.decaySeconds > 0 ? std::exp(-1.0 / (partial.decaySeconds * rate)) : 1.0;
    double level = partial.amplitude;
    if (gliding) {
      double phase = 0;
      // The part of the pitch above the note, fading to zero: a ratio of 1.5 starts at 0.5, so the
      // partial slides from 1.5 f down to f. A ratio below 1 makes it negative and the pitch
      // rises.
      double excess = glideRatio_ - 1.0;
      for (std::size_t i = 0; i < total; ++i) {
        out[i] += static_cast<float>(level * std::sin(phase));
        phase += kTwoPi * f * (1.0 + excess) / rate;
        if (phase > kTwoPi) phase -= kTwoPi;
        excess *= glideFade;
        level *= fade;
      }
      continue;
    }
    // A steady pitch turns phasors instead of taking a sine per sample: four of them, each a
    // sample apart and stepping four at a time, so no step waits on the one before.
    constexpr std::size_t kLanes = 4;
    const double w = kTwoPi * f / rate;
    // One rotation by four samples' angle, shared by the lanes, which start at samples 0 to 3.
    const double stepRe = std::cos(kLanes * w);
    const double stepIm = std::sin(kLanes * w);
    const double fadeStep = std::pow(fade, static_cast<double>(kLanes));
    double re[kLanes];
    double im[kLanes];
    double levels[kLanes];
    for (std::size_t k = 0; k < kLanes; ++k) {
      re[k] = std::cos(static_cast<double>(k) * w);
      im[k] = std::sin(static_cast<double>(k) * w);
      levels[k] = level * std::pow(fade, static_cast<double>(k));
    }
    std::size_t i = 0;
    for (; i + kLanes <= total; i += kLanes) {
      for (std::size_t k = 0; k < kLanes; ++k) {
        out[i + k] += static_cast<float>(levels[k] * im[k]);
        // Kept aside because the line for im still needs the old re.
        const double nextRe = re[k] * stepRe - im[k] * stepIm;
        im[k] = re[k] * stepIm + im[k] * stepRe;
        re[k] = nextRe;
        levels[k] *= fadeStep;
      }
    }
    // Up to three samples remain, and the lanes already stand at them.
    for (std::size_t k = 0; i + k < total; ++k)
      out[i + k] += static_cast<float>(levels[k] * im[k]);
  }

  double rise = 0;
  double fall = 1;
  for (std::size_t i = 0; i < total; ++i) {
    rise = rise + attackStep < 1.0 ? rise + attackStep : 1.0;
    // The release starts from whatever level the attack has reached, so a very short note does not
    // jump.
    if (i >= held) fall = fall > releaseStep ? fall - releaseStep : 0.0;
    out[i] *= static_cast<float>(gain * rise * fall);
  }
  signal.addSpan(signal.at(start), out, total);
}

}  // namespace content
