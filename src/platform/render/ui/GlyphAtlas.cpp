/*
 * Draws each glyph into the shared image the first time it is asked for and answers later requests
 * from the entry kept then. A miss rasterises into the reused scratch bitmap, takes a place from
 * the shelf cursor and copies the rows in. Both a copied glyph and a taller image raise the
 * generation, so whoever holds a texture copy can tell it is out of date.
 */
#include "platform/render/ui/GlyphAtlas.h"

#include <algorithm>
#include <cstddef>

namespace platform {

namespace {

std::uint64_t nextAtlasId() {
  static std::uint64_t last = 0;
  return ++last;
}

}  // namespace

GlyphAtlas::GlyphAtlas(const engine::Font& font, int pixelSize)
    : font_(font),
      id_(nextAtlasId()),
      pixelSize_(pixelSize),
      pixels_(static_cast<std::size_t>(kWidth) * kInitialHeight, 0) {}

const GlyphAtlas::Entry& GlyphAtlas::glyph(int index) {
  const auto found = entries_.find(index);
  if (found != entries_.end()) return found->second;

  Entry entry;
  font_.rasterize(index, static_cast<float>(pixelSize_), {0, 0}, scratch_);
  // A glyph without coverage or without room keeps size 0 x 0 and is stored all the same, so it is
  // not rasterised again on every request.
  if (scratch_.width > 0 && scratch_.height > 0 &&
      reserve(scratch_.width, scratch_.height, entry.texel)) {
    entry.size = {scratch_.width, scratch_.height};
    entry.offset = scratch_.offset;
    for (int row = 0; row < entry.size.y; ++row) {
      const auto* from = scratch_.coverage.data() + static_cast<std::size_t>(row) * entry.size.x;
      auto* to =
          pixels_.data() + static_cast<std::size_t>(entry.texel.y + row) * kWidth + entry.texel.x;
      std::copy(from, from + entry.size.x, to);
    }
    ++generation_;
  }
  return entries_.emplace(index, entry).first->second;
}

bool GlyphAtlas::reserve(int w, int h, glm::ivec2& at) {
  if (w + 2 * kPadding > kWidth) return false;
  // With the cursor at x 1000, a glyph 30 wide would end at 1031 with its padding, past 1024, so
  // it opens a new shelf.
  if (cursor_.x + w + kPadding > kWidth) {  // the open shelf is full: start one above it
    cursor_ = {kPadding, cursor_.y + shelfHeight_ + kPadding};
    shelfHeight_ = 0;
  }
  while (cursor_.y + h + kPadding > height_) {
    if (height_ >= kMaxHeight) return false;
    // Rows keep their stride, so the image only gains rows on top and nothing moves.
    height_ *= 2;
    pixels_.resize(static_cast<std::size_t>(kWidth) * static_cast<std::size_t>(height_), 0);
    ++generation_;
  }
  at = cursor_;
  cursor_.x += w + kPadding;
  shelfHeight_ = std::max(shelfHeight_, h);
  return true;
}

}  // namespace platform
