/*
 * Lays out text in rectangles and checks the resulting lines, font size and glyph quads against
 * the font's own metrics. A layout breaks the text to the width, shrinks the font if the block
 * does not fit, then aligns each line and centres the block vertically. One layout object can be
 * used again, and each call replaces the earlier result. Lines refer back to the text by offsets,
 * so the tests keep the string to read them.
 */
#include "engine/ui/TextLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Font.h"
#include "engine/ui/UiTestScene.h"

namespace {

using Lines = std::vector<std::string>;
using Alignment = engine::Text::Alignment;

const engine::Font& font() {
  return engine::Font::standard();
}

engine::RectTransform::Rect rectAt(glm::vec2 center, glm::vec2 size) {
  return {center - size * 0.5F, center + size * 0.5F};
}

Lines shownLines(const engine::TextLayout& layout, std::string_view text) {
  Lines shown;
  for (const auto& line : layout.lines()) {
    // `begin` and `end` are byte offsets, with `end` just past the last byte shown. They mean
    // something only for the very text that was laid out.
    shown.emplace_back(text.substr(line.begin, line.end - line.begin));
  }
  return shown;
}

// Everything the layout placed lies in `rect`: every line's advance and the block's ascent to
// descent, and the ink with a unit of slack for overhanging glyph edges.
void expectInside(const engine::TextLayout& layout, const engine::RectTransform::Rect& rect) {
  constexpr float kSlack = 1e-2F;
  const float size = layout.fontSize();
  // Stops here when there are no lines, since front() and back() need at least one. It leaves only
  // this helper; the calling test carries on.
  ASSERT_FALSE(layout.lines().empty());
  EXPECT_LE(layout.lines().front().origin.y + font().ascent(size), rect.max.y + kSlack);
  EXPECT_GE(layout.lines().back().origin.y + font().descent(size), rect.min.y - kSlack);
  for (const auto& line : layout.lines()) {
    EXPECT_GE(line.origin.x, rect.min.x - kSlack);
    EXPECT_LE(line.origin.x + line.width, rect.max.x + kSlack);
  }
  for (const auto& glyph : layout.glyphs()) {
    EXPECT_TRUE(rect.contains(glyph.min + glm::vec2(1)) && rect.contains(glyph.max - glm::vec2(1)))
        << "glyph " << glyph.index << " spills";
  }
}

TEST(TextLayoutTest, BreaksAtSpacesToFitTheWidthAndAtNewlines) {
  const float size = 40;
  // Cases take their width from the font, one unit more or less than "one two" needs, so that this
  // single unit decides whether the line wraps.
  const float twoWords = font().lineWidth("one two", size);
  struct Case {
    const char* name;
    std::string text;
    float width;
    Lines lines;
  };
  const Case cases[] = {
      {"fits", "one two", twoWords + 1, {"one two"}},
      {"wraps greedily", "one two three four", twoWords + 1, {"one two", "three", "four"}},
      {"spaces at a wrap are dropped",
       "one   two",
       font().lineWidth("one", size) + 1,
       {"one", "two"}},
      {"an indent stays", "  one", 600, {"  one"}},
      {"trailing spaces show nowhere", "one  ", 600, {"one"}},
      {"newlines", "one\ntwo three", 600, {"one", "two three"}},
      {"empty lines keep their place", "one\n\ntwo", 600, {"one", "", "two"}},
      {"a newline wraps too", "one two\nthree", twoWords - 1, {"one", "two", "three"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::TextLayout layout;
    // A height of 1000 leaves ample room, so that only the width matters and the size is kept.
    const auto rect = rectAt({0, 0}, {c.width, 1000});
    layout.layout(font(), c.text, size, Alignment::Left, rect);
    EXPECT_EQ(shownLines(layout, c.text), c.lines);
    EXPECT_EQ(layout.fontSize(), size) << "nothing needed shrinking";
    for (std::size_t i = 0; i < layout.lines().size(); ++i) {
      const auto& line = layout.lines()[i];
      // Compared with the width of the shown text, so spaces dropped at a wrap or at the end must
      // not count.
      EXPECT_NEAR(line.width, font().lineWidth(c.lines[i], size), 1e-2);
      if (i > 0) {
        // Every baseline lies one line height below the one before, and an empty line takes up its
        // full height too.
        EXPECT_NEAR(layout.lines()[i - 1].origin.y - line.origin.y, font().lineHeight(size), 1e-3);
      }
    }
  }
}

TEST(TextLayoutTest, AlignsEachLineAndCentresTheBlockVertically) {
  const std::string text = "LEVEL\nCOMPLETED";
  const auto rect = rectAt({120, -300}, {700, 400});
  struct Case {
    Alignment alignment;
    float anchor;  // the x each line's `share` of its width sits at
    float share;
  };
  // The rectangle spans x -230 to 470. A line's left end, middle or right end has to sit at -230,
  // 120 or 470, which `share` expresses as 0, 0.5 or 1 times its width.
  const Case cases[] = {{Alignment::Left, rect.min.x, 0},
                        {Alignment::Center, 120, 0.5F},
                        {Alignment::Right, rect.max.x, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.alignment));
    engine::TextLayout layout;
    layout.layout(font(), text, 60, c.alignment, rect);
    ASSERT_EQ(layout.lines().size(), 2U);
    // Lines of equal width would hide a layout that aligns the block as a whole instead of line by
    // line.
    EXPECT_NE(layout.lines()[0].width, layout.lines()[1].width);
    for (const auto& line : layout.lines()) {
      EXPECT_NEAR(line.origin.x + line.width * c.share, c.anchor, 1e-3);
    }
    // The block reaches from the first line's ascent to the last line's descent, and the middle of
    // the two must be the rectangle's centre at y -300.
    const float top = layout.lines().front().origin.y + font().ascent(60);
    const float bottom = layout.lines().back().origin.y + font().descent(60);
    EXPECT_NEAR((top + bottom) * 0.5F, rect.center().y, 1e-3);
    expectInside(layout, rect);
  }
}

TEST(TextLayoutTest, ShrinksSoThatALabelNeverSpills) {
  struct Case {
    std::string text;
    float size;
    glm::vec2 room;
  };
  // Each text is too large for its room in width, in height or in both, so every case has to
  // shrink. The multiplication sign is its own literal because the 2 after it would otherwise be
  // read as part of the hex escape.
  const Case cases[] = {
      {"12.00k", 90, {200, 120}},      // one word wider than the rectangle
      {"CLAIM NOW!", 90, {320, 120}},  // two lines would be too tall
      {"NO INTERNET CONNECTION, PLEASE TRY AGAIN LATER", 60, {500, 150}},
      {"\xC3\x97"
       "2.5 REWARD",
       80,
       {150, 300}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    engine::TextLayout layout;
    const auto rect = rectAt({-40, 200}, c.room);
    layout.layout(font(), c.text, c.size, Alignment::Center, rect);
    EXPECT_LT(layout.fontSize(), c.size);
    expectInside(layout, rect);
    // Tight: asked for a few percent more, the layout has to shrink again.
    engine::TextLayout larger;
    larger.layout(font(), c.text, layout.fontSize() * 1.03F, Alignment::Center, rect);
    EXPECT_LT(larger.fontSize(), layout.fontSize() * 1.03F) << "shrunk further than needed";
  }
}

TEST(TextLayoutTest, GlyphQuadsFollowThePenAndSkipBlanks) {
  const std::string text = "AV x\xC3\x97";
  engine::TextLayout layout;
  layout.layout(font(), text, 50, Alignment::Left, rectAt({0, 0}, {800, 100}));
  ASSERT_EQ(layout.lines().size(), 1U);
  // Stops the test on a wrong count, since the loop below indexes the glyphs without checking.
  ASSERT_EQ(layout.glyphs().size(), 4U) << "the space has no quad";
  const char32_t codepoints[] = {U'A', U'V', U'x', 0xD7};
  float pen = layout.lines()[0].origin.x;
  int previous = -1;
  std::size_t quad = 0;
  // Retraces the pen through all five characters, while `quad` counts only those that are drawn.
  // The space has no quad but still moves the pen and takes part in kerning.
  for (char32_t c : {U'A', U'V', U' ', U'x', char32_t{0xD7}}) {
    const int glyph = font().glyphIndex(c);
    // Kerning shifts the pen before the glyph is placed and the advance follows afterwards, so a
    // glyph's own position already includes the kerning with its predecessor.
    if (previous >= 0) pen += font().kerning(previous, glyph, 50);
    if (c != U' ') {
      const auto& placed = layout.glyphs()[quad];
      EXPECT_EQ(placed.index, font().glyphIndex(codepoints[quad]));
      EXPECT_NEAR(placed.pen.x, pen, 1e-3);
      EXPECT_EQ(placed.pen.y, layout.lines()[0].origin.y);
      const auto box = font().glyphBox(glyph, 50);
      EXPECT_NEAR(placed.min.x, pen + box.min.x, 1e-3);
      EXPECT_NEAR(placed.max.y, placed.pen.y + box.max.y, 1e-3);
      ++quad;
    }
    pen += font().advance(glyph, 50);
    previous = glyph;
  }
}

TEST(TextLayoutTest, EmptyOrBlankTextPlacesNothing) {
  engine::TextLayout layout;
  // Fills the layout first, so that the checks below prove old glyphs are cleared and not merely
  // that none were added.
  layout.layout(font(), "stale", 40, Alignment::Center, rectAt({0, 0}, {400, 100}));
  ASSERT_FALSE(layout.glyphs().empty());
  for (const char* text : {"", "   "}) {
    layout.layout(font(), text, 40, Alignment::Center, rectAt({0, 0}, {400, 100}));
    EXPECT_TRUE(layout.glyphs().empty()) << '"' << text << '"';
  }
  layout.layout(font(), "", 40, Alignment::Center, rectAt({0, 0}, {400, 100}));
  EXPECT_TRUE(layout.lines().empty());
  // A font size of 0 gives no lines either, although the text itself is not empty.
  layout.layout(font(), "hidden", 0, Alignment::Center, rectAt({0, 0}, {400, 100}));
  EXPECT_TRUE(layout.lines().empty());
}

TEST(TextLayoutTest, ATextIsLaidOutInItsWorldRectAtItsScale) {
  uitest::UiScene scene;
  engine::SceneObject& root = scene.canvas("ui");
  engine::SceneObject& popup = scene.rect("popup", root, {100, 50}, {600, 600});
  // Halves everything below the popup. The label's 400 x 100 becomes 200 x 50, and its offset of
  // 200 becomes 100.
  popup.transform().setLocalScale({0.5F, 0.5F, 1});
  auto& label = scene.rect("label", popup, {0, 200}, {400, 100}).addComponent<engine::Text>();
  label.setText("100");
  label.setFontSize(80);
  label.setAlignment(Alignment::Right);

  engine::TextLayout layout;
  layout.layout(font(), label);
  const auto rect = label.rectTransform()->worldRect();
  // The font size follows the same scale, 80 * 0.5 = 40, so the text keeps its proportion to the
  // rectangle it is laid out in.
  EXPECT_NEAR(layout.fontSize(), 40, 1e-3);
  ASSERT_EQ(layout.lines().size(), 1U);
  EXPECT_NEAR(layout.lines()[0].origin.x + layout.lines()[0].width, rect.max.x, 1e-3);
  expectInside(layout, rect);
}

}  // namespace
