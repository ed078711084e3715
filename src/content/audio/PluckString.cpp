#include "content/audio/PluckString.h"

#include <algorithm>
#include <cmath>

namespace content {

PluckString::PluckString(int sampleRate, float frequency, float decaySeconds, float brightness,
                         engine::Random& random) {
  // The loop delays by the line, half a sample in the averaging filter and a fraction in the
  // all-pass; the fraction is kept in [0.1, 1.1) where the all-pass is flat enough.
  const double period = sampleRate / static_cast<double>(frequency);
  const auto whole = static_cast<std::size_t>(std::max(2.0, std::floor(period - 0.6)));
  const double fraction = period - 0.5 - static_cast<double>(whole);
  allPassCoefficient_ = static_cast<float>((1.0 - fraction) / (1.0 + fraction));
  loss_ = static_cast<float>(std::pow(0.001, 1.0 / (frequency * std::max(0.05F, decaySeconds))));

  // The pluck: noise smoothed more for a darker tone, without a DC offset that would ring on.
  line_.resize(whole);
  const float smoothing = 1.0F - std::clamp(brightness, 0.05F, 1.0F);
  float smoothed = 0;
  float mean = 0;
  for (float& sample : line_) {
    smoothed = smoothing * smoothed + (1.0F - smoothing) * random.range(-1.0F, 1.0F);
    sample = smoothed;
    mean += smoothed;
  }
  mean /= static_cast<float>(line_.size());
  float highest = 1e-6F;
  for (float& sample : line_) {
    sample -= mean;
    highest = std::max(highest, std::abs(sample));
  }
  for (float& sample : line_)
    sample /= highest;
}

float PluckString::next() {
  float* line = line_.data();
  const float out = line[position_];
  const float averaged = 0.5F * (out + previous_);
  previous_ = out;
  const float tuned =
      allPassCoefficient_ * averaged + allPassIn_ - allPassCoefficient_ * allPassOut_;
  allPassIn_ = averaged;
  allPassOut_ = tuned;
  line[position_] = loss_ * tuned;
  position_ = position_ + 1 == line_.size() ? 0 : position_ + 1;
  return out;
}

void PluckString::play(Signal& signal, double start, double length, float frequency, float gain,
                       float decaySeconds, float brightness, engine::Random& random) {
  constexpr double kDampSeconds = 0.06;
  PluckString string(signal.sampleRate(), frequency, decaySeconds, brightness, random);
  const std::size_t first = signal.at(start);
  const auto held = static_cast<std::size_t>(length * signal.sampleRate());
  const auto damp = static_cast<std::size_t>(kDampSeconds * signal.sampleRate());
  // Short attack ramp: the raw noise burst would click.
  const std::size_t ramp =
      std::max<std::size_t>(1, static_cast<std::size_t>(0.002 * signal.sampleRate()));
  std::vector<float> note(held + damp);
  for (std::size_t i = 0; i < note.size(); ++i) {
    float envelope = i < ramp ? static_cast<float>(i) / static_cast<float>(ramp) : 1.0F;
    if (i >= held) envelope *= 1.0F - static_cast<float>(i - held) / static_cast<float>(damp);
    note[i] = gain * envelope * string.next();
  }
  signal.addSpan(first, note.data(), note.size());
}

}  // namespace content
