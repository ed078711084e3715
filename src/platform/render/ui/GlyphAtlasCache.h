#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/ui/GlyphAtlas.h"

namespace platform {

// Glyph atlases by pixel size, made on demand. Sizes are rounded to a few steps so that a label
// scaling in an animation does not make an atlas per frame, and atlases unused for a while are
// dropped once there are too many; never one used in the current frame.
class GlyphAtlasCache {
 public:
  // Exact sizes up to here; above, whole-pixel steps of about 4 %, so text is drawn from an
  // atlas at most half a step (about 2.3 %) off its size.
  static constexpr int kExactUpTo = 64;
  static constexpr int kMaxPixelSize = 160;  // larger text is drawn from this size, scaled up
  static constexpr int kMinPixelSize = 2;    // smaller text is not drawn at all
  static constexpr std::size_t kMaxAtlases = 24;

  explicit GlyphAtlasCache(const engine::Font& font) : font_(font) {}

  const engine::Font& font() const { return font_; }

  // The atlas size text of `pixelSize` is drawn from; 0 when it is too small to draw.
  static int atlasSizeFor(float pixelSize);

  // Call once per frame before asking for atlases.
  void beginFrame() { ++frame_; }
  // nullptr when the text is too small to draw.
  GlyphAtlas* atlasFor(float pixelSize);

  std::size_t size() const { return atlases_.size(); }
  // Ids of the atlases dropped since the last call, so that their textures can go too.
  std::vector<std::uint64_t>& dropped() { return dropped_; }

 private:
  struct Slot {
    std::unique_ptr<GlyphAtlas> atlas;
    std::uint64_t lastUsed = 0;
  };

  const engine::Font& font_;
  std::vector<Slot> atlases_;
  std::vector<std::uint64_t> dropped_;
  std::uint64_t frame_ = 0;
};

}  // namespace platform
