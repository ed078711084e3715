/*
 * Shrinks RGBA8 images to half size, one level per call. Each output texel averages four input
 * texels channel by channel. The caller provides the output, with room for width times height
 * times four bytes of the halved size.
 */
#include "platform/render/ui/MipLevels.h"

#include <algorithm>
#include <cstddef>

namespace platform {

glm::ivec2 halvedSize(glm::ivec2 size) {
  return glm::max(size / 2, glm::ivec2(1));
}

void halveLevel(std::span<const std::uint8_t> from, glm::ivec2 size, std::span<std::uint8_t> to) {
  const glm::ivec2 below = halvedSize(size);
  const auto at = [&](int x, int y) {
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(size.x) +
            static_cast<std::size_t>(x)) *
           4;
  };
  for (int y = 0; y < below.y; ++y) {
    // A height of 5 gives two rows, from input rows 0 to 3. A height of 1 clamps this to row 0,
    // which is then counted twice.
    const int top = std::min(2 * y + 1, size.y - 1);
    for (int x = 0; x < below.x; ++x) {
      const int right = std::min(2 * x + 1, size.x - 1);
      const std::size_t a = at(2 * x, 2 * y), b = at(right, 2 * y);
      const std::size_t c = at(2 * x, top), d = at(right, top);
      const std::size_t out = (static_cast<std::size_t>(y) * static_cast<std::size_t>(below.x) +
                               static_cast<std::size_t>(x)) *
                              4;
      for (std::size_t channel = 0; channel < 4; ++channel) {
        const unsigned sum =
            from[a + channel] + from[b + channel] + from[c + channel] + from[d + channel];
        // Adding 2 rounds to nearest: a sum of 6 gives 2, not 1.
        to[out + channel] = static_cast<std::uint8_t>((sum + 2) / 4);
      }
    }
  }
}

}  // namespace platform
