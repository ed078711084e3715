/*
 * Converts float samples to PCM, singly or in bulk.
 */
#include "engine/audio/Pcm16.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::int16_t toPcm16(float sample) {
  constexpr float kFullScale = 32767.0F;
  // NaN would pass through the clamp, leaving lround's result unspecified.
  if (std::isnan(sample)) return 0;
  return static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0F, 1.0F) * kFullScale));
}

void toPcm16(std::span<const float> samples, std::vector<std::int16_t>& out) {
  // transform adds no elements itself, so the room must exist first.
  out.resize(samples.size());
  std::transform(samples.begin(), samples.end(), out.begin(),
                 [](float sample) { return toPcm16(sample); });
}

}  // namespace engine
