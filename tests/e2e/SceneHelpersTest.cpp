/*
 * Steps a running engine and compares transforms between frames to check three scripted motions: a
 * spinning pinwheel, the spark on the loading bar, and a second camera rig easing after the first.
 * The pinwheel and rig tests start from the game harness, while the loading test loads its scene
 * on a plain engine harness so that the bar can be watched from near its start. Angles are
 * compared in degrees through two small helpers, one for the angle between directions and one for
 * a rig's heading.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "content/Content.h"
#include "e2e/GameHarness.h"
#include "engine/render/ParticleEffect.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

using e2e::GameHarness;

// The clamp matters because rounding can push the dot product of two unit vectors just past 1,
// where acos gives NaN. The result is unsigned, 0 to 180, so direction of turn needs a separate
// check; a zero-length vector has no angle and gives NaN.
float degreesBetween(glm::vec3 a, glm::vec3 b) {
  return glm::degrees(
      std::acos(std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0F, 1.0F)));
}

// Rotates the -Z forward vector and drops its height, so pitch does not count. An unturned rig
// gives 0, and one looking along -X gives atan2(1, 0), or 90 degrees.
float yawOf(const engine::Transform& rig) {
  const glm::vec3 ahead = rig.localRotation() * glm::vec3(0, 0, -1);
  return glm::degrees(std::atan2(-ahead.x, -ahead.z));
}

TEST(SceneHelpersTest, ThePinwheelBesideTheSquareKeepsTurningAboutItsHub) {
  GameHarness game;
  engine::SceneObject* wheel = game.engine().find("City/PinwheelStand/Pinwheel");
  ASSERT_NE(wheel, nullptr);
  engine::SceneObject* blade = game.engine().find("Pinwheel/Blade1");
  ASSERT_NE(blade, nullptr);
  const auto spoke = [&] { return blade->transform().position() - wheel->transform().position(); };
  const glm::vec3 axis = wheel->transform().up();
  EXPECT_GT(axis.z, 0.99F) << "it faces the square";

  for (int turn = 0; turn < 4; ++turn) {
    // Measuring 50 degrees at a time keeps well below the 180 where an unsigned angle folds back;
    // the four turns add up to about 200. The axis is the one taken before the loop, so slow drift
    // would add up and show.
    const glm::vec3 before = spoke();
    game.step(30);  // half a second at 100 degrees a second
    EXPECT_NEAR(degreesBetween(before, spoke()), 50.0F, 0.5F);
    EXPECT_NEAR(degreesBetween(axis, wheel->transform().up()), 0.0F, 0.1F) << "about its hub";
    // The negative way about its own axis.
    EXPECT_LT(glm::dot(glm::cross(before, spoke()), axis), 0.0F);
  }
}

TEST(SceneHelpersTest, TheLoadingSparkRidesTheFillingEdgeOfTheBar) {
  enginetest::EngineHarness harness;
  content::registerAll(harness.engine());
  harness.engine().scenes().load(content::kLoadingSceneBuildIndex);
  harness.step(2);
  engine::SceneObject* bar = harness.engine().find("LoadingCanvas/LoadingBar");
  ASSERT_NE(bar, nullptr);
  engine::SceneObject* spark = harness.engine().find("LoadingBar/BarStart/Spark");
  ASSERT_NE(spark, nullptr);
  const auto* fill = bar->getComponent<engine::Image>();
  const auto* barRect = bar->getComponent<engine::RectTransform>();
  const auto* sparkRect = spark->getComponent<engine::RectTransform>();
  // Read before the loop, because the bar can't be asked once its scene has been left.
  const float barEnd = barRect->worldRect().max.x;
  float lastX = -1e9F;
  int frames = 0;
  while (harness.engine().scenes().activeName() == "Loading" && frames < 1200) {
    // The bar fills from its left end; the spark stands where the fill ends.
    const float edge =
        barRect->worldRect().min.x + barRect->worldRect().size().x * fill->fillAmount();
    ASSERT_NEAR(sparkRect->worldRect().center().x, edge, 1e-3F) << "frame " << frames;
    EXPECT_GE(sparkRect->worldRect().center().x, lastX) << "never backwards";
    lastX = sparkRect->worldRect().center().x;
    // Stepping comes last so that the scene name is checked again before the bar's pointers are
    // used.
    harness.step();
    ++frames;
  }
  // The loading scene and its bar are gone now.
  EXPECT_NEAR(lastX, barEnd, 1e-3F) << "at the end of the full bar";
  EXPECT_GT(frames, 120) << "the bar takes at least 2 s";
}

TEST(SceneHelpersTest, TheSecondRigAndItsCindersFollowAViewTheFingerTurns) {
  GameHarness game;
  engine::SceneObject* first = game.engine().find("CameraParent1");
  engine::SceneObject* second = game.engine().find("CameraParent2");
  engine::SceneObject* cinders = game.engine().find("CameraParent2/Cinders");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  ASSERT_NE(cinders, nullptr);
  const auto* air = cinders->getComponent<engine::ParticleEffect>();
  ASSERT_NE(air, nullptr);
  EXPECT_TRUE(air->isEmitting());
  const glm::vec3 airAt = cinders->transform().position();

  game.play();
  ASSERT_TRUE(game.stepUntil([&] { return game.lighter().OnCheckRotation; }, 120));
  // A finger drags across the square: the view turns at once, the second rig eases after it.
  engine::FingerDriver& finger = game.harness().finger();
  finger.press({300, 1000});
  finger.dragTo({700, 1000}, 20);
  game.step(21);
  // Taken with the finger still down; the second rig must later settle on this same value, sign
  // included.
  const float turned = yawOf(first->transform());
  ASSERT_GT(std::abs(turned), 20.0F);
  // Together the two checks put the second rig strictly between: with a turn of 30 degrees, a yaw
  // of 25 passes, while 30 (no easing) and 0 (no start) both fail.
  EXPECT_GT(std::abs(turned - yawOf(second->transform())), 1.0F) << "it eases, lagging behind";
  EXPECT_GT(std::abs(yawOf(second->transform())), 1.0F) << "but it has started to follow";
  finger.release();
  game.step(90);
  EXPECT_NEAR(yawOf(second->transform()), turned, 0.5F);
  EXPECT_EQ(second->transform().localScale(), first->transform().localScale());
  EXPECT_GT(glm::distance(cinders->transform().position(), airAt), 1.0F)
      << "the cinders hang before the turned view";
}

}  // namespace
