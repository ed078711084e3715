#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

// A sample in [-1, 1] as signed 16-bit PCM, rounded to the nearest step; louder samples are
// clipped and a non-number is silence. Full scale is symmetric (+-32767) so that a clip and its
// negation sound alike.
std::int16_t toPcm16(float sample);
void toPcm16(std::span<const float> samples, std::vector<std::int16_t>& out);

}  // namespace engine
