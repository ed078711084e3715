#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "content/pictures/CardPictures.h"
#include "content/pictures/PictureNames.h"
#include "content/pictures/Pictures.h"
#include "content/setups/SetUpTable.h"

namespace {

using content::Group;
using content::SetUpRow;

constexpr int kWidth = 180;
constexpr int kHeight = 230;

engine::Sprite painted(const SetUpRow& row) {
  content::paint::Raster raster(kWidth, kHeight);
  content::pictures::paintCard(raster, row);
  return raster.toSprite("card");
}

// The share of the drawing's pixels (above the number's band) that differ visibly.
double drawingDifference(const engine::Sprite& a, const engine::Sprite& b) {
  int differing = 0;
  int seen = 0;
  for (int y = kHeight / 4; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const std::size_t at =
          (static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 4;
      int most = 0;
      for (std::size_t c = 0; c < 4; ++c)
        most = std::max(most, std::abs(a.pixels[at + c] - b.pixels[at + c]));
      differing += most > 24 ? 1 : 0;
      ++seen;
    }
  }
  return static_cast<double>(differing) / seen;
}

const SetUpRow& firstOf(Group group) {
  for (const SetUpRow& row : content::setUpTable()) {
    if (row.group == group) return row;
  }
  throw std::logic_error("no set-up of the group");
}

constexpr Group kGroups[] = {Group::GroundBang, Group::SutliBomb, Group::FountainAndBlast,
                             Group::SkyShot,    Group::MultiShot, Group::SpinningWheel};

// Each set-up has its card, painted at the tray's size the first time it is drawn.
TEST(CardPictures, EverySetUpHasACardThatPaints) {
  for (int n = 0; n < content::kSetUpCount; ++n) {
    SCOPED_TRACE(n);
    const auto card = content::paintedPicture(content::pic::card(n), kWidth, kHeight);
    EXPECT_TRUE(card->pixels.empty()) << "painted only when drawn";
    ASSERT_TRUE(card->hasPixels());
    std::size_t shown = 0;
    for (std::size_t i = 3; i < card->pixels.size(); i += 4)
      shown += card->pixels[i] == 255 ? 1 : 0;
    EXPECT_GT(shown, card->pixels.size() / 4 / 2) << "a card, not a few specks";
  }
}

// The drawing is the group's own cracker: the same row drawn as another group's looks different
// above the band, while the same row with another number differs only in its band.
TEST(CardPictures, EachGroupDrawsItsOwnCrackerAndTheNumberStaysInTheBand) {
  for (const Group group : kGroups) {
    SetUpRow row = firstOf(group);
    const engine::Sprite own = painted(row);
    for (const Group other : kGroups) {
      if (other == group) continue;
      SetUpRow as = row;
      as.group = other;
      EXPECT_GT(drawingDifference(own, painted(as)), 0.03)
          << "set-up " << row.number << " drawn as group " << static_cast<int>(other);
    }
    SetUpRow renumbered = row;
    renumbered.number = row.number + 20;
    const engine::Sprite other = painted(renumbered);
    EXPECT_EQ(drawingDifference(own, other), 0) << "set-up " << row.number;
    EXPECT_NE(own.pixels, other.pixels) << "set-up " << row.number << " shows its number";
  }
}

// The cracker is drawn in the set-up's own colours: another body, trim or fire colour shows.
TEST(CardPictures, TheDrawingTakesTheSetUpsOwnColours) {
  const struct {
    const char* part;
    content::Rgb SetUpRow::*colour;
  } parts[] = {{"body", &SetUpRow::bodyColour},
               {"trim", &SetUpRow::trimColour},
               {"fire", &SetUpRow::burstColour}};
  for (const Group group : kGroups) {
    const SetUpRow& row = firstOf(group);
    const engine::Sprite own = painted(row);
    for (const auto& part : parts) {
      SetUpRow recoloured = row;
      const content::Rgb was = row.*part.colour;
      recoloured.*part.colour = {1 - was.r, 1 - was.g, 1 - was.b};
      EXPECT_GT(drawingDifference(own, painted(recoloured)), 0.002)
          << "set-up " << row.number << "'s " << part.part;
    }
  }
}

}  // namespace
