/*
 * Holds float samples at a fixed rate and edits them in place: spans are added in, levels
 * measured, peaks rounded and ends faded. The shaping steps act on whatever has been added so far,
 * so their order matters: a level set by normalize() holds only until something later alters the
 * samples. toClip() leaves the signal as it is and fills a new clip.
 */
#include "content/audio/Signal.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Pcm16.h"

namespace content {

Signal::Signal(int sampleRate, double seconds, bool looping)
    : rate_(sampleRate),
      looping_(looping),
      samples_(static_cast<std::size_t>(std::max(0.0, std::round(seconds * sampleRate))), 0.0F) {}

std::size_t Signal::at(double seconds) const {
  // Clamped before the cast, as a negative double has no defined unsigned value; 0.5 s at 44100 Hz
  // gives 22050.
  return static_cast<std::size_t>(std::max(0.0, std::round(seconds * rate_)));
}

void Signal::addSpan(std::size_t first, const float* values, std::size_t count, float gain) {
  const std::size_t size = samples_.size();
  if (size == 0) return;
  float* data = samples_.data();
  std::size_t i = 0;
  // The part that fits, then (for a loop) the rest from the start round again.
  for (; i < count && first + i < size; ++i)
    data[first + i] += gain * values[i];
  // With 10 samples, first 8 and count 5, the loop above fills 8 and 9, and i carries on so the
  // rest lands on 0, 1 and 2.
  if (!looping_) return;
  for (; i < count; ++i)
    data[(first + i) % size] += gain * values[i];
}

float Signal::peak() const {
  float highest = 0;
  for (const float sample : samples_)
    highest = std::max(highest, std::abs(sample));
  return highest;
}

float Signal::rms(std::size_t from, std::size_t count) const {
  const std::size_t end = std::min(samples_.size(), from + count);
  // Keeps the division below from meeting zero; a window cut short by the end is averaged over the
  // samples it has.
  if (from >= end) return 0;
  double sum = 0;
  for (std::size_t i = from; i < end; ++i)
    sum += static_cast<double>(samples_[i]) * samples_[i];
  return static_cast<float>(std::sqrt(sum / static_cast<double>(end - from)));
}

void Signal::scale(float gain) {
  for (float& sample : samples_)
    sample *= gain;
}

void Signal::normalize(float targetPeak) {
  const float highest = peak();
  if (highest > 0) scale(targetPeak / highest);
}

namespace {

// A rational curve close to tanh up to 3 and flat beyond: the same rounding at a fraction of
// the cost.
float softClip(float x) {
  if (x >= 3.0F) return 1.0F;
  if (x <= -3.0F) return -1.0F;
  const float square = x * x;
  // At 3 this gives 3 * 36 / 108 = 1, so the curve meets the flat part without a step.
  return x * (27.0F + square) / (27.0F + 9.0F * square);
}

}  // namespace

void Signal::saturate(float drive) {
  // Brings a sample of 1 back to 1: for drive 2 the curve gives 62/63, so norm is 63/62.
  const float norm = 1.0F / softClip(drive);
  for (float& sample : samples_)
    sample = norm * softClip(drive * sample);
}

void Signal::fadeIn(double seconds) {
  const std::size_t count = std::min(samples_.size(), at(seconds));
  for (std::size_t i = 0; i < count; ++i)
    samples_[i] *= static_cast<float>(i) / static_cast<float>(count);
}

void Signal::fadeOut(double seconds) {
  const std::size_t count = std::min(samples_.size(), at(seconds));
  const std::size_t start = samples_.size() - count;
  for (std::size_t i = 0; i < count; ++i) {
    // Reaches exactly zero on the last sample, so a one-shot never ends on a step.
    const float remaining = static_cast<float>(count - 1 - i) / static_cast<float>(count);
    samples_[start + i] *= remaining * remaining;
  }
}

Clip Signal::toClip(std::string name) const {
  auto clip = std::make_shared<engine::AudioClip>();
  clip->name = std::move(name);
  clip->sampleRate = rate_;
  engine::toPcm16(samples_, clip->samples);
  return clip;
}

}  // namespace content
