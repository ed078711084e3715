/*
 * Taps through the settings and the store and checks which panels are shown, which preferences are
 * written, and which sounds and haptics follow. Each test starts from the home panel of a fresh
 * game. Taps are counted by clip name over the sounds played so far, so a test compares either the
 * total of its own taps, including the one made by openSettings, or the difference across a single
 * tap. Icons are told apart by the name of their sprite.
 */
#include <gtest/gtest.h>

#include <string>

#include "e2e/GameHarness.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundManager.h"
#include "game/flow/PreferenceKeys.h"

namespace {

using e2e::GameHarness;
namespace keys = game::keys;

// A null reference counts as not shown, and so does an object that is switched on under a closed
// parent.
bool shown(const game::UIManager::ObjectRef& object) {
  return object && object->activeInHierarchy();
}

// A missing image or sprite gives an empty name instead of a null access.
std::string pictureOf(const engine::Ref<engine::Image>& image) {
  return image && image->sprite() ? image->sprite()->name : "";
}

class MenusTest : public ::testing::Test {
 protected:
  int taps() {
    const std::string& tap = game.engine().find<game::SoundManager>()->ButtonClip->name;
    int count = 0;
    for (const engine::PlayedSound& sound : game.sounds())
      count += sound.clip == tap ? 1 : 0;
    return count;
  }
  void openSettings() {
    game.tap("GamePlayPop/SettingBtn");
    ASSERT_TRUE(shown(game.ui().SettingPop));
  }
  GameHarness game{5};
};

TEST_F(MenusTest, SettingsShowTheVersionAndCloseBackToHome) {
  openSettings();
  EXPECT_FALSE(shown(game.ui().GamePlayPop));
  EXPECT_EQ(game.ui().VersionTxt->getComponent<engine::Text>()->text(),
            "Version " + game.engine().app().version());
  // One click for opening; closing the panel below brings the total to 2.
  EXPECT_EQ(taps(), 1);
  game.tap("SettingPop/CloseBtn");
  EXPECT_TRUE(shown(game.ui().GamePlayPop));
  EXPECT_FALSE(shown(game.ui().SettingPop));
  EXPECT_EQ(taps(), 2);
}

// Each toggle through its button: the key it writes, its icon, and whether the tap is heard.
TEST_F(MenusTest, TogglesFlipTheirKeyAndIconAndTapAsTheyShould) {
  // Rows starting from 2 hold a value that is neither on nor off: the tap must leave key and icon
  // alone and make no sound or haptic. Switching the sound off is not heard, while switching the
  // music off is.
  const struct {
    const char* button;
    std::string_view key;
    std::int32_t before;
    std::int32_t after;
    const char* icon;
    int tapsHeard;
    int tapHaptics;
  } cases[] = {
      {"SoundBtn", keys::SoundPref, 1, 0, "sound off", 0, 0},
      {"SoundBtn", keys::SoundPref, 0, 1, "sound on", 1, 1},
      {"SoundBtn", keys::SoundPref, 2, 2, "sound on", 0, 0},
      {"MusicBtn", keys::MusicPref, 1, 0, "music off", 1, 1},
      {"MusicBtn", keys::MusicPref, 0, 1, "music on", 1, 1},
      {"MusicBtn", keys::MusicPref, 2, 2, "music on", 0, 0},
      // Turning haptics off is confirmed by no tick: the tap's haptic reads the new setting.
      {"HapticBtn", keys::HapticPref, 1, 0, "haptics off", 1, 0},
      {"HapticBtn", keys::HapticPref, 0, 1, "haptics on", 1, 1},
      {"HapticBtn", keys::HapticPref, 2, 2, "haptics on", 0, 0},
      {"FlashingBtn", keys::ReduceFlashingPref, 0, 1, "reduce flashing on", 1, 1},
      {"FlashingBtn", keys::ReduceFlashingPref, 1, 0, "reduce flashing off", 1, 1},
      {"FlashingBtn", keys::ReduceFlashingPref, 2, 2, "reduce flashing on", 0, 0},
      {"MotionBtn", keys::ReduceMotionPref, 0, 1, "reduce motion on", 1, 1},
      {"MotionBtn", keys::ReduceMotionPref, 1, 0, "reduce motion off", 1, 1},
      {"MotionBtn", keys::ReduceMotionPref, 2, 2, "reduce motion on", 0, 0},
  };
  const auto imageOf = [&](std::string_view key) -> const engine::Ref<engine::Image>& {
    game::UIManager& ui = game.ui();
    if (key == keys::SoundPref) return ui.SoundImage;
    if (key == keys::MusicPref) return ui.MusicImage;
    if (key == keys::HapticPref) return ui.HapticImage;
    if (key == keys::ReduceFlashingPref) return ui.FlashingImage;
    // The one key of the table still left here is ReduceMotionPref.
    return ui.MotionImage;
  };
  openSettings();
  for (const auto& toggle : cases) {
    SCOPED_TRACE(std::string(toggle.button) + " from " + std::to_string(toggle.before));
    game.store().setInt(toggle.key, toggle.before);
    game.tap("SettingPop/CloseBtn");
    openSettings();  // the icons now show the value under test
    // Both baselines are taken after the panel is reopened, so the taps for closing and opening it
    // stay out of the differences below.
    const int tapsBefore = taps();
    const std::size_t hapticsBefore = game.harness().haptics().requests.size();
    const std::string iconBefore = pictureOf(imageOf(toggle.key));
    game.tap(std::string("SettingPop/") + toggle.button);
    EXPECT_EQ(game.store().getInt(toggle.key), toggle.after);
    // For a start value of 2 the icon is compared with the one before the tap, not with the
    // table's.
    EXPECT_EQ(pictureOf(imageOf(toggle.key)), toggle.before == 2 ? iconBefore : toggle.icon);
    EXPECT_EQ(taps() - tapsBefore, toggle.tapsHeard);
    EXPECT_EQ(game.harness().haptics().requests.size() - hapticsBefore,
              static_cast<std::size_t>(toggle.tapHaptics));
    // The picture follows the comfort settings as soon as they are written, and only exactly 1
    // turns one on.
    const engine::ViewComfort& comfort = game.engine().comfort();
    EXPECT_EQ(comfort.calmFlashes, game.store().getInt(keys::ReduceFlashingPref) == 1);
    EXPECT_EQ(comfort.stillView, game.store().getInt(keys::ReduceMotionPref) == 1);
    // Comfort settings go back to 0 and the others to 1, so that one row's value does not carry
    // over into the sounds and haptics counted for the next.
    game.store().setInt(
        toggle.key,
        toggle.key == keys::ReduceFlashingPref || toggle.key == keys::ReduceMotionPref ? 0 : 1);
  }
}

// Muting works by volume alone: the source plays on, so its time has moved past silentAt after the
// silent frames, and the unchanged serial shows that it was not started anew.
TEST_F(MenusTest, MusicFallsSilentAndResumesWithoutRestarting) {
  const engine::AudioSource& music = *game.engine().find<game::SoundManager>()->musicSource;
  ASSERT_TRUE(music.isPlaying());
  const std::uint64_t serial = music.playSerial();
  openSettings();
  game.tap("SettingPop/MusicBtn");
  EXPECT_EQ(music.volume, 0.0F);
  const double silentAt = music.playbackTime();
  game.step(30);
  game.tap("SettingPop/MusicBtn");
  EXPECT_GT(music.volume, 0.0F);
  EXPECT_GT(music.playbackTime(), silentAt);
  EXPECT_EQ(music.playSerial(), serial);
}

TEST_F(MenusTest, PrivacyPolicyOpensTheConfiguredAddress) {
  openSettings();
  game.tap("SettingPop/PrivacyBtn");
  ASSERT_EQ(game.harness().app().openedUrls.size(), 1U);
  // A search with rfind from position 0 can match only at the very start, which makes this a
  // prefix check.
  EXPECT_EQ(game.harness().app().openedUrls[0].rfind("https://", 0), 0U);
  // The settings button and the privacy button, one click each.
  EXPECT_EQ(taps(), 2);
}

TEST_F(MenusTest, StoreOpensOnThemesHidesTheSquareAndComesBack) {
  game::UIManager& ui = game.ui();
  game.tap("GamePlayPop/StoreBtn");
  EXPECT_TRUE(shown(ui.StoreObj));
  EXPECT_FALSE(shown(ui.CityObj));
  EXPECT_FALSE(shown(ui.BasicUiCanvas));
  EXPECT_FALSE(ui.Audiance.front()->activeInHierarchy());
  EXPECT_TRUE(shown(ui.ThemePanel));
  game.tap("StorePop/LighterBtn");
  EXPECT_TRUE(shown(ui.LighterPanel));
  EXPECT_FALSE(shown(ui.ThemePanel));
  EXPECT_EQ(pictureOf(ui.ThemeBtn), "themes off");
  EXPECT_EQ(pictureOf(ui.LighterBtn), "lighters on");
  game.tap("StorePop/StoreBackBtn");
  EXPECT_FALSE(shown(ui.StoreObj));
  EXPECT_TRUE(shown(ui.CityObj));
  EXPECT_TRUE(ui.Audiance.front()->activeInHierarchy());
  EXPECT_TRUE(shown(ui.GamePlayPop));
  // Left on the lighters, the store still opens on the themes.
  game.tap("GamePlayPop/StoreBtn");
  EXPECT_TRUE(shown(ui.ThemePanel));
  EXPECT_FALSE(shown(ui.LighterPanel));
  EXPECT_EQ(pictureOf(ui.ThemeBtn), "themes on");
  EXPECT_EQ(pictureOf(ui.LighterBtn), "lighters off");
  // Two openings of the store, one switch to the lighters and one way back make four clicks.
  EXPECT_EQ(taps(), 4);
}

TEST_F(MenusTest, LeavingTheStoreShowsTheAlertUntilEveryItemIsUnlocked) {
  // The two values sit on either side of the limit: at 14 the alert is still shown, at 15 it is
  // gone.
  for (const auto& [alerts, shownAfter] : {std::pair{14, true}, std::pair{15, false}}) {
    game.tap("GamePlayPop/StoreBtn");
    // Written once the store is open, so that this value is in place when the back button is
    // tapped.
    game.store().setInt(keys::StoreAlertIndicator, alerts);
    game.tap("StorePop/StoreBackBtn");
    EXPECT_EQ(shown(game.ui().Indicator), shownAfter) << alerts;
  }
}

TEST_F(MenusTest, BackKeyQuitsFromHomeOnly) {
  // The second frame lets the key go again, so each call is a press of its own and not the
  // continuation of the one before.
  auto pressBack = [&] {
    engine::InputFrame back;
    back.backHeld = true;
    game.harness().input().push(back);
    game.harness().input().push(engine::InputFrame{});
    game.step(2);
  };
  openSettings();
  pressBack();
  EXPECT_FALSE(game.harness().app().quitRequested());
  game.tap("SettingPop/CloseBtn");
  game.tap("GamePlayPop/StoreBtn");
  pressBack();
  EXPECT_FALSE(game.harness().app().quitRequested());
  game.tap("StorePop/StoreBackBtn");
  // With the settings and the store both closed again the same press quits, which shows that the
  // open panels were what held back the two before.
  pressBack();
  EXPECT_TRUE(game.harness().app().quitRequested());
}

}  // namespace
