#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <variant>
#include <vector>

#include "e2e/GameHarness.h"
#include "engine/core/MathUtil.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/view/CamRot.h"
#include "game/view/RotateManage.h"

namespace {

using e2e::GameHarness;
using game::RotateManage;

void expectRotation(glm::quat actual, glm::quat expected) {
  EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1.0F, 1e-5F)
      << "actual (" << actual.w << ", " << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

RotateManage& view(GameHarness& game) {
  return *game.engine().find<RotateManage>();
}
game::CamRot& tilt(GameHarness& game) {
  return *game.engine().find<game::CamRot>();
}
engine::Transform& rig(GameHarness& game) {
  return *game.lighter().cam->transform().parent();
}

glm::vec2 screenPoint(GameHarness& game, glm::vec2 canvasPoint) {
  return engine::Canvas::canvasToScreen(game.engine().screen(), canvasPoint);
}

// Pixels of horizontal drag that turn the view by `degrees`.
float pixelsForYaw(GameHarness& game, float degrees) {
  const float axisUnits = degrees / RotateManage::kYawPerAxisUnit;
  return axisUnits / engine::Input::kDefaultAxisSensitivity *
         game.engine().screen().pixelsPerCanvasUnit();
}

// The popup's dimmed background between the emoji and the home button: no button there, so a
// press on it clears the selection the no-thanks tap left.
constexpr glm::vec2 kPopupBackground{0, 660};
constexpr float kTiltUpCanvasUnits = 200;  // reads as 20 on "Mouse Y": the view tilts to -20

// Plays the current level to its popup and takes the base reward: the coins start to fly.
// Returns the finished set-up.
engine::SceneObject* completeAndTakeTheCoins(GameHarness& game) {
  if (!game.flame().lit()) game.play();
  EXPECT_TRUE(game.stepUntil([&] { return game.levelComplete(); }, 1200));
  EXPECT_TRUE(game.stepUntil([&] { return game.ui().NoThanks->activeInHierarchy(); }, 120));
  engine::SceneObject* finished = game.ui().Crackersss.get();
  game.tap("CompletePopup/NoThanks");
  return finished;
}

// Waits for the popup to close, checks that the next level starts from the reset pose whatever
// the player did before, and lights its fuse with the finger.
void expectTheNextLevelAtRestAndLit(GameHarness& game, const engine::SceneObject* finished) {
  ASSERT_TRUE(game.stepUntil([&] { return !game.levelComplete(); }, 300));
  ASSERT_NE(game.ui().Crackersss.get(), finished) << "the next set-up is loaded";
  game.step();
  const glm::quat level(1, 0, 0, 0);
  expectRotation(rig(game).localRotation(), level);
  expectRotation(tilt(game).transform().localRotation(), level);
  EXPECT_EQ(rig(game).localScale(), glm::vec3(15));
  EXPECT_EQ(view(game).rotationYAxis, 0.0F);
  EXPECT_EQ(tilt(game).rotationXAxis, 0.0F);
  EXPECT_FALSE(view(game).IsFar);

  game.lightFuse();
  EXPECT_TRUE(game.flame().lit()) << "set-up " << game.flame().CurrentInt;
}

// Two fingers about a point of the square clear of every button, then lifted.
void pinch(GameHarness& game, float fromDistance, float toDistance) {
  game.harness().finger().pinch(screenPoint(game, {0, 300}), fromDistance, toDistance, 12);
  game.step(15);
}

class StrandedViewTest : public ::testing::TestWithParam<int> {};

TEST_P(StrandedViewTest, AViewTurnedDuringThePayoutIsPutBackAndTheNextFuseLights) {
  const int yaw = GetParam();
  GameHarness game(static_cast<std::uint64_t>(1000 + yaw));
  const engine::SceneObject* finished = completeAndTakeTheCoins(game);

  // While the coins fly the view may turn: the player drags across the dimmed background.
  const float across = pixelsForYaw(game, static_cast<float>(yaw));
  const glm::vec2 from = screenPoint(game, kPopupBackground) - glm::vec2(across / 2, 0);
  const glm::vec2 up(0, kTiltUpCanvasUnits * game.engine().screen().pixelsPerCanvasUnit());
  engine::FingerDriver& finger = game.harness().finger();
  finger.press(from);
  finger.dragTo(from + glm::vec2(across, 0) + up, 30);
  finger.release();
  game.step(33);
  ASSERT_TRUE(game.levelComplete()) << "the drag must fall within the payout";
  EXPECT_NEAR(view(game).rotationYAxis, static_cast<float>(yaw), 1e-3F);
  expectRotation(rig(game).localRotation(), engine::eulerDegrees({0, static_cast<float>(yaw), 0}));
  EXPECT_NEAR(tilt(game).rotationXAxis, -20.0F, 1e-3F);

  expectTheNextLevelAtRestAndLit(game, finished);
}

INSTANTIATE_TEST_SUITE_P(EveryFifteenDegrees, StrandedViewTest, ::testing::Range(-180, 181, 15),
                         [](const ::testing::TestParamInfo<int>& param) {
                           const int yaw = param.param;
                           return (yaw < 0 ? "Minus" : "Plus") + std::to_string(std::abs(yaw));
                         });

// Two fingers land this far apart and end that far apart.
struct Pinch {
  float fromDistance;
  float toDistance;
};
struct Toggle {};  // a tap on the near/far button

struct ZoomStep {
  std::string name;
  std::variant<Pinch, Toggle> action;
  bool far;
  float fieldOfView;  // afterwards
  float rigScale;     // where the rig comes to rest
};

TEST(ViewTest, AZoomLeftByTheLastLevelOrItsPayoutStillLetsTheNextFuseLight) {
  struct Case {
    std::string name;
    std::vector<Pinch> duringTheLevel;  // in the far view, after the hand-over
    std::vector<Pinch> duringThePayout;
    float fieldOfView;  // the next level starts with it: a reset leaves the zoom alone
  };
  const std::vector<Case> cases = {
      {"spread while the coins fly: the rig comes in to 7", {}, {{150, 300}}, 67},
      {"pinched in while the coins fly", {}, {{300, 150}}, 75},
      {"the far view's widest zoom kept from the level", {{300, 150}}, {}, 120},
      {"both", {{300, 150}}, {{150, 300}}, 67},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameHarness game(4);
    game.play();
    ASSERT_TRUE(game.stepUntil([&] { return rig(game).localScale() == glm::vec3(45); }, 120));
    for (const Pinch& p : c.duringTheLevel)
      pinch(game, p.fromDistance, p.toDistance);
    const engine::SceneObject* finished = completeAndTakeTheCoins(game);
    for (const Pinch& p : c.duringThePayout)
      pinch(game, p.fromDistance, p.toDistance);
    ASSERT_TRUE(game.levelComplete()) << "the pinches must fall within the payout";
    EXPECT_NEAR(game.lighter().cam->fieldOfView, c.fieldOfView, 1e-2F);

    expectTheNextLevelAtRestAndLit(game, finished);
  }
}

TEST(ViewTest, PinchesZoomBothWaysAcrossEachViewAndTheToggleMovesBetweenThem) {
  // A fountain without a holder: its level runs 13.7 s from the ignition, time for every step.
  GameHarness game(7, e2e::storeForSetUp(26));
  game.play();
  // The hand-over switches to the far view; the rig travels out to its nearest bound.
  ASSERT_TRUE(game.stepUntil([&] { return rig(game).localScale() == glm::vec3(45); }, 120));
  EXPECT_TRUE(view(game).IsFar);

  const std::vector<ZoomStep> steps = {
      {"far: pinching in widens to 120 and backs out to 60", Pinch{300, 150}, true, 120, 60},
      {"far: a small spread comes part way in", Pinch{200, 220}, true, 120 * 200 / 220.0F,
       15 * (120 * 200 / 220.0F - 60) / 15},
      {"far: spreading narrows to 105 and comes in to 45", Pinch{150, 300}, true, 105, 45},
      {"far: pinching in again backs out to 60", Pinch{300, 150}, true, 120, 60},
      {"toggle to near: the scale drops to 15, the zoom stays", Toggle{}, false, 120, 15},
      {"near: spreading narrows to 67 and comes in to 7", Pinch{150, 300}, false, 67, 7},
      {"near: pinching in widens to 75 and backs out to 15", Pinch{300, 150}, false, 75, 15},
      {"near: a small spread comes part way in", Pinch{200, 210}, false, 75 * 200 / 210.0F,
       75 * 200 / 210.0F - 60},
      {"near: spreading again comes in to 7", Pinch{150, 300}, false, 67, 7},
      {"toggle to far: the scale rises to 45, the zoom stays", Toggle{}, true, 67, 45},
      {"far: the first pinch pulls the zoom into the far range", Pinch{150, 300}, true, 105, 45},
      {"far: pinching in backs out to 60", Pinch{300, 150}, true, 120, 60},
      {"toggle to near: down to 15", Toggle{}, false, 120, 15},
  };
  for (const ZoomStep& step : steps) {
    SCOPED_TRACE(step.name);
    if (const auto* gesture = std::get_if<Pinch>(&step.action)) {
      pinch(game, gesture->fromDistance, gesture->toDistance);
    } else {
      game.tap("DistanceBtn");
    }
    game.stepUntil([&] { return std::abs(rig(game).localScale().x - step.rigScale) < 1e-3F; }, 60);
    EXPECT_EQ(view(game).IsFar, step.far);
    EXPECT_NEAR(game.lighter().cam->fieldOfView, step.fieldOfView, 1e-2F);
    EXPECT_NEAR(rig(game).localScale().x, step.rigScale, 1e-2F);
    const auto* icon = game.ui().DistanceBtnImage->getComponent<engine::Image>();
    EXPECT_EQ(icon->sprite(), step.far ? game.ui().ZoomIn : game.ui().ZoomOut);
  }
  EXPECT_FALSE(game.levelComplete()) << "every step ran while the view was the player's";
}

}  // namespace
