#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <limits>
#include <string>

#include "e2e/GameHarness.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/view/ViewShake.h"

namespace {

using e2e::GameHarness;

// A box on the screen in pixels from the bottom-left.
struct ScreenBox {
  glm::vec2 low{std::numeric_limits<float>::max()};
  glm::vec2 high{std::numeric_limits<float>::lowest()};
  glm::vec2 size() const { return high - low; }
  glm::vec2 centre() const { return (low + high) / 2.0F; }
};

// The camera's projection of the corners of every mesh under `object` (each primitive fills the
// unit box of its transform).
void addBounds(const engine::Camera& camera, engine::SceneObject& object, ScreenBox& box) {
  if (!object.activeInHierarchy()) return;
  if (const auto* mesh = object.getComponent<engine::MeshRenderer>(); mesh && mesh->enabled()) {
    const glm::mat4 toWorld = object.transform().localToWorld();
    for (int corner = 0; corner < 8; ++corner) {
      const glm::vec3 local((corner & 1) ? 0.5F : -0.5F, (corner & 2) ? 0.5F : -0.5F,
                            (corner & 4) ? 0.5F : -0.5F);
      const glm::vec3 pixel = camera.worldToScreenPoint(glm::vec3(toWorld * glm::vec4(local, 1)));
      box.low = glm::min(box.low, glm::vec2(pixel));
      box.high = glm::max(box.high, glm::vec2(pixel));
    }
  }
  for (std::size_t i = 0; i < object.transform().childCount(); ++i)
    addBounds(camera, object.transform().child(i).object(), box);
}

ScreenBox boxOf(GameHarness& game, engine::SceneObject& object) {
  ScreenBox box;
  addBounds(*game.lighter().cam, object, box);
  return box;
}

// Set-ups of every group, their bodies' boxes where the level cycle places them: on the stage,
// in the square.
constexpr std::array<int, 7> kSetUpsOfEveryGroup{0, 10, 23, 26, 35, 44, 50};

template <typename Check>
void forEachPlacedCracker(GameHarness& game, Check check) {
  for (const int setUp : kSetUpsOfEveryGroup) {
    SCOPED_TRACE(setUp);
    engine::SceneObject& placed =
        game.engine().instantiate("Crackers/Cracker-" + std::to_string(setUp));
    placed.transform().setParent(&game.engine().find("City")->transform(), true);
    placed.transform().setPosition(game.ui().Crackersss->transform().position());
    // The body: the set-up's first child.
    check(boxOf(game, placed.transform().child(0).object()));
    game.engine().destroy(placed);
    game.step();
  }
}

// A UI object's rectangle on the screen.
ScreenBox screenBoxOf(GameHarness& game, const std::string& path) {
  ScreenBox box;
  const engine::SceneObject* object = game.engine().find(path);
  if (object == nullptr) return box;
  const auto* rect = object->getComponent<engine::RectTransform>();
  if (rect == nullptr) return box;
  box.low = engine::Canvas::canvasToScreen(game.engine().screen(), rect->worldRect().min);
  box.high = engine::Canvas::canvasToScreen(game.engine().screen(), rect->worldRect().max);
  return box;
}

bool overlap(const ScreenBox& a, const ScreenBox& b) {
  return a.low.x < b.high.x && b.low.x < a.high.x && a.low.y < b.high.y && b.low.y < a.high.y;
}

// The level-start view in the 540 x 960 window: the lighter stands large enough to grab and the
// cracker sits near the middle of the lower half, for set-ups of every group.
TEST(FramingTest, AtLevelStartTheLighterIsLargeAndTheCrackerSitsInTheLowerHalf) {
  GameHarness game;
  game.engine().screen().width = 540;
  game.engine().screen().height = 960;
  const ScreenBox lighter = boxOf(game, game.lighter().object());
  EXPECT_GE(lighter.size().y, 70.0F);
  EXPECT_GT(lighter.low.x, 0.0F);
  EXPECT_LT(lighter.high.x, 540.0F);
  EXPECT_GT(lighter.low.y, 0.0F);
  EXPECT_LT(lighter.high.y, 480.0F) << "the lighter stands in the lower half";

  forEachPlacedCracker(game, [&](const ScreenBox& cracker) {
    EXPECT_NEAR(cracker.centre().y, 240.0F, 72.0F) << "about the middle of the lower half";
    EXPECT_NEAR(cracker.centre().x, 270.0F, 80.0F);
    EXPECT_LT(cracker.high.x, lighter.low.x + 20) << "the lighter stands beside the cracker";
  });
}

// The home panel is drawn over the same view: none of its buttons hides the cracker that the
// level to come will light.
TEST(FramingTest, OnTheHomePanelNoButtonHidesTheCracker) {
  GameHarness game;
  game.engine().screen().width = 540;
  game.engine().screen().height = 960;
  ASSERT_TRUE(game.ui().GamePlayPop->activeInHierarchy());
  const std::array<std::string, 4> buttons{"GamePlayPop/PlayBtn", "GamePlayPop/StoreBtn",
                                           "GamePlayPop/DailyRewardBtn", "GamePlayPop/Title"};
  forEachPlacedCracker(game, [&](const ScreenBox& cracker) {
    for (const std::string& button : buttons) {
      const ScreenBox covering = screenBoxOf(game, button);
      ASSERT_GT(covering.size().x, 0.0F) << button;
      EXPECT_FALSE(overlap(cracker, covering)) << button << " covers the cracker";
    }
  });
}

// Once the view is the player's it pulls back to the far view, which keeps the launch low in
// the picture: in its lower third, with the sky above it for the bursts.
TEST(FramingTest, TheFarViewAfterTheIgnitionKeepsTheLaunchInTheLowerThird) {
  GameHarness game;
  game.engine().screen().width = 540;
  game.engine().screen().height = 960;
  game.play();
  engine::Camera& camera = *game.lighter().cam;
  const engine::Transform& rig = *camera.transform().parent();
  ASSERT_TRUE(game.stepUntil([&] { return rig.localScale().x >= 45; }, 120));
  const glm::vec3 launch = game.ui().Crackersss->transform().position();
  const glm::vec3 pixel = camera.worldToScreenPoint(launch);
  EXPECT_LT(pixel.y, 960.0F / 3) << "the launch sits in the lower third";
  EXPECT_GT(pixel.y, 960.0F / 10) << "clear of the banner";
  EXPECT_NEAR(pixel.x, 270.0F, 30.0F);
  // A shell opens some nine metres up: above the middle of the picture.
  EXPECT_GT(camera.worldToScreenPoint(launch + glm::vec3(0, 9, 0)).y, 480.0F);
}

// How the drawn view moved in the first frames of the first level's bang.
struct Jolt {
  float deepest = 0;  // the view offset's furthest push toward the square (negative z)
  float widest = 0;   // its widest sway
};

// Plays the first level, a ground bang 4 s after the ignition, and watches the drawn view
// through the first frames of the bang; the camera itself must not move.
Jolt watchTheFirstBang(GameHarness& game) {
  engine::Camera& camera = *game.lighter().cam;
  auto* shake = camera.object().getComponent<game::ViewShake>();
  Jolt jolt;
  EXPECT_NE(shake, nullptr);
  if (shake == nullptr) return jolt;
  game.play();
  EXPECT_TRUE(game.stepUntil([&] { return shake->push() > 0; }, 400)) << "no bang";
  const glm::mat4 placed = camera.transform().localToWorld();
  for (int frame = 0; frame < 12; ++frame) {
    game.step();
    jolt.deepest = std::min(jolt.deepest, camera.viewOffset.z);
    jolt.widest =
        std::max({jolt.widest, std::abs(camera.viewOffset.x), std::abs(camera.viewOffset.y)});
    EXPECT_EQ(camera.transform().localToWorld(), placed) << "the camera itself stays put";
  }
  return jolt;
}

// A bang pushes the drawn view toward the square and shakes it, then lets go; the rig that the
// view controllers and the lighter read is not moved by it.
TEST(FramingTest, TheDetonationPushesAndShakesTheDrawnViewOnly) {
  GameHarness game;
  const Jolt jolt = watchTheFirstBang(game);
  EXPECT_LT(jolt.deepest, -0.3F) << "pushed toward the square";
  EXPECT_GT(jolt.widest, 0.01F) << "shaken";
  const engine::Camera& camera = *game.lighter().cam;
  game.step(60);
  EXPECT_EQ(camera.viewOffset, glm::vec3(0)) << "the view comes back where the camera is";
}

}  // namespace

// The settings that spare the eyes, turned on in the settings panel before the level: "Reduce
// motion" keeps the drawn view still through the bang, "Reduce flashing" leaves out the shake
// (its fast swings flicker every bright thing) but keeps the push.
TEST(FramingTest, TheComfortSettingsLeaveOutThePushAndTheShake) {
  const struct {
    bool reduceFlashing;
    bool reduceMotion;
    bool pushed;
    bool shaken;
  } cases[] = {
      {false, false, true, true},
      {true, false, true, false},
      {false, true, false, false},
      {true, true, false, false},
  };
  for (const auto& setting : cases) {
    SCOPED_TRACE(std::string("reduce flashing ") + (setting.reduceFlashing ? "on" : "off") +
                 ", reduce motion " + (setting.reduceMotion ? "on" : "off"));
    GameHarness game;
    game.tap("GamePlayPop/SettingBtn");
    if (setting.reduceFlashing) game.tap("SettingPop/FlashingBtn");
    if (setting.reduceMotion) game.tap("SettingPop/MotionBtn");
    game.tap("SettingPop/CloseBtn");
    const Jolt jolt = watchTheFirstBang(game);
    EXPECT_EQ(jolt.deepest < -0.3F, setting.pushed) << jolt.deepest;
    EXPECT_EQ(jolt.widest > 0.01F, setting.shaken) << jolt.widest;
    if (!setting.shaken) {
      EXPECT_EQ(jolt.widest, 0.0F);
    }
  }
}
