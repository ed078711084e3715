#include <gtest/gtest.h>

#include <string>

#include "app/AutoplayBot.h"
#include "e2e/GameHarness.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundManager.h"
#include "game/economy/ScrollSnapRect1.h"
#include "game/economy/StoreItem.h"
#include "game/flow/PreferenceKeys.h"

namespace {

using e2e::GameHarness;
namespace keys = game::keys;

constexpr const char* kThemePages = "StorePop/ThemePanel/Pages";

std::string entryPath(int page, const char* key) {
  return std::string(kThemePages) + "/Content/Page" + std::to_string(page) + "/" + key;
}

bool shown(GameHarness& game, const std::string& path) {
  engine::SceneObject* found = game.engine().find(path);
  return found != nullptr && found->activeInHierarchy();
}

// Whether the theme scene of that name is what the square shows now.
bool themeShown(GameHarness& game, const char* theme) {
  return game.engine().scenes().activeName() == theme;
}

int played(GameHarness& game, const engine::AudioClip& clip) {
  int count = 0;
  for (const engine::PlayedSound& sound : game.sounds())
    count += sound.clip == clip.name ? 1 : 0;
  return count;
}

TEST(StoreTest, LevelCoinsBuyATheme_SelectingItChangesTheSkyAndTheMusic) {
  GameHarness game(8);
  // Theme2 costs 500: five levels of the base reward. The bot plays four; the player plays the
  // fifth and takes its reward with the home button, which leads back to the home panel.
  app::AutoplayBot bot(game.engine(), game.harness().input(), app::RewardChoice::NoThanks);
  while (bot.levelsCompleted() < 4 && !bot.timedOut()) {
    bot.beforeFrame();
    game.harness().step();
  }
  ASSERT_FALSE(bot.timedOut()) << bot.stuck();
  game.lightFuse();
  ASSERT_TRUE(game.stepUntil([&] { return game.levelComplete(); }, 3000));
  game.tap("CompletePopup/HomeBtn");
  ASSERT_TRUE(game.stepUntil([&] { return !game.levelComplete(); }, 600));
  game.step(90);  // the last coins land
  ASSERT_EQ(game.store().getInt(keys::Coins), 500);
  ASSERT_TRUE(shown(game, "GamePlayPop/StoreBtn"));
  const int coins = game.store().getInt(keys::Coins);

  game.tap("GamePlayPop/StoreBtn");
  const std::string theme2 = entryPath(1, "Theme2");
  ASSERT_TRUE(shown(game, theme2 + "/CoinBtn"));
  EXPECT_EQ(game.engine().find(theme2 + "/CoinBtn/Price")->getComponent<engine::Text>()->text(),
            "500");
  game::SoundManager& sound = *game.engine().find<game::SoundManager>();
  game.tap(theme2 + "/CoinBtn");
  EXPECT_EQ(game.store().getInt(keys::Coins), coins - 500);
  EXPECT_EQ(game.store().getString("Theme2"), keys::kOwned);
  EXPECT_EQ(played(game, *sound.buyClip), 1);
  ASSERT_TRUE(shown(game, theme2 + "/SelectBtn"));
  EXPECT_FALSE(shown(game, theme2 + "/CoinBtn"));

  const std::uint64_t musicStarts = sound.musicSource->playSerial();
  game.tap(theme2 + "/SelectBtn");
  EXPECT_EQ(game.store().getString(keys::CurrentTheme), "Theme2");
  EXPECT_TRUE(themeShown(game, "Theme2"));
  EXPECT_TRUE(shown(game, theme2 + "/SelectedBtn"));
  EXPECT_TRUE(shown(game, entryPath(1, "Theme1") + "/SelectBtn")) << "the old theme is selectable";
  EXPECT_EQ(sound.musicSource->clip, sound.BgClipNight);
  EXPECT_GT(sound.musicSource->playSerial(), musicStarts);

  // Back on the square the next level plays under the new sky.
  game.tap("StorePop/StoreBackBtn");
  game.play();
  EXPECT_TRUE(themeShown(game, "Theme2"));
}

TEST(StoreTest, AVideoEntryUnlocksAfterItsVideosAndIsAnnouncedOnce) {
  GameHarness game(9);
  game.store().setString("Theme2", keys::kOwned);
  game.step(40);  // the video network has its first videos
  game::SoundManager& sound = *game.engine().find<game::SoundManager>();
  game.tap("GamePlayPop/StoreBtn");
  const std::string theme3 = entryPath(1, "Theme3");
  auto progress = [&] {
    return game.engine().find(theme3 + "/AdBtn/Progress")->getComponent<engine::Text>()->text();
  };
  EXPECT_EQ(progress(), "0/3");
  for (const char* after : {"1/3", "2/3"}) {
    game.tap(theme3 + "/AdBtn");
    game.step(2);
    EXPECT_EQ(progress(), after);
  }
  const int alerts = game.store().getInt(keys::StoreAlertIndicator);
  game.tap(theme3 + "/AdBtn");
  game.step(2);
  EXPECT_TRUE(shown(game, theme3 + "/SelectBtn"));
  EXPECT_FALSE(shown(game, theme3 + "/AdBtn"));
  EXPECT_EQ(game.store().getInt(keys::StoreAlertIndicator), alerts + 1);
  EXPECT_EQ(played(game, *sound.buyClip), 1);
  // Selecting other entries counts the unlocked entry no more.
  game.tap(entryPath(1, "Theme2") + "/SelectBtn");
  EXPECT_EQ(game.store().getInt(keys::StoreAlertIndicator), alerts + 1);
  EXPECT_EQ(played(game, *sound.buyClip), 1);

  game.tap(theme3 + "/SelectBtn");
  EXPECT_TRUE(themeShown(game, "Theme3"));
  EXPECT_EQ(sound.musicSource->clip, sound.BgClipDay);
}

TEST(StoreTest, PagesTurnWithAFlickAndTheArrowsAndOpenOnTheCurrentItem) {
  GameHarness game(10);
  game.tap("GamePlayPop/StoreBtn");
  auto& pager = *game.engine().find(kThemePages)->getComponent<game::ScrollSnapRect1>();
  const auto& content = *game.engine()
                             .find(std::string(kThemePages) + "/Content")
                             ->getComponent<engine::RectTransform>();
  EXPECT_EQ(pager._currentPage, 0);

  // A quick swipe to the left, as a finger makes it, turns to the next page.
  const auto* view = game.engine().find(kThemePages)->getComponent<engine::RectTransform>();
  const glm::vec2 centre =
      engine::Canvas::canvasToScreen(game.engine().screen(), view->worldRect().center());
  game.harness().finger().press(centre);
  game.step();
  game.harness().finger().dragTo(centre - glm::vec2(300, 0), 6);
  game.step(6);
  game.harness().finger().release();
  game.step(90);
  EXPECT_EQ(pager._currentPage, 1);
  EXPECT_NEAR(content.anchoredPosition().x, pager.pagePositions()[1].x, 0.5F);

  for (const int expected : {2, 2}) {
    game.tap("StorePop/ThemePanel/NextBtn");
    EXPECT_EQ(pager._currentPage, expected) << "the last page is as far as it goes";
  }
  game.tap("StorePop/ThemePanel/PrevBtn");
  EXPECT_EQ(pager._currentPage, 1);

  // With Theme9 current, the store opens straight on its page.
  game.tap("StorePop/StoreBackBtn");
  game.store().setString(keys::CurrentTheme, "Theme9");
  game.store().setString("Theme9", keys::kOwned);
  game.tap("GamePlayPop/StoreBtn");
  EXPECT_EQ(pager._currentPage, 2);
  EXPECT_EQ(content.anchoredPosition(), pager.pagePositions()[2]);
}

TEST(StoreTest, ASelectedLighterRestartsTheMusicAndShowsItsSkinNextLevel) {
  GameHarness game(11);
  game.store().setString("Lighter2", keys::kOwned);
  game::SoundManager& sound = *game.engine().find<game::SoundManager>();
  game.tap("GamePlayPop/StoreBtn");
  game.tap("StorePop/LighterBtn");
  const std::string lighter2 = "StorePop/LighterPanel/Pages/Content/Page1/Lighter2";
  const std::uint64_t musicStarts = sound.musicSource->playSerial();
  game.tap(lighter2 + "/SelectBtn");
  EXPECT_EQ(game.store().getString(keys::CurrentLighter), "Lighter2");
  EXPECT_TRUE(shown(game, lighter2 + "/SelectedBtn"));
  EXPECT_GT(sound.musicSource->playSerial(), musicStarts);
  EXPECT_EQ(sound.musicSource->clip, sound.BgClipDay) << "Theme1's music";

  game.tap("StorePop/StoreBackBtn");
  game.play();
  const auto& body = game.lighter()
                         .transform()
                         .child(game::LighterManage::kBodyChildIndex)
                         .object()
                         .getComponent<engine::MeshRenderer>()
                         ->material;
  EXPECT_EQ(body, game.ui().LighterMats[2]);
}

}  // namespace
