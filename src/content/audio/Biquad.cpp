/*
 * Turns a cutoff or centre frequency and a q into the five coefficients that process() multiplies
 * by, dividing each by a0 here so the per-sample loop never has to.
 */
#include "content/audio/Biquad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace content {

Biquad::Biquad(Kind kind, int sampleRate, float frequency, float q)
    : kind_(kind), rate_(sampleRate) {
  tune(frequency, q);
}

void Biquad::tune(float frequency, float q) {
  q_ = q;
  // Kept below Nyquist so a sweep that overshoots stays stable.
  const double f = std::clamp(static_cast<double>(frequency), 10.0, 0.45 * rate_);
  const double w = 2.0 * std::numbers::pi * f / rate_;
  const double cosw = std::cos(w);
  // The floor of 0.05 keeps a zero or negative q from dividing by zero or flipping the sign of
  // alpha, which would make the filter unstable.
  const double alpha = std::sin(w) / (2.0 * std::max(0.05, static_cast<double>(q)));
  const double a0 = 1.0 + alpha;
  double b0 = 0;
  double b1 = 0;
  double b2 = 0;
  switch (kind_) {
    case Kind::LowPass:
      b0 = (1.0 - cosw) / 2.0;
      b1 = 1.0 - cosw;
      b2 = b0;
      break;
    case Kind::HighPass:
      b0 = (1.0 + cosw) / 2.0;
      b1 = -(1.0 + cosw);
      b2 = b0;
      break;
    case Kind::BandPass:
      b0 = alpha;
      b1 = 0;
      b2 = -alpha;
      break;
  }
  b0_ = b0 / a0;
  b1_ = b1 / a0;
  b2_ = b2 / a0;
  a1_ = -2.0 * cosw / a0;
  a2_ = (1.0 - alpha) / a0;
}

}  // namespace content
