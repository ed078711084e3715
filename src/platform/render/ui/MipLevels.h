#pragma once

#include <cstdint>
#include <span>

#include <glm/glm.hpp>

namespace platform {

// The size of the level below one of `size` texels: half each way, rounded down, at least 1.
glm::ivec2 halvedSize(glm::ivec2 size);

// One level of a picture's mip chain from the level above: each RGBA8 texel of `to` (halvedSize
// of `size`) is the rounded mean of the two by two texels of `from` it covers. Where a side is
// odd its last row or column is left out, as the level below has none for it; where a side is 1
// it is repeated. Made on the CPU because a software renderer makes each level with a draw it
// then waits for: a texture's whole chain cost it some 5 to 20 ms.
void halveLevel(std::span<const std::uint8_t> from, glm::ivec2 size, std::span<std::uint8_t> to);

}  // namespace platform
