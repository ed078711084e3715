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
  return 440.0F * std::pow(2.0F, (midiNote - 69.0F) / 12.0F);
}

void Tone::play(Signal& signal, double start, double length, float frequency, float gain) const {
  const double rate = signal.sampleRate();
  const std::size_t first = signal.at(start);
  const auto held = static_cast<std::size_t>(length * rate);
  const auto total = held + static_cast<std::size_t>(release_ * rate);
  const double attackStep = 1.0 / std::max(1.0, attack_ * rate);
  const double releaseStep = 1.0 / std::max(1.0, release_ * rate);
  const bool gliding = glideSeconds_ > 0 && glideRatio_ != 1.0F;

  // Every partial advances together, so the envelope is worked out once per sample. A steady
  // pitch turns a phasor (no sine per sample); a glide accumulates phase instead.
  struct Voice {
    double frequency, level, fade, re, im, stepRe, stepIm, phase;
  };
  std::vector<Voice> voices;
  voices.reserve(partials_.size());
  for (const Partial& partial : partials_) {
    const double f = frequency * partial.ratio;
    if (f >= 0.45 * rate) continue;  // would alias
    const double fade =
        partial.decaySeconds > 0 ? std::exp(-1.0 / (partial.decaySeconds * rate)) : 1.0;
    voices.push_back({f, partial.amplitude * gain, fade, 1.0, 0.0, std::cos(kTwoPi * f / rate),
                      std::sin(kTwoPi * f / rate), 0.0});
  }
  const double glideFade = gliding ? std::exp(-1.0 / (glideSeconds_ * rate)) : 0.0;
  double glideExcess = glideRatio_ - 1.0;
  double rise = 0;
  double fall = 1;
  for (std::size_t i = 0; i < total; ++i) {
    rise = std::min(1.0, rise + attackStep);
    if (i >= held) fall = std::max(0.0, fall - releaseStep);
    double value = 0;
    for (Voice& v : voices) {
      if (gliding) {
        value += v.level * std::sin(v.phase);
        v.phase += kTwoPi * v.frequency * (1.0 + glideExcess) / rate;
        if (v.phase > kTwoPi) v.phase -= kTwoPi;
      } else {
        value += v.level * v.im;
        const double nextRe = v.re * v.stepRe - v.im * v.stepIm;
        v.im = v.re * v.stepIm + v.im * v.stepRe;
        v.re = nextRe;
      }
      v.level *= v.fade;
    }
    glideExcess *= glideFade;
    signal.add(first + i, static_cast<float>(rise * fall * value));
  }
}

}  // namespace content
