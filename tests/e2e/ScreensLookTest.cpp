// How the screens draw the state the game keeps: faded prices and arrows, the waiting gift, the
// cards' rows, and which panel covers which.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "e2e/GameHarness.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/economy/ScrollSnapRect.h"
#include "platform/render/ui/GlyphAtlasCache.h"
#include "platform/render/ui/UiDrawList.h"

namespace {

using e2e::GameHarness;

// A missing object or control is recorded as a failure and answered with false, so the test
// carries on without a null dereference. A caller that expects false still fails, through the
// recorded failure.
bool looksUnavailable(GameHarness& game, const std::string& path) {
  engine::SceneObject* found = game.engine().find(path);
  EXPECT_NE(found, nullptr) << path;
  const auto* control = found != nullptr ? found->getComponent<engine::Selectable>() : nullptr;
  EXPECT_NE(control, nullptr) << path;
  return control != nullptr && control->looksUnavailable();
}

// Starts from the stored state for set-up 3 and overwrites the coin balance, so a test can place
// it exactly at a price.
engine::PreferenceMap storeWith(std::int32_t coins) {
  engine::PreferenceMap store = e2e::storeForSetUp(3);
  store["Coins"] = coins;
  return store;
}

// The UI as the window would draw it this frame.
struct Drawing {
  // Declared before the list so that it is destroyed after it: the list is built from these
  // atlases, and its text batches point to an atlas.
  platform::GlyphAtlasCache atlases{engine::Font::standard()};
  platform::UiDrawList list;

  // A snapshot of one frame. It does not follow later steps, so a test that steps the game has to
  // build a new one to see the change.
  explicit Drawing(GameHarness& game) {
    atlases.beginFrame();
    list.build(game.engine(), platform::Viewport{0, 0, 1080, 1920}, atlases);
  }
  // The first vertex drawn with the picture of the image at `path`; the vertex count if none.
  std::size_t firstWithPictureOf(GameHarness& game, const std::string& path) const {
    engine::SceneObject* found = game.engine().find(path);
    EXPECT_NE(found, nullptr) << path;
    const auto* image = found != nullptr ? found->getComponent<engine::Image>() : nullptr;
    // Matches by sprite, not by object, so the answer is the earliest non-empty batch using that
    // picture, whoever drew it. A picture shared with something drawn earlier would give that
    // one's position instead.
    for (const platform::UiBatch& batch : list.batches()) {
      if (image != nullptr && batch.count > 0 && batch.sprite == image->sprite()) {
        return batch.first;
      }
    }
    ADD_FAILURE() << path << " is not drawn";
    // Past the last vertex, so a "drawn after" comparison could still hold; the failure recorded
    // above is what fails the test.
    return list.vertices().size();
  }
  // All four channels must agree within 1e-5, alpha included, which is what tells the black shade
  // at 0.25 from the one at 0.88.
  std::size_t firstInColour(glm::vec4 color) const {
    const auto& vertices = list.vertices();
    for (std::size_t i = 0; i < vertices.size(); ++i) {
      if (glm::all(glm::lessThan(glm::abs(vertices[i].color - color), glm::vec4(1e-5F)))) return i;
    }
    ADD_FAILURE() << "nothing drawn in that colour";
    return vertices.size();
  }
};

TEST(ScreensLookTest, PricesOutOfReachAndArrowsAtTheEndsAreDrawnFadedYetStillAnswer) {
  // 500 coins is exactly Theme2's price, the edge case: a balance equal to the price is enough,
  // and the 1500 for Theme4 is not.
  GameHarness game(3, storeWith(500));
  game.tap("GamePlayPop/StoreBtn");
  game.step();
  const std::string page1 = "StorePop/ThemePanel/Pages/Content/Page1/";
  EXPECT_FALSE(looksUnavailable(game, page1 + "Theme2/CoinBtn")) << "500 of 500";
  EXPECT_TRUE(looksUnavailable(game, page1 + "Theme4/CoinBtn")) << "1500 of 500";
  EXPECT_TRUE(looksUnavailable(game, "StorePop/ThemePanel/PrevBtn"));
  EXPECT_FALSE(looksUnavailable(game, "StorePop/ThemePanel/NextBtn"));

  // The faded price still tells the player why: the not-enough-coins notice.
  game.tap(page1 + "Theme4/CoinBtn");
  // The lookup finds shown objects, so a non-null result means that the notice is up.
  EXPECT_NE(game.engine().find("StorePop/NoEnoughCoin"), nullptr);
  EXPECT_EQ(game.store().getInt("Coins"), 500);

  // Two moves reach the last page. The 40 frames after each tap let the scroll settle before the
  // next tap or check.
  game.tap("StorePop/ThemePanel/NextBtn");
  game.step(40);
  game.tap("StorePop/ThemePanel/NextBtn");
  game.step(40);
  EXPECT_FALSE(looksUnavailable(game, "StorePop/ThemePanel/PrevBtn"));
  EXPECT_TRUE(looksUnavailable(game, "StorePop/ThemePanel/NextBtn"));

  // Buying Theme2 leaves 0: the cheapest lighter is now out of reach too.
  game.tap(page1 + "Theme2/CoinBtn");
  game.tap("StorePop/LighterBtn");
  game.step();
  EXPECT_TRUE(looksUnavailable(game, "StorePop/LighterPanel/Pages/Content/Page1/Lighter2/CoinBtn"));
}

// Two cards to a row; a row that is not full is centred, as the lone theme on the last page.
TEST(ScreensLookTest, EveryRowOfCardsIsCentredOnItsPage) {
  GameHarness game;
  game.tap("GamePlayPop/StoreBtn");
  int cards = 0;
  for (const char* panel : {"ThemePanel", "LighterPanel"}) {
    if (std::string(panel) == "LighterPanel") game.tap("StorePop/LighterBtn");
    const std::string content = std::string("StorePop/") + panel + "/Pages/Content";
    // Stops at the first page number that is not found, so pages have to be numbered from 1
    // without gaps.
    for (int page = 1; game.engine().find(content + "/Page" + std::to_string(page)); ++page) {
      const engine::SceneObject& pageObject =
          *game.engine().find(content + "/Page" + std::to_string(page));
      // Keyed by height rounded to a whole unit, so tiny float differences do not split a row.
      // Positions in a centred row cancel out: cards at -200 and 200 sum to 0, and a lone card has
      // to sit at 0 itself.
      std::map<int, float> rowSums;
      for (std::size_t i = 0; i < pageObject.transform().childCount(); ++i) {
        const auto* card =
            pageObject.transform().child(i).object().getComponent<engine::RectTransform>();
        ASSERT_NE(card, nullptr);
        rowSums[static_cast<int>(std::lround(card->anchoredPosition().y))] +=
            card->anchoredPosition().x;
        ++cards;
      }
      for (const auto& [row, sum] : rowSums) {
        EXPECT_NEAR(sum, 0, 1e-3) << panel << " page " << page << " row at " << row;
      }
    }
  }
  // Guards against an empty pass: if a panel or page were not found, the loops would check nothing
  // and the row checks could not fail.
  EXPECT_EQ(cards, 17);
}

TEST(ScreensLookTest, TheGiftButtonLooksWaitingWhileItCountsDownAndTheCountdownStaysClear) {
  GameHarness waiting;
  EXPECT_TRUE(looksUnavailable(waiting, "GamePlayPop/DailyRewardBtn"));
  const auto* countdown = waiting.engine().find("GamePlayPop/TimeText");
  ASSERT_NE(countdown, nullptr);
  EXPECT_TRUE(countdown->activeInHierarchy());
  EXPECT_FALSE(countdown->getComponent<engine::Text>()->text().empty());
  const Drawing drawing(waiting);
  std::size_t faded = 0;
  const auto& vertices = drawing.list.vertices();
  for (const platform::UiBatch& batch : drawing.list.batches()) {
    // Batches without an atlas are pictures, and the waiting button's picture may be faded. Text
    // batches carry an atlas, and their vertices are the ones that must stay opaque.
    if (batch.atlas == nullptr) continue;
    for (std::size_t i = batch.first; i < batch.first + batch.count; ++i)
      faded += vertices[i].color.a < 0.99F ? 1 : 0;
  }
  EXPECT_EQ(faded, 0U) << "no label on the home panel is drawn faded";

  // The same set-up with FirstReward at 1 makes the gift claimable, so the button must look
  // available from the start.
  engine::PreferenceMap due = e2e::storeForSetUp(3);
  due["FirstReward"] = 1;
  GameHarness claimable(1, due);
  EXPECT_FALSE(looksUnavailable(claimable, "GamePlayPop/DailyRewardBtn"));
}

TEST(ScreensLookTest, TheHomePanelNeitherShadesTheCoinCounterNorCoversAClosingPopup) {
  GameHarness game;
  {
    const Drawing home(game);
    // A higher vertex index means drawn later, and so on top.
    EXPECT_GT(home.firstWithPictureOf(game, "BasicUiCanvas/CoinCounter"),
              home.firstInColour({0, 0, 0, 0.25F}))
        << "the counter is drawn after the home panel's shade";
  }
  game.tap("GamePlayPop/PlayBtn");
  game.lightFuse();
  ASSERT_TRUE(game.stepUntil([&] { return game.levelComplete(); }, 3000));
  ASSERT_TRUE(game.stepUntil([&] { return game.ui().NoThanks->activeInHierarchy(); }, 120));
  game.tap("CompletePopup/HomeBtn");
  ASSERT_TRUE(game.stepUntil([&] { return game.ui().GamePlayPop->activeInHierarchy(); }, 120));
  game.step();  // the shade follows the panel from the next frame
  int overlapping = 0;
  // Runs while the popup is still closing over the home panel, with a new drawing per frame
  // because the order must hold throughout, not just at the start. The limit of 600 ends the loop
  // if the popup stays open.
  while (game.ui().LevelComplatePop->activeInHierarchy() && overlapping < 600) {
    const Drawing both(game);
    const std::size_t play = both.firstWithPictureOf(game, "GamePlayPop/PlayBtn");
    ASSERT_GT(both.firstWithPictureOf(game, "CompletePopup/ClaimBtn"), play)
        << "frame " << overlapping << " of the closing popup";
    // Its shade too, deep enough that the panel beneath does not read through.
    ASSERT_GT(both.firstInColour({0, 0, 0, 0.88F}), play) << "frame " << overlapping;
    game.step();
    ++overlapping;
  }
  // Without this the loop could run zero times and the order would go unchecked; more than 30
  // frames is over half a second of overlap.
  EXPECT_GT(overlapping, 30) << "the home panel and the closing popup were shown together";
}

}  // namespace
