#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/MathUtil.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/flow/PreferenceKeys.h"
#include "game/view/CamRot.h"
#include "game/view/ViewScene.h"

namespace {

using viewtest::ViewScene;

TEST(CamRotTest, ClampAngleWrapsAtMostOnceEachWayThenClamps) {
  struct Case {
    float angle, min, max, expected;
  };
  const std::vector<Case> cases = {
      {-800, -70, 20, -70},     // one wrap to -440, then the clamp
      {370, -70, 20, 10},       // one wrap down
      {-400, -70, 20, -40},     // one wrap up
      {-360, -70, 20, -70},     // exactly a turn is not wrapped
      {730, -1000, 1000, 370},  // never a second wrap
      {-730, -1000, 1000, -370}, {-15, -70, 20, -15}, {25, -70, 20, 20},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(game::CamRot::ClampAngle(c.angle, c.min, c.max), c.expected)
        << "ClampAngle(" << c.angle << ", " << c.min << ", " << c.max << ")";
  }
}

TEST(CamRotTest, AVerticalDragTiltsWithinItsLimits) {
  // Upwards is +y on the screen; 10 pixels read as 1 on "Mouse Y" and lower the pitch 1 degree.
  struct Case {
    std::string name;
    std::vector<float> drags;  // pixels per frame after the press
    float expected;
  };
  const std::vector<Case> cases = {
      {"up", {150}, -15},
      {"far up stops at -70", {500, 500, 500}, -70},
      {"far down stops at 20", {-300, -300}, 20},
      {"back from the limit at once", {-300, 100}, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ViewScene scene;
    glm::vec2 at(500, 900);
    scene.touch({at});
    EXPECT_EQ(scene.tilt->rotationXAxis, 0.0F) << "the press frame only arms the drag";
    for (float dy : c.drags) {
      at.y += dy;
      scene.touch({at});
    }
    EXPECT_NEAR(scene.tilt->rotationXAxis, c.expected, 1e-4F);
    const glm::quat expected = engine::eulerDegrees({c.expected, 0, 0});
    EXPECT_NEAR(std::abs(glm::dot(scene.tilt->rotation, expected)), 1.0F, 1e-6F);
    EXPECT_EQ(scene.tiltTransform().localRotation(), scene.tilt->rotation);
    EXPECT_EQ(scene.rotate->rotationYAxis, 0.0F) << "a vertical drag does not turn";
  }
}

TEST(CamRotTest, EveryFingerMustLiftAfterTwoBeforeItTiltsAgain) {
  ViewScene scene;
  scene.touch({{400, 800}, {600, 800}});
  EXPECT_FALSE(scene.tilt->tapAllowed());
  scene.touch({{400, 800}, {600, 800}, {500, 1000}});
  EXPECT_FALSE(scene.tilt->tapAllowed()) << "three fingers leave it as it was";
  // The others lift (reported as ended this frame), then the finger left drags upwards.
  scene.touch({{400, 800}});
  scene.touch({{400, 900}});
  ASSERT_EQ(scene.engine().input().touchCount(), 1);
  EXPECT_TRUE(scene.tilt->isRotating());
  EXPECT_EQ(scene.tilt->rotationXAxis, 0.0F);

  scene.liftAll();
  EXPECT_TRUE(scene.tilt->tapAllowed());
  scene.touch({{500, 800}, {520, 900}, {540, 1000}});
  EXPECT_TRUE(scene.tilt->tapAllowed());
  scene.liftAll();
  scene.drag({500, 800}, {0, 100}, 1);
  EXPECT_NEAR(scene.tilt->rotationXAxis, -10.0F, 1e-4F);
}

TEST(CamRotTest, OnlyTheFirstTurnOrTiltRetiresTheSwipeHint) {
  struct Case {
    std::string name;
    bool tiltOnly;  // else only the turn acts; the other controller is switched off
    int swipeAnim;
    bool hintShownAfter;
  };
  const std::vector<Case> cases = {
      {"first turn", false, 0, false},
      {"first tilt", true, 0, false},
      {"turn after the hint is retired", false, 1, true},
      {"tilt after the hint is retired", true, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ViewScene scene;
    scene.engine().prefs().setInt(game::keys::SwipeAnim, c.swipeAnim);
    // A switched-off rig controller is still the one the tilt reads its reset flag from.
    (c.tiltOnly ? static_cast<engine::Component*>(scene.rotate) : scene.tilt)->setEnabled(false);
    scene.drag({500, 800}, {30, 30}, 2);

    EXPECT_EQ(scene.tilt->rotationXAxis != 0.0F, c.tiltOnly);
    EXPECT_EQ(scene.rotate->rotationYAxis != 0.0F, !c.tiltOnly);
    EXPECT_EQ(scene.swipeHint->activeSelf(), c.hintShownAfter);
    EXPECT_EQ(scene.engine().prefs().getInt(game::keys::SwipeAnim), 1);
  }
}

}  // namespace
