#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/core/MathUtil.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/ClassWideState.h"
#include "game/audio/SoundManager.h"
#include "game/audio/VibrationManager.h"
#include "game/flow/PreferenceKeys.h"
#include "game/view/RotateManage.h"
#include "game/view/ViewScene.h"

namespace {

using viewtest::ViewScene;

constexpr float kAngleTolerance = 1e-4F;

void expectSameRotation(glm::quat actual, glm::quat expected) {
  EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1.0F, 1e-6F)
      << "actual (" << actual.w << ", " << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

TEST(RotateManageTest, StartRecordsTheZoomCameraAndRigScale) {
  ViewScene scene;
  EXPECT_EQ(scene.rotate->nativeFieldOfView(), ViewScene::kStartFov);
  EXPECT_EQ(scene.rotate->currentFieldOfView(), ViewScene::kStartFov);
  EXPECT_EQ(scene.rotate->startScale(), ViewScene::kStartScale);
}

TEST(RotateManageTest, AFingerTurnsTheViewFromItsSecondFrame) {
  ViewScene scene;
  // The press itself moves the pointer a long way (the axis reads 50 there), but the drag is
  // only armed at the end of that frame.
  scene.touch({{500, 800}});
  EXPECT_EQ(scene.rotate->rotationYAxis, 0.0F);
  EXPECT_TRUE(scene.rotate->isRotating());

  // 4 pixels read as 0.4 on "Mouse X": one degree of yaw.
  scene.touch({{504, 800}});
  EXPECT_NEAR(scene.rotate->rotationYAxis, 1.0F, kAngleTolerance);
  expectSameRotation(scene.rotate->rotation, engine::eulerDegrees({0, 1, 0}));
  expectSameRotation(scene.rig().localRotation(), scene.rotate->rotation);

  // Yaw keeps accumulating past a full turn; nothing wraps it.
  scene.touch({{504 + 1440, 800}});
  EXPECT_NEAR(scene.rotate->rotationYAxis, 361.0F, kAngleTolerance);

  scene.touch({});
  EXPECT_FALSE(scene.rotate->isRotating());
}

TEST(RotateManageTest, GatesStopTurningButOnlyACameraResetStopsTheScale) {
  struct Case {
    std::string name;
    std::function<void(ViewScene&)> close;
    bool turns;
    bool scales;
  };
  const std::vector<Case> cases = {
      {"open", [](ViewScene&) {}, true, true},
      {"UI selection", [](ViewScene& s) { s.engine().events().setSelection(s.nearFarButton); },
       false, true},
      {"home panel shown", [](ViewScene& s) { s.homePanel->setActive(true); }, false, true},
      {"lighter not lit", [](ViewScene& s) { s.lighter->OnCheckRotation = false; }, false, true},
      {"camera reset", [](ViewScene& s) { s.rotate->CameraResetOn = true; }, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ViewScene scene;
    // The finger lands while the view may turn; a press on the square would clear a selection,
    // so every gate closes while the finger is already down.
    scene.touch({{500, 800}});
    c.close(scene);
    scene.rotate->IsFar = true;
    for (int i = 1; i <= 4; ++i)
      scene.touch({glm::vec2(500, 800) + glm::vec2(40, 40) * static_cast<float>(i)});
    scene.touch({});

    if (c.turns) {
      EXPECT_NEAR(scene.rotate->rotationYAxis, 40.0F, kAngleTolerance);
      EXPECT_NEAR(scene.tilt->rotationXAxis, -16.0F, kAngleTolerance);
      EXPECT_FALSE(scene.swipeHint->activeSelf());
      EXPECT_FALSE(scene.rotate->isRotating());
      EXPECT_FALSE(scene.tilt->isRotating());
    } else {
      EXPECT_EQ(scene.rotate->rotationYAxis, 0.0F);
      EXPECT_EQ(scene.tilt->rotationXAxis, 0.0F);
      expectSameRotation(scene.rig().localRotation(), glm::quat(1, 0, 0, 0));
      expectSameRotation(scene.tiltTransform().localRotation(), glm::quat(1, 0, 0, 0));
      EXPECT_TRUE(scene.swipeHint->activeSelf());
      EXPECT_EQ(scene.engine().prefs().getInt(game::keys::SwipeAnim), 0);
      // The release went unseen: a closed gate also skips the pointer-button step.
      EXPECT_TRUE(scene.rotate->isRotating());
      EXPECT_TRUE(scene.tilt->isRotating());
    }

    if (c.scales) {
      EXPECT_EQ(scene.rotate->ScaleVal, 45.0F) << "the far view's lower bound";
      EXPECT_EQ(scene.rotate->scaleVal, glm::vec3(45));
      EXPECT_GT(scene.rig().localScale().x, ViewScene::kStartScale);
      EXPECT_EQ(scene.icon->sprite(), scene.zoomIn);
    } else {
      EXPECT_EQ(scene.rotate->ScaleVal, 15.0F);
      EXPECT_EQ(scene.rig().localScale(), glm::vec3(ViewScene::kStartScale));
      EXPECT_EQ(scene.icon->sprite(), scene.zoomOut) << "the icon stays as the reset found it";
    }
  }
}

TEST(RotateManageTest, TheToggleCarriesTheScaleAtAHundredUnitsASecond) {
  ViewScene scene;
  EXPECT_EQ(scene.icon->sprite(), scene.zoomOut);
  scene.rotate->CheckDistance();
  EXPECT_TRUE(scene.rotate->IsFar);

  // The step is a length along the diagonal, not per axis: 30 units on each axis are 30*sqrt(3)
  // of travel, 32 frames at 100/60 a frame.
  const float perAxis = (100.0F / 60.0F) / std::sqrt(3.0F);
  scene.harness.step();
  EXPECT_EQ(scene.icon->sprite(), scene.zoomIn);
  EXPECT_EQ(scene.rotate->scaleVal, glm::vec3(45));
  EXPECT_NEAR(scene.rig().localScale().x, 15 + perAxis, 1e-4F);
  scene.harness.step(30);
  EXPECT_LT(scene.rig().localScale().x, 45.0F);
  scene.harness.step();
  EXPECT_EQ(scene.rig().localScale(), glm::vec3(45)) << "arrives exactly";

  // Back to near: the target drops to the near view's upper bound.
  scene.rotate->CheckDistance();
  scene.harness.step();
  EXPECT_EQ(scene.rotate->ScaleVal, 15.0F);
  EXPECT_EQ(scene.icon->sprite(), scene.zoomOut);
  EXPECT_EQ(scene.zoomCam->fieldOfView, ViewScene::kStartFov) << "the toggle leaves the zoom";
}

TEST(RotateManageTest, APinchZoomsOnlyWithinTheRangeOfTheRigScale) {
  // Start: field of view 60, rig scale 15, so the target scale is the zoom beyond 60 degrees.
  struct Case {
    std::string name;
    float rigScale;
    bool far;
    float fov;
    float fromDistance;
    float toDistance;
    float expectedFov;
  };
  const std::vector<Case> cases = {
      {"near, spreading narrows to 67", 15, false, 70, 100, 140, 67},
      {"near, within the bounds", 10, false, 70, 100, 98, 70.0F * 100 / 98},
      {"near at its lowest scale, pinching widens to 75", 7, false, 72, 100, 50, 75},
      {"far, pinching widens to 120", 50, true, 110, 120, 100, 120},
      {"far at its highest scale, spreading narrows to 105", 60, true, 110, 100, 150, 105},
      {"travelling between near and far", 30, false, 70, 100, 50, 70},
      {"below the near range", 3, false, 70, 100, 50, 70},
      {"above the far range", 100, true, 110, 100, 150, 110},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ViewScene scene;
    scene.placeRig(c.rigScale, c.far);
    scene.zoomCam->fieldOfView = c.fov;
    scene.pinch(c.fromDistance, c.toDistance);

    EXPECT_NEAR(scene.zoomCam->fieldOfView, c.expectedFov, 1e-3F);
    EXPECT_NEAR(scene.rotate->currentFieldOfView(), c.expectedFov, 1e-3F);
    EXPECT_NEAR(scene.rotate->fieldOfViewChange(), c.expectedFov - 60, 1e-3F);
    // Recomputed in every case, even when the field of view stays.
    EXPECT_NEAR(scene.rotate->ScaleVal, 15 * (c.expectedFov - 60) / 15, 1e-3F);
    EXPECT_FALSE(scene.rotate->tapAllowed());
    EXPECT_EQ(scene.rotate->rotationYAxis, 0.0F) << "two fingers never turn the view";
  }
}

TEST(RotateManageTest, TwoFingersThatKeepTheirDistanceDoNotZoom) {
  ViewScene scene;
  scene.touch({{400, 800}, {600, 800}});
  scene.touch({{450, 830}, {650, 830}});
  EXPECT_EQ(scene.zoomCam->fieldOfView, ViewScene::kStartFov);
  EXPECT_EQ(scene.rotate->fieldOfViewChange(), 0.0F);
  EXPECT_EQ(scene.rotate->ScaleVal, 15.0F);
}

TEST(RotateManageTest, AnEndedTouchSkipsThePointerStepButACancelledOneDoesNot) {
  struct Case {
    std::string name;
    int going;    // the finger that goes, 20 pixels towards the other
    bool cancel;  // else it lifts
    bool stillRotating;
  };
  const std::vector<Case> cases = {
      {"second finger lifts", 1, false, true},
      {"first finger lifts", 0, false, true},
      {"second finger cancelled", 1, true, false},
      {"first finger cancelled", 0, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ViewScene scene;
    const std::vector<glm::vec2> down = {{400, 800}, {600, 800}};
    scene.touch(down);
    ASSERT_TRUE(scene.rotate->isRotating());

    // The pointer button goes up in the same frame as the finger goes.
    engine::InputFrame frame;
    for (int id = 0; id < 2; ++id) {
      if (id != c.going) {
        frame.fingers.push_back({id, down[static_cast<std::size_t>(id)], false});
      } else if (c.cancel) {
        const glm::vec2 inwards(id == 0 ? 20 : -20, 0);
        frame.fingers.push_back({id, down[static_cast<std::size_t>(id)] + inwards, true});
      }
    }
    frame.pointerPosition = down[0];
    frame.pointerHeld = false;
    scene.harness.input().push(frame);
    scene.harness.step();
    ASSERT_EQ(scene.engine().input().touchCount(), 2);

    EXPECT_EQ(scene.rotate->isRotating(), c.stillRotating);
    // Only a live pair of fingers zooms: 60 * 200 / 180, clamped into the near range.
    EXPECT_EQ(scene.zoomCam->fieldOfView, c.cancel ? 67.0F : ViewScene::kStartFov);
  }
}

TEST(RotateManageTest, OnlyLiftingEveryFingerAllowsTurningAgain) {
  ViewScene scene;
  scene.touch({{400, 800}, {600, 800}});
  EXPECT_FALSE(scene.rotate->tapAllowed());

  // Three or more fingers neither turn, zoom nor allow turning again.
  scene.touch({{400, 800}, {600, 800}, {500, 1000}});
  scene.touch({{300, 800}, {700, 800}, {500, 1100}});
  EXPECT_FALSE(scene.rotate->tapAllowed());
  EXPECT_EQ(scene.zoomCam->fieldOfView, ViewScene::kStartFov);
  EXPECT_EQ(scene.rotate->rotationYAxis, 0.0F);

  // The others lift (reported as ended this frame); the finger left does not turn the view.
  scene.touch({{300, 800}});
  scene.touch({{340, 800}});
  ASSERT_EQ(scene.engine().input().touchCount(), 1);
  EXPECT_TRUE(scene.rotate->isRotating());
  EXPECT_EQ(scene.rotate->rotationYAxis, 0.0F);

  scene.liftAll();
  EXPECT_TRUE(scene.rotate->tapAllowed());
  scene.touch({{500, 800}, {520, 800}, {540, 800}});
  EXPECT_TRUE(scene.rotate->tapAllowed()) << "three fingers leave it set too";
  scene.liftAll();
  scene.drag({500, 800}, {40, 0}, 1);
  EXPECT_NEAR(scene.rotate->rotationYAxis, 10.0F, kAngleTolerance);
}

TEST(RotateManageTest, CheckDistanceTapsOnlyWhenAButtonIsSelected) {
  struct Case {
    std::string name;
    bool buttonSelected;  // the near/far button was tapped; else the ignition hands over
  };
  const std::vector<Case> cases = {{"from the button", true}, {"at ignition", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game::resetClassWideState();
    ViewScene scene;
    engine::Engine& e = scene.engine();
    e.prefs().setInt(game::keys::SoundPref, 1);
    {
      engine::World::BuildScope scope(e.world());
      engine::SceneObject& audio = e.createObject("Audio");
      audio.addComponent<game::VibrationManager>();
      auto& sounds = audio.addComponent<game::SoundManager>();
      auto click = std::make_shared<engine::AudioClip>();
      click->name = "Button";
      click->samples.resize(4410);
      sounds.ButtonClip = click;
    }
    scene.harness.step();
    e.audioLog().setRecording(true);
    if (c.buttonSelected) e.events().setSelection(scene.nearFarButton);

    scene.rotate->CheckDistance();
    EXPECT_TRUE(scene.rotate->IsFar);
    scene.rotate->CheckDistance();
    EXPECT_FALSE(scene.rotate->IsFar);

    std::vector<std::string> played;
    for (const engine::PlayedSound& sound : e.audioLog().sounds())
      played.push_back(sound.clip);
    const std::vector<std::string> expected = c.buttonSelected
                                                  ? std::vector<std::string>{"Button", "Button"}
                                                  : std::vector<std::string>{};
    EXPECT_EQ(played, expected);
  }
  game::resetClassWideState();
}

}  // namespace
