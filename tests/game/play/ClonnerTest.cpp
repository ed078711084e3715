/*
 * Places a follower at the origin and a turned, scaled target 5 units away, then steps frames to
 * see how the follower takes over the target's pose. Position moves at a fixed speed, rotation
 * eases and scale is taken over whole. The Follower set-up starts with all three gates open, so a
 * test closes one by changing a single flag before the first frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/EngineFixture.h"
#include "engine/core/MathUtil.h"
#include "engine/core/World.h"
#include "game/ClassWideState.h"
#include "game/flow/UIManager.h"
#include "game/play/Clonner.h"
#include "game/play/LighterManage.h"
#include "game/view/RotateManage.h"

namespace {

bool sameRotation(glm::quat a, glm::quat b) {
  return std::abs(glm::dot(glm::normalize(a), glm::normalize(b))) > 1 - 1e-6F;
}

// A follower and its target, with the three peers whose state gates it. The peers are left
// disabled: only their flags are read.
class Follower {
 public:
  static constexpr glm::vec3 kTargetPosition{3, 4, 0};  // 5 units from the origin
  static inline const glm::quat kTargetRotation = engine::eulerDegrees({0, 90, 0});
  static constexpr glm::vec3 kTargetScale{2, 3, 4};

  Follower() {
    // Class-wide state outlives a scene, so it is reset before anything is built; otherwise an
    // earlier test could change this one.
    game::resetClassWideState();
    engine::Engine& e = harness.engine();
    engine::World::BuildScope scope(e.world());
    engine::SceneObject& ui = e.createObject("UI");
    uiManager = &ui.addComponent<game::UIManager>();
    uiManager->setEnabled(false);
    homePanel = &e.createObject("GamePlayPop", &ui.transform());
    homePanel->setActive(false);
    uiManager->GamePlayPop = homePanel;
    rig = &e.createObject("Rig").addComponent<game::RotateManage>();
    rig->setEnabled(false);
    lighter = &e.createObject("Lighter").addComponent<game::LighterManage>();
    lighter->setEnabled(false);
    // With this flag set, the home panel hidden and no camera reset running, nothing holds the
    // follower back.
    lighter->OnCheckRotation = true;

    engine::SceneObject& goal = e.createObject("Goal");
    goal.transform().setLocalPosition(kTargetPosition);
    goal.transform().setLocalRotation(kTargetRotation);
    goal.transform().setLocalScale(kTargetScale);
    follower = &e.createObject("Follower").addComponent<game::Clonner>();
    follower->target = &goal;
  }

  engine::Transform& own() { return follower->transform(); }

  enginetest::EngineHarness harness;
  game::UIManager* uiManager = nullptr;
  game::RotateManage* rig = nullptr;
  game::LighterManage* lighter = nullptr;
  engine::SceneObject* homePanel = nullptr;
  game::Clonner* follower = nullptr;
};

// The three flags are copied onto the peers before the first frame; follows is the outcome
// expected. Each row but the first closes exactly one gate, so a failure names the gate at fault.
struct GateCase {
  const char* what;
  bool resetting;
  bool homeShown;
  bool mayTurn;
  bool follows;
};

TEST(ClonnerTest, FollowsOnlyWhileTheViewMayTurn) {
  const std::vector<GateCase> cases = {
      {"free", false, false, true, true},
      {"camera reset", true, false, true, false},
      {"home panel shown", false, true, true, false},
      {"before ignition", false, false, false, false},
  };
  for (const GateCase& c : cases) {
    SCOPED_TRACE(c.what);
    Follower scene;
    scene.rig->CameraResetOn = c.resetting;
    scene.homePanel->setActive(c.homeShown);
    scene.lighter->OnCheckRotation = c.mayTurn;
    scene.harness.step(6);
    if (!c.follows) {
      // A closed gate leaves the whole pose as created: at the origin, unit scale and no turn.
      EXPECT_EQ(scene.own().localPosition(), glm::vec3(0));
      EXPECT_EQ(scene.own().localScale(), glm::vec3(1));
      EXPECT_EQ(scene.own().localRotation(), glm::quat(1, 0, 0, 0));
      continue;
    }
    // 10 units a second along the straight line, 6 frames.
    EXPECT_NEAR(glm::length(scene.own().localPosition()), 1.0F, 1e-4F);
    // The target at (3, 4, 0) is 5 units away, which gives the direction (0.6, 0.8, 0).
    EXPECT_TRUE(engine::approximatelyEqual(glm::normalize(scene.own().localPosition()),
                                           glm::vec3(0.6F, 0.8F, 0)));
    EXPECT_EQ(scene.own().localScale(), Follower::kTargetScale);
    // The follower starts unturned, so this angle is how far it has come of the 90 degrees.
    const float turned = glm::angle(glm::normalize(scene.own().localRotation()));
    EXPECT_GT(turned, 0.1F);
    EXPECT_LT(turned, glm::radians(90.0F) - 0.1F) << "eases, does not snap";
  }
}

TEST(ClonnerTest, AQuarterSecondFrameSnapsTheRotation) {
  Follower scene;
  scene.harness.engine().runOneFrame(0.25);
  EXPECT_TRUE(sameRotation(scene.own().localRotation(), Follower::kTargetRotation))
      << "a factor of 1.25 is clamped to 1";
  EXPECT_NEAR(glm::length(scene.own().localPosition()), 2.5F, 1e-4F) << "still only 10 units/s";
  // The first frame covered 2.5 of the 5 units and this one covers the rest. The comparison is
  // exact, so the last step has to land on the target without passing it.
  scene.harness.engine().runOneFrame(0.25);
  EXPECT_EQ(scene.own().localPosition(), Follower::kTargetPosition) << "arrives exactly";
}

}  // namespace
