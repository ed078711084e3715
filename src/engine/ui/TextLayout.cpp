/*
 * Breaks text into lines, shrinks it to fit a rectangle and places its glyphs. layout() decodes
 * the text into items measured once at the requested size, and breakLines() groups them into
 * spans, again for each size tried. Spans therefore hold unscaled widths, and the chosen factor
 * `k` is applied when the lines and glyphs are written out.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/ui/Font.h"

namespace engine {

namespace {

// Float slack when a line is measured against the width it was shrunk to fit exactly.
constexpr float kFitSlack = 1e-3F;
// Halvings of the size range when the lines are too tall: well below a pixel at any size.
constexpr int kFitSteps = 14;

}  // namespace

// Returns the widest piece that could not be broken, not the widest line: a word that starts a
// line, with its paragraph's indent. Lines joined from several words already fit `maxWidth`.
float TextLayout::breakLines(float maxWidth) {
  spans_.clear();
  float widest = 0;
  const auto measure = [this](std::size_t first, std::size_t last) {
    float width = 0;
    for (std::size_t i = first; i < last; ++i) {
      // The first item's kerning is against an item that is not on this line, so it is left out.
      width += items_[i].advance + (i > first ? items_[i].kern : 0);
    }
    return width;
  };
  std::size_t paragraph = 0;
  // The end itself counts as a paragraph start, so text ending in a newline gets a last, empty
  // line.
  while (paragraph <= items_.size()) {
    std::size_t stop = paragraph;
    while (stop < items_.size() && !items_[stop].newline)
      ++stop;

    bool haveWord = false;
    Span line{paragraph, paragraph, 0};
    for (std::size_t at = paragraph; at < stop;) {
      const std::size_t spaces = at;
      while (at < stop && items_[at].space)
        ++at;
      const std::size_t word = at;
      while (at < stop && !items_[at].space)
        ++at;
      if (word == at) break;  // trailing spaces show on no line
      if (!haveWord) {
        // Spaces that open a paragraph are the author's indent; those at a wrap are not.
        line.first = spaces == paragraph ? paragraph : word;
        line.last = at;
        line.width = measure(line.first, at);
        widest = std::max(widest, line.width);
        haveWord = true;
        continue;
      }
      float joined = line.width;
      for (std::size_t i = spaces; i < at; ++i)
        joined += items_[i].advance + items_[i].kern;
      // With a width of 100, a line of 60, a space of 10 and a word of 35 make 105, so the word
      // opens a new line of width 35 and the space belongs to neither.
      if (joined <= maxWidth + kFitSlack) {
        line.last = at;
        line.width = joined;
      } else {
        spans_.push_back(line);
        line = {word, at, measure(word, at)};
        widest = std::max(widest, line.width);
      }
    }
    spans_.push_back(line);
    paragraph = stop + 1;
  }
  return widest;
}

float TextLayout::blockHeight(const Font& font, float size) const {
  if (spans_.empty()) return 0;
  // The line gap counts between lines but not after the last: three lines at size 20 with a gap of
  // 2 take 20 + 2 * 22 = 64.
  return font.ascent(size) - font.descent(size) +
         static_cast<float>(spans_.size() - 1) * font.lineHeight(size);
}

void TextLayout::layout(const Font& font, std::string_view text, float fontSize,
                        Text::Alignment alignment, const RectTransform::Rect& rect) {
  items_.clear();
  spans_.clear();
  lines_.clear();
  glyphs_.clear();
  fontSize_ = fontSize;
  // Written as a negation so that a NaN size is turned away as well.
  if (text.empty() || !(fontSize > 0)) return;

  int previous = -1;
  for (std::size_t at = 0; at < text.size();) {
    Item item;
    item.begin = at;
    const char32_t codepoint = Font::decodeUtf8(text, at);
    item.end = at;
    item.newline = codepoint == U'\n';
    if (item.newline) {
      previous = -1;
      items_.push_back(item);
      continue;
    }
    item.space = codepoint == U' ';
    item.glyph = font.glyphIndex(codepoint);
    item.advance = font.advance(item.glyph, fontSize);
    item.kern = previous >= 0 ? font.kerning(previous, item.glyph, fontSize) : 0;
    previous = item.glyph;
    items_.push_back(item);
  }

  // Widths scale linearly with the size, so a size `k` times the requested one is the
  // requested one broken at a width 1 / k times the rectangle's.
  const glm::vec2 room = glm::max(rect.size(), glm::vec2(0));
  // Capped at 1, so text requested below kMinFontSize is not enlarged to it.
  const float minimum = std::min(1.0F, kMinFontSize / fontSize);
  const float widest = breakLines(room.x);
  float k = 1;
  if (widest > room.x + kFitSlack) {
    // A word of 125 in a room of 100 gives k = 0.8 and lines broken at 125. When the minimum wins,
    // the word still sticks out.
    k = std::max(minimum, room.x / widest);
    breakLines(room.x / k);
  }
  if (blockHeight(font, fontSize * k) > room.y + kFitSlack && k > minimum) {
    // Fewer and lower lines at every smaller size, so the fitting sizes form one range.
    float fits = minimum;
    float spills = k;
    for (int step = 0; step < kFitSteps; ++step) {
      const float middle = (fits + spills) * 0.5F;
      breakLines(room.x / middle);
      (blockHeight(font, fontSize * middle) <= room.y + kFitSlack ? fits : spills) = middle;
    }
    k = fits;
    // The last size tried may have been one that spills, so the spans are built again for the
    // chosen one.
    breakLines(room.x / k);
  }
  fontSize_ = fontSize * k;

  const float size = fontSize_;
  const float lineHeight = font.lineHeight(size);
  // Centres the block, y up: around a centre of 50, one line with ascent 16 and descent -4 has its
  // baseline at 50 + 10 - 16 = 44.
  float baseline = rect.center().y + blockHeight(font, size) * 0.5F - font.ascent(size);
  for (const Span& span : spans_) {
    Line line;
    // An empty last line has no item to take its position from, so it begins at the end of the
    // text.
    line.begin = span.first < items_.size() ? items_[span.first].begin : text.size();
    line.end = span.first < span.last ? items_[span.last - 1].end : line.begin;
    line.width = span.width * k;
    float x = rect.min.x;
    if (alignment == Text::Alignment::Center) x = rect.center().x - line.width * 0.5F;
    if (alignment == Text::Alignment::Right) x = rect.max.x - line.width;
    line.origin = {x, baseline};
    line.firstGlyph = glyphs_.size();
    glm::vec2 pen = line.origin;
    for (std::size_t i = span.first; i < span.last; ++i) {
      const Item& item = items_[i];
      if (i > span.first) pen.x += item.kern * k;
      const Font::GlyphBox box = font.glyphBox(item.glyph, size);
      // Spaces have no ink and add no glyph, but still move the pen.
      if (box.max.x > box.min.x && box.max.y > box.min.y) {
        glyphs_.push_back({item.glyph, pen, pen + box.min, pen + box.max});
      }
      pen.x += item.advance * k;
    }
    line.glyphCount = glyphs_.size() - line.firstGlyph;
    lines_.push_back(line);
    baseline -= lineHeight;
  }
}

void TextLayout::layout(const Font& font, const Text& text) {
  const RectTransform* rect = text.rectTransform();
  if (rect == nullptr) {
    // Empty text clears the lines and glyphs of an earlier layout.
    layout(font, {}, 0, text.alignment(), {});
    return;
  }
  // worldRect() is in canvas units, so the font size is scaled to match: 40 under a scale of 0.5
  // is laid out at 20.
  const float scale = std::abs(text.transform().lossyScale().y);
  layout(font, text.text(), static_cast<float>(text.fontSize()) * scale, text.alignment(),
         rect->worldRect());
}

}  // namespace engine
