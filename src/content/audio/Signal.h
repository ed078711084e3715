#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace content {

using Clip = std::shared_ptr<const engine::AudioClip>;

// A mono buffer a sound is built in. A looping signal is circular: whatever is written past its
// end wraps round to the start, and a filter first runs over its end to settle before the pass
// that counts, so its last sample flows into its first exactly as any two neighbours do.
class Signal {
 public:
  Signal(int sampleRate, double seconds, bool looping = false);

  int sampleRate() const { return rate_; }
  std::size_t size() const { return samples_.size(); }
  bool looping() const { return looping_; }
  // The sample at which `seconds` falls (rounded), for placing events.
  std::size_t at(double seconds) const;
  float operator[](std::size_t i) const { return samples_[i]; }
  float& operator[](std::size_t i) { return samples_[i]; }

  // Past the end a loop wraps round; a one-shot drops the sample.
  void add(std::size_t i, float value) {
    if (i < samples_.size()) {
      samples_[i] += value;
    } else if (looping_ && !samples_.empty()) {
      samples_[i % samples_.size()] += value;
    }
  }
  // add() for a run of samples.
  void addSpan(std::size_t first, const float* values, std::size_t count, float gain = 1.0F);
  void mix(const Signal& other, float gain, std::size_t offset = 0) {
    addSpan(offset, other.samples_.data(), other.size(), gain);
  }
  // How many of `wanted` samples from `first` are heard: a one-shot ends at its end, so a
  // sound running past it need not be computed.
  std::size_t audible(std::size_t first, std::size_t wanted) const {
    if (looping_) return wanted;
    return first >= samples_.size() ? 0 : std::min(wanted, samples_.size() - first);
  }

  // Replaces every sample with processor.process(sample).
  template <class Processor>
  void filter(Processor& processor) {
    if (looping_) settle(processor);
    float* data = samples_.data();
    for (std::size_t i = 0, n = samples_.size(); i < n; ++i)
      data[i] = processor.process(data[i]);
  }
  // Adds gain * processor.process(sample) to every sample (a send, for reverb).
  template <class Processor>
  void send(Processor& processor, float gain) {
    if (looping_) settle(processor);
    float* data = samples_.data();
    for (std::size_t i = 0, n = samples_.size(); i < n; ++i)
      data[i] += gain * processor.process(data[i]);
  }

  float peak() const;
  float rms(std::size_t from, std::size_t count) const;
  void scale(float gain);
  void normalize(float targetPeak);
  // Rounds off peaks (a tanh-like curve) while keeping quiet parts as they are: punch without
  // clipping.
  void saturate(float drive);
  void fadeIn(double seconds);
  void fadeOut(double seconds);

  Clip toClip(std::string name) const;

 private:
  // Runs the end of the loop through the processor first, so its state at the first sample is
  // what it would be coming round from the last. Every processor here forgets within seconds.
  template <class Processor>
  void settle(Processor& processor) const {
    const std::size_t memory = static_cast<std::size_t>(kSettleSeconds * rate_);
    const std::size_t from = samples_.size() > memory ? samples_.size() - memory : 0;
    const float* data = samples_.data();
    for (std::size_t i = from, n = samples_.size(); i < n; ++i)
      processor.process(data[i]);
  }

  static constexpr double kSettleSeconds = 4.0;

  int rate_;
  bool looping_;
  std::vector<float> samples_;
};

}  // namespace content
