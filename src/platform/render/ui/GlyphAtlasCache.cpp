/*
 * Picks the atlas that text of a given pixel size is drawn from. The wanted size is first snapped
 * to one of a fixed set of sizes, then looked up among the live atlases, and an atlas is made when
 * none matches. Each hit stamps its slot with the frame count, and that stamp decides which atlas
 * goes when the list is full.
 */
#include "platform/render/ui/GlyphAtlasCache.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace platform {

namespace {

// The whole-pixel sizes above the exact range, each about 4 % above the one before, ending on
// the largest.
const std::vector<int>& steppedSizes() {
  static const std::vector<int> sizes = [] {
    std::vector<int> made{GlyphAtlasCache::kExactUpTo};
    while (made.back() < GlyphAtlasCache::kMaxPixelSize) {
      // 64 is followed by 67, 70 and 73. Taking at least one pixel more guarantees that the loop
      // ends.
      const int next = std::max(made.back() + 1, static_cast<int>(std::lround(made.back() * 1.04)));
      made.push_back(std::min(next, GlyphAtlasCache::kMaxPixelSize));
    }
    return made;
  }();
  return sizes;
}

}  // namespace

int GlyphAtlasCache::atlasSizeFor(float pixelSize) {
  // The negated test also turns NaN into 0.
  if (!(pixelSize >= static_cast<float>(kMinPixelSize) - 0.5F)) return 0;
  if (pixelSize <= static_cast<float>(kExactUpTo)) return static_cast<int>(std::lround(pixelSize));
  if (pixelSize >= static_cast<float>(kMaxPixelSize)) return kMaxPixelSize;
  // The nearest step by ratio, so the drawn scale stays within half a step of 1.
  int best = kExactUpTo;
  float bestError = std::numeric_limits<float>::infinity();
  for (int size : steppedSizes()) {
    // For 68 the errors are about 0.015 against 67 and 0.029 against 70, so 67 wins.
    const float error = std::abs(std::log(pixelSize / static_cast<float>(size)));
    if (error < bestError) {
      best = size;
      bestError = error;
    }
  }
  return best;
}

GlyphAtlas* GlyphAtlasCache::atlasFor(float pixelSize) {
  const int size = atlasSizeFor(pixelSize);
  if (size == 0) return nullptr;
  for (Slot& slot : atlases_) {
    if (slot.atlas->pixelSize() == size) {
      slot.lastUsed = frame_;
      return slot.atlas.get();
    }
  }
  if (atlases_.size() >= kMaxAtlases) {
    const auto oldest =
        std::min_element(atlases_.begin(), atlases_.end(),
                         [](const Slot& a, const Slot& b) { return a.lastUsed < b.lastUsed; });
    // If even the oldest was used this frame, all were, and their pointers may sit in batches; the
    // list then grows past its limit instead.
    if (oldest->lastUsed < frame_) {
      dropped_.push_back(oldest->atlas->id());
      atlases_.erase(oldest);
    }
  }
  atlases_.push_back({std::make_unique<GlyphAtlas>(font_, size), frame_});
  return atlases_.back().atlas.get();
}

}  // namespace platform
