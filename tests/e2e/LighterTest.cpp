/*
 * Presses and drags the lighter with a simulated finger and checks when it lights, how far it can
 * be moved and how it goes back. The press helper aims at the lighter's present place on the
 * screen and, like release, steps one frame so that the game has reacted before anything is
 * checked. The last test only lets a level run on after its fuse is lit and watches the log for
 * errors.
 */
#include <gtest/gtest.h>

#include "e2e/GameHarness.h"
#include "engine/render/Camera.h"

namespace {

using e2e::GameHarness;

class LighterTest : public ::testing::Test {
 protected:
  glm::vec2 lighterOnScreen() {
    return glm::vec2(
        game.engine().mainCamera()->worldToScreenPoint(game.lighter().transform().position()));
  }
  bool flameOn() { return game.lighter().Flame->isEmitting(); }
  void press() {
    game.harness().finger().press(lighterOnScreen());
    game.step();
  }
  void release() {
    game.harness().finger().release();
    game.step();
  }
  engine::SceneObject& rig() { return *game.ui().CameraParent1; }

  GameHarness game;
};

TEST_F(LighterTest, IgnoresPressesWhileTheHomePanelOrTheSettingsAreShown) {
  ASSERT_TRUE(game.ui().GamePlayPop->activeInHierarchy());
  const std::size_t sounds = game.sounds().size();
  press();
  EXPECT_FALSE(flameOn());
  EXPECT_EQ(game.sounds().size(), sounds) << "no lighter sound";
  release();

  game.tap("GamePlayPop/PlayBtn");
  EXPECT_TRUE(game.ui().HandPopUp->activeInHierarchy()) << "a new player gets the hand hint";
  game.ui().SettingPop->setActive(true);
  press();
  EXPECT_FALSE(flameOn());
  EXPECT_TRUE(game.ui().HandPopUp->activeInHierarchy());
  release();

  game.ui().SettingPop->setActive(false);
  press();
  EXPECT_TRUE(flameOn());
  EXPECT_FALSE(game.ui().HandPopUp->activeInHierarchy()) << "pressing hides the hand hint";
  release();
  EXPECT_FALSE(flameOn());
}

TEST_F(LighterTest, RespondsOnlyAtTheNearViewsExactScales) {
  game.tap("GamePlayPop/PlayBtn");
  struct Case {
    float scale;
    bool accepted;
  };
  // The scale must match exactly: 14.5 is refused although it is half a unit from the accepted 15.
  // The rig is rescaled before the press, which then works out the lighter's screen position
  // afresh.
  for (const Case c : {Case{14.5F, false}, Case{45, false}, Case{15, true}, Case{7, true}}) {
    rig().transform().setLocalScale(glm::vec3(c.scale));
    press();
    EXPECT_EQ(flameOn(), c.accepted) << c.scale;
    release();
    game.step(30);
  }
}

TEST_F(LighterTest, DragsAtItsDepthWithinItsHeightsAndReturnsFiftyUnitsAFrame) {
  game.tap("GamePlayPop/PlayBtn");
  const glm::vec3 rest = game.lighter().restPosition();
  const glm::vec2 start = lighterOnScreen();
  press();
  // Both drags aim far past the limits, so the lighter stops at them: 1500 down gives a height of
  // -1, a million up gives 500.
  game.harness().finger().dragTo(start + glm::vec2(0, -1500), 5);
  game.step(5);
  EXPECT_FLOAT_EQ(game.lighter().transform().position().y, -1.0F);
  game.harness().finger().dragTo(start + glm::vec2(0, 1.0e6F), 5);
  game.step(5);
  EXPECT_FLOAT_EQ(game.lighter().transform().position().y, 500.0F);

  release();  // the release frame's update already takes the first 50-unit step
  const float away = glm::distance(game.lighter().transform().position(), rest);
  EXPECT_GT(away, 400.0F);
  game.step();
  EXPECT_NEAR(glm::distance(game.lighter().transform().position(), rest), away - 50, 1e-2);
  // With the step above this makes thirteen steps of 50, enough for 650 units; the last one has to
  // land exactly on the rest position, not pass it.
  game.step(12);
  EXPECT_EQ(game.lighter().transform().position(), rest);
}

TEST(SoakTest, TheGameSceneRunsTenThousandFramesWithoutAnError) {
  GameHarness game(99);
  game.tap("GamePlayPop/PlayBtn");
  game.lightFuse();
  game.step(10000);
  EXPECT_EQ(game.engine().log().count(engine::LogLevel::Error), 0U);
  // The count alone says only how many errors there were; the loop prints the text of each.
  for (const auto& entry : game.engine().log().entries()) {
    EXPECT_NE(entry.level, engine::LogLevel::Error) << entry.text;
  }
}

}  // namespace
