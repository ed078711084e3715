#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/Font.h"

namespace platform {

// The glyphs of one font at one pixel size, packed on shelves into a single-channel coverage
// image (rows bottom to top, like a GL texture), rasterised the first time each is asked for.
// The image grows taller when it is full and never moves a glyph already placed, so texel
// positions handed out stay valid. A glyph that finds no room at all reads as blank.
class GlyphAtlas {
 public:
  struct Entry {
    glm::ivec2 texel{0, 0};   // bottom-left of the bitmap in the image
    glm::ivec2 size{0, 0};    // 0 x 0 for blank glyphs
    glm::ivec2 offset{0, 0};  // bitmap bottom-left relative to the pen point
  };

  // A shelf holds several glyphs of the largest size the renderer asks for.
  static constexpr int kWidth = 1024;
  static constexpr int kInitialHeight = 256;
  static constexpr int kMaxHeight = 4096;
  static constexpr int kPadding = 1;  // empty texels around each glyph against filtering bleed

  GlyphAtlas(const engine::Font& font, int pixelSize);
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  // Unique among all atlases made by this process, for caches of what was uploaded.
  std::uint64_t id() const { return id_; }
  int pixelSize() const { return pixelSize_; }

  const Entry& glyph(int index);

  int width() const { return kWidth; }
  int height() const { return height_; }
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  // Changes whenever the pixels do.
  std::uint64_t generation() const { return generation_; }

 private:
  // Room for a w x h block; false when even the tallest image has none.
  bool reserve(int w, int h, glm::ivec2& at);

  const engine::Font& font_;
  std::uint64_t id_;
  int pixelSize_;
  int height_ = kInitialHeight;
  std::vector<std::uint8_t> pixels_;
  std::uint64_t generation_ = 0;
  std::unordered_map<int, Entry> entries_;
  glm::ivec2 cursor_{kPadding, kPadding};  // where the next glyph goes on the open shelf
  int shelfHeight_ = 0;
  engine::Font::GlyphBitmap scratch_;
};

}  // namespace platform
