#include "content/audio/Tone.h"

#include <algorithm>
#include <array>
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

  // The note's envelope once; then each partial adds itself under it.
  std::vector<float> note(total, 0.0F);
  double rise = 0;
  double fall = 1;
  for (std::size_t i = 0; i < total; ++i) {
    rise = std::min(1.0, rise + attackStep);
    if (i >= held) fall = std::max(0.0, fall - releaseStep);
    note[i] = static_cast<float>(gain * rise * fall);
  }
  std::vector<float> sum(total, 0.0F);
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
      double excess = glideRatio_ - 1.0;
      for (std::size_t i = 0; i < total; ++i) {
        sum[i] += static_cast<float>(level * std::sin(phase));
        phase += kTwoPi * f * (1.0 + excess) / rate;
        if (phase > kTwoPi) phase -= kTwoPi;
        excess *= glideFade;
        level *= fade;
      }
    } else {
      // A steady pitch turns phasors instead of taking a sine per sample: four of them, each
      // a sample apart and stepping four at a time, so no step waits on the one before.
      constexpr std::size_t kLanes = 4;
      const double w = kTwoPi * f / rate;
      const double stepRe = std::cos(kLanes * w);
      const double stepIm = std::sin(kLanes * w);
      const double fadeStep = std::pow(fade, static_cast<double>(kLanes));
      std::array<double, kLanes> re{};
      std::array<double, kLanes> im{};
      std::array<double, kLanes> levels{};
      for (std::size_t k = 0; k < kLanes; ++k) {
        re[k] = std::cos(static_cast<double>(k) * w);
        im[k] = std::sin(static_cast<double>(k) * w);
        levels[k] = level * std::pow(fade, static_cast<double>(k));
      }
      std::size_t i = 0;
      for (; i + kLanes <= total; i += kLanes) {
        for (std::size_t k = 0; k < kLanes; ++k) {
          sum[i + k] += static_cast<float>(levels[k] * im[k]);
          const double nextRe = re[k] * stepRe - im[k] * stepIm;
          im[k] = re[k] * stepIm + im[k] * stepRe;
          re[k] = nextRe;
          levels[k] *= fadeStep;
        }
      }
      for (std::size_t k = 0; i + k < total; ++k)
        sum[i + k] += static_cast<float>(levels[k] * im[k]);
    }
  }
  for (std::size_t i = 0; i < total; ++i)
    signal.add(first + i, note[i] * sum[i]);
}

}  // namespace content
