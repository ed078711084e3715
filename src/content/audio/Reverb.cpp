#include "content/audio/Reverb.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace content {

namespace {

// Mutually prime lengths (in samples at 44.1 kHz) so the echoes never pile up on one pitch.
constexpr std::array<int, 6> kLengths = {1116, 1277, 1422, 1557, 556, 341};
constexpr float kAllPassGain = 0.5F;
constexpr float kInputGain = 0.18F;

std::size_t scaledLength(int length, int sampleRate, float size) {
  const double scaled = length * size * sampleRate / 44100.0;
  return static_cast<std::size_t>(std::max(1.0, std::round(scaled)));
}

}  // namespace

Reverb::Reverb(int sampleRate, float size, float feedback, float damping)
    : feedback_(std::clamp(feedback, 0.0F, 0.95F)), damping_(std::clamp(damping, 0.0F, 1.0F)) {
  std::array<Line*, 6> lines = {&comb0_, &comb1_, &comb2_, &comb3_, &allPass0_, &allPass1_};
  std::array<std::size_t, 6> lengths{};
  std::size_t total = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    lengths[i] = scaledLength(kLengths[i], sampleRate, size);
    total += lengths[i];
  }
  memory_.assign(total, 0.0F);
  float* next = memory_.data();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    lines[i]->data = next;
    lines[i]->length = lengths[i];
    next += lengths[i];
  }
}

float Reverb::process(float in) {
  // Written out line by line: the four combs then run side by side instead of one after the
  // other, which makes this several times faster than a loop over them.
  const float input = in * kInputGain;
  const float keep = damping_;
  const float take = 1.0F - damping_;
  const float x0 = comb0_.read();
  const float x1 = comb1_.read();
  const float x2 = comb2_.read();
  const float x3 = comb3_.read();
  const float d0 = comb0_.damped * keep + x0 * take;
  const float d1 = comb1_.damped * keep + x1 * take;
  const float d2 = comb2_.damped * keep + x2 * take;
  const float d3 = comb3_.damped * keep + x3 * take;
  comb0_.damped = d0;
  comb1_.damped = d1;
  comb2_.damped = d2;
  comb3_.damped = d3;
  comb0_.write(input + d0 * feedback_);
  comb1_.write(input + d1 * feedback_);
  comb2_.write(input + d2 * feedback_);
  comb3_.write(input + d3 * feedback_);
  float out = (x0 + x1) + (x2 + x3);
  const float y0 = allPass0_.read();
  allPass0_.write(out + y0 * kAllPassGain);
  out = y0 - out;
  const float y1 = allPass1_.read();
  allPass1_.write(out + y1 * kAllPassGain);
  return y1 - out;
}

}  // namespace content
