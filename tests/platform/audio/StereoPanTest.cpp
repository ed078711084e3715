/*
 * Checks how a sound's left-right place is worked out from where it is seen. Tables of values
 * cover the two plain functions, one turning a screen point and viewport width into a pan from -1
 * to 1, the other turning a pan into a position around the listener. The pan of a whole audio
 * source needs a live scene, so a fixture builds an engine with a tagged camera and adds speakers
 * to it on demand.
 */
#include "platform/audio/StereoPan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/EngineFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(StereoPan, FollowsScreenXInFrontOfTheCameraOnly) {
  struct Case {
    const char* what;
    glm::vec3 screen;
    float width;
    float pan;
  };
  // Expected pans follow 2 * x / width - 1, held to -1..1: x = 270 of 1080 gives -0.5, while x =
  // 9000 would give about 15.7 and is held at 1. A depth of zero or less, an x that is no number
  // and a zero width each give the middle.
  const Case cases[] = {
      {"middle", {540, 900, 5}, 1080, 0},
      {"left edge", {0, 100, 5}, 1080, -1},
      {"right edge", {1080, 100, 5}, 1080, 1},
      {"a quarter in", {270, 100, 5}, 1080, -0.5F},
      {"three quarters in", {810, 100, 5}, 1080, 0.5F},
      {"far left of the view", {-4000, 100, 5}, 1080, -1},
      {"far right of the view", {9000, 100, 5}, 1080, 1},
      {"behind the camera", {100, 100, -5}, 1080, 0},
      {"in the camera's plane", {kInf, kNaN, 0}, 1080, 0},
      {"not a number", {kNaN, 100, 5}, 1080, 0},
      {"no viewport", {100, 100, 5}, 0, 0},
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(platform::stereoPan(c.screen, c.width), c.pan) << c.what;
}

TEST(StereoPan, PlacesOnTheUnitCircleInFrontOfTheListener) {
  const float pans[] = {-1, -0.5F, 0, 0.3F, 1};
  for (float pan : pans) {
    // With x equal to the pan and y to 0, unit length leaves z = -sqrt(1 - pan * pan) in front of
    // the listener: a pan of 0.3 needs z near -0.954.
    const glm::vec3 at = platform::panPosition(pan);
    EXPECT_FLOAT_EQ(at.x, pan);
    EXPECT_FLOAT_EQ(at.y, 0);
    EXPECT_NEAR(glm::length(at), 1, 1e-6);
    EXPECT_LE(at.z, 0) << "in front: the listener faces -z";
  }
  // A pan that is no number falls back to straight ahead, and one past the end is held to the end,
  // so 3 lands where 1 does.
  EXPECT_EQ(platform::panPosition(kNaN), glm::vec3(0, 0, -1));
  EXPECT_NEAR(platform::panPosition(3).x, 1, 1e-6);
}

// A camera ten units in front of the origin looking at it, on the default 1080 x 1920 screen.
class SourcePanTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::SceneObject& eye = harness.engine().createObject("Main Camera");
    eye.setTag("MainCamera");
    eye.transform().setPosition({0, 0, 10});
    camera = &eye.addComponent<engine::Camera>();
  }

  engine::AudioSource& speakerAt(glm::vec3 position, engine::Transform* parent = nullptr) {
    engine::SceneObject& speaker = harness.engine().createObject("Speaker", parent);
    speaker.transform().setPosition(position);
    return speaker.addComponent<engine::AudioSource>();
  }

  enginetest::EngineHarness harness;
  // Points at a component in the harness's scene, so it is good only while the harness lives.
  engine::Camera* camera = nullptr;
};

TEST_F(SourcePanTest, PlacesWorldSoundsWhereTheyAreSeen) {
  struct Case {
    const char* what;
    glm::vec3 position;
    int sign;  // of the pan
  };
  // The camera stands at z = 10 and looks towards the origin, so z = 20 is ten units behind it;
  // the pan there is 0 although x is -3.
  const Case cases[] = {
      {"left of the view", {-3, 0, 0}, -1},
      {"right of the view", {3, 1, 0}, 1},
      {"straight ahead", {0, 2, 0}, 0},
      {"behind the camera, left", {-3, 0, 20}, 0},
  };
  for (const Case& c : cases) {
    const float pan = platform::sourcePan(speakerAt(c.position), camera);
    if (c.sign == 0) {
      EXPECT_NEAR(pan, 0, 1e-5) << c.what;
    } else {
      // A pan of exactly 0 would count as -1 here, so the size check below is what keeps it from
      // passing as left.
      EXPECT_EQ(pan > 0 ? 1 : -1, c.sign) << c.what;
      EXPECT_GT(std::abs(pan), 0.1F) << c.what;
    }
  }
  // Further out is further to the side.
  EXPECT_LT(platform::sourcePan(speakerAt({-6, 0, 0}), camera),
            platform::sourcePan(speakerAt({-3, 0, 0}), camera));
}

TEST_F(SourcePanTest, UiSoundsAndSoundsWithoutACameraAreInTheMiddle) {
  engine::SceneObject& canvas = harness.engine().createObject("Canvas");
  canvas.addComponent<engine::Canvas>();
  engine::SceneObject& button = harness.engine().createObject("Button", &canvas.transform());
  button.addComponent<engine::RectTransform>();
  // Canvas units: far to the left if it were read as a place in the world.
  EXPECT_EQ(platform::sourcePan(speakerAt({-400, 0, 0}, &button.transform()), camera), 0);
  EXPECT_EQ(platform::sourcePan(speakerAt({-400, 0, 0}, &canvas.transform()), camera), 0);
  // The same place pans clearly left when there is a camera to see it; without one the pan is 0.
  EXPECT_EQ(platform::sourcePan(speakerAt({-3, 0, 0}), nullptr), 0);
}

}  // namespace
