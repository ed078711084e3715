/*
 * Plans instanced draws by sorting key indices until like keys are neighbours, cutting the sorted
 * list into runs, and then ordering the runs by their nearest member.
 */
#include "platform/render/DrawBatches.h"

#include <algorithm>
#include <functional>

namespace platform {

namespace {

bool alike(const DrawKey& a, const DrawKey& b) {
  return a.mesh == b.mesh && a.material == b.material && a.mirrored == b.mirrored;
}

}  // namespace

void planDrawBatches(std::span<const DrawKey> keys, std::vector<std::size_t>& order,
                     std::vector<DrawBatch>& batches) {
  batches.clear();
  order.resize(keys.size());
  for (std::size_t i = 0; i < keys.size(); ++i)
    order[i] = i;
  std::stable_sort(order.begin(), order.end(), [keys](std::size_t a, std::size_t b) {
    const DrawKey& x = keys[a];
    const DrawKey& y = keys[b];
    // std::less gives unrelated pointers a total order, which a plain < does not promise.
    if (x.material != y.material) return std::less<>()(x.material, y.material);
    if (x.mesh != y.mesh) return std::less<>()(x.mesh, y.mesh);
    return x.mirrored < y.mirrored;
  });
  for (std::size_t at = 0; at < order.size(); ++at) {
    const DrawKey& key = keys[order[at]];
    // Like keys are adjacent after the sort, so comparing with the first of the last run is
    // enough.
    if (batches.empty() || !alike(keys[order[batches.back().first]], key)) {
      batches.push_back({at, 0, key.depth});
    }
    DrawBatch& batch = batches.back();
    ++batch.count;
    batch.depth = std::min(batch.depth, key.depth);
  }
  // Only the runs move here; `first` still points into the unchanged `order`.
  std::stable_sort(batches.begin(), batches.end(),
                   [](const DrawBatch& a, const DrawBatch& b) { return a.depth < b.depth; });
}

}  // namespace platform
