#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <string>

#include "e2e/GameHarness.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "game/economy/NumberSystem.h"

namespace e2e {
namespace {

// Every codepoint of the texts seen, with one text it came from.
using Seen = std::map<char32_t, std::string>;

void note(Seen& seen, const std::string& text) {
  for (std::size_t at = 0; at < text.size();) {
    const char32_t codepoint = engine::Font::decodeUtf8(text, at);
    seen.emplace(codepoint, text);
  }
}

// Every label of the scene, shown or not: panels that are closed now open later.
void noteLabels(Seen& seen, engine::Engine& engine) {
  for (engine::Component* component : engine.world().componentsOf<engine::Text>())
    note(seen, static_cast<engine::Text*>(component)->text());
}

TEST(GlyphCoverage, EveryTextTheGameShowsThroughALevelHasItsGlyphInTheEmbeddedFont) {
  GameHarness game;
  Seen seen;
  noteLabels(seen, game.engine());
  game.play();
  ASSERT_TRUE(game.stepUntil(
      [&] {
        noteLabels(seen, game.engine());
        return game.levelComplete();
      },
      60 * 60));
  // The popup's buttons come a moment after it.
  ASSERT_TRUE(game.stepUntil(
      [&] {
        noteLabels(seen, game.engine());
        return game.engine().find("CompletePopup/NoThanks") != nullptr;
      },
      60 * 10));
  game.tap("CompletePopup/NoThanks");
  game.step(240);
  noteLabels(seen, game.engine());
  // Counts as the labels abbreviate them, up to the largest balance.
  for (const int value :
       {0, 7, 999, 1000, 1500, 12345, 999999, 1000000, 2500000, 123456789, 1000000000, INT_MAX}) {
    note(seen, game::NumberSystem::GetAbreviation(value));
  }
  ASSERT_GT(seen.size(), 20U) << "the labels were read";

  const engine::Font& font = engine::Font::standard();
  for (const auto& [codepoint, text] : seen) {
    if (codepoint == U' ') continue;
    EXPECT_NE(font.glyphIndex(codepoint), 0)
        << "U+" << std::hex << static_cast<unsigned>(codepoint) << " of \"" << text << "\"";
  }
}

TEST(GlyphCoverage, TheEmbeddedFontHoldsOnlyTheGlyphsTheGameDraws) {
  const engine::Font& font = engine::Font::standard();
  EXPECT_NE(font.glyphIndex(U'A'), 0);
  EXPECT_NE(font.glyphIndex(0xD7), 0) << "the multiplier's sign is drawn";
  // Letters the typeface has but no text of the game uses.
  for (const char32_t absent : {char32_t{0xE9}, char32_t{0x416}, char32_t{0x3A9}}) {
    EXPECT_EQ(font.glyphIndex(absent), 0) << "U+" << std::hex << static_cast<unsigned>(absent);
  }
  EXPECT_LT(engine::embeddedFontData().size(), 64U * 1024U) << "a few dozen kilobytes at most";
}

}  // namespace
}  // namespace e2e
