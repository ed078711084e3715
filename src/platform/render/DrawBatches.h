#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace platform {

// What decides whether two meshes can share one instanced draw, and where one stands.
struct DrawKey {
  const void* mesh = nullptr;
  const void* material = nullptr;
  bool mirrored = false;  // drawn with the other winding
  float depth = 0;        // along the view
};

// A run of `order` drawn as one: keys order[first] .. order[first + count - 1].
struct DrawBatch {
  std::size_t first = 0;
  std::size_t count = 0;
  float depth = 0;  // the nearest member's
};

// Groups keys alike in mesh, material and winding into batches, nearest batch first (so the
// depth test still spares most hidden pixels); members keep their order within a batch.
// `order` receives the key indices batch by batch. Allocation-free once the lists have grown.
void planDrawBatches(std::span<const DrawKey> keys, std::vector<std::size_t>& order,
                     std::vector<DrawBatch>& batches);

}  // namespace platform
