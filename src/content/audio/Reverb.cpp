#include "content/audio/Reverb.h"

#include <algorithm>
#include <cmath>

namespace content {

namespace {

// Mutually prime lengths (in samples at 44.1 kHz) so the echoes never pile up on one pitch.
constexpr std::array<int, 4> kCombLengths = {1116, 1277, 1422, 1557};
constexpr std::array<int, 2> kAllPassLengths = {556, 341};
constexpr float kAllPassGain = 0.5F;
constexpr float kInputGain = 0.18F;

std::size_t scaledLength(int length, int sampleRate, float size) {
  const double scaled = length * size * sampleRate / 44100.0;
  return static_cast<std::size_t>(std::max(1.0, std::round(scaled)));
}

}  // namespace

Reverb::Reverb(int sampleRate, float size, float feedback, float damping)
    : feedback_(std::clamp(feedback, 0.0F, 0.95F)), damping_(std::clamp(damping, 0.0F, 1.0F)) {
  std::size_t total = 0;
  for (std::size_t i = 0; i < kCombs; ++i) {
    combs_[i] = {total, scaledLength(kCombLengths[i], sampleRate, size), 0};
    total += combs_[i].length;
  }
  for (std::size_t i = 0; i < kAllPasses; ++i) {
    allPasses_[i] = {total, scaledLength(kAllPassLengths[i], sampleRate, size), 0};
    total += allPasses_[i].length;
  }
  memory_.assign(total, 0.0F);
}

float Reverb::process(float in) {
  // Locals throughout: the buffer is floats too, so the compiler would otherwise reload every
  // member after each store into it.
  const float input = in * kInputGain;
  const float feedback = feedback_;
  const float damping = damping_;
  float* memory = memory_.data();
  float out = 0;
  for (std::size_t i = 0; i < kCombs; ++i) {
    Line& comb = combs_[i];
    const std::size_t position = comb.position;
    const float delayed = memory[comb.start + position];
    const float damped = delayed + (damped_[i] - delayed) * damping;
    damped_[i] = damped;
    memory[comb.start + position] = input + damped * feedback;
    comb.position = position + 1 == comb.length ? 0 : position + 1;
    out += delayed;
  }
  for (Line& allPass : allPasses_) {
    const std::size_t position = allPass.position;
    const float delayed = memory[allPass.start + position];
    memory[allPass.start + position] = out + delayed * kAllPassGain;
    allPass.position = position + 1 == allPass.length ? 0 : position + 1;
    out = delayed - out;
  }
  return out;
}

}  // namespace content
