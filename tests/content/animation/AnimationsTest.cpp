/*
 * Checks the spectators' and the lighter's animation sets at two levels. Most tests call a clip's
 * sample function directly with a rest pose and a time, and compare the returned pose with that
 * rest. The others build an engine harness, put an Animator on an object, give it a controller and
 * step frames before reading the transform, so the driving of objects and the handover between
 * sets are covered too. Bounds are loose on purpose: they pin the character of a motion, not its
 * exact curve.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/animation/Animations.h"
#include "content/animation/SpectatorLimbs.h"
#include "engine/EngineFixture.h"
#include "engine/core/MathUtil.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Animator.h"

namespace {

using engine::AnimatorController;
using engine::Pose;

// Angle of the turn from one rotation to the other, as twice the arc cosine of the quaternions'
// dot product: 90 degrees apart gives a dot of 0.707, whose arc cosine is 45. The absolute value
// is needed because q and -q are the same rotation, and the cap at 1 because rounding just above
// it would make acos return NaN.
float degreesBetween(glm::quat a, glm::quat b) {
  const float dot = std::min(1.0F, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))));
  return glm::degrees(2 * std::acos(dot));
}

// A spectator somewhere on the square, turned toward the stage.
Pose spectatorRest() {
  // Position and turn are both away from zero, so a clip that returned absolute poses instead of
  // building on the rest would miss the comparisons below.
  Pose rest;
  rest.position = {3.0F, -0.4F, -4.5F};
  rest.rotation = engine::eulerDegrees({0, 35, 0});
  rest.scale = {1, 1, 1};
  return rest;
}

struct SpectatorSet {
  const char* name;
  std::shared_ptr<const AnimatorController> (*make)();
};

// Runs each TEST_P below once per set; the parameter holds a function, so a test makes its set
// itself.
class SpectatorAnimations : public testing::TestWithParam<SpectatorSet> {};

TEST_P(SpectatorAnimations, TriggersOneToSevenEachPickTheirOwnMotion) {
  const auto set = GetParam().make();
  ASSERT_NE(set, nullptr);
  ASSERT_EQ(set->triggers.size(), 7U);
  // A set drops duplicates, so two triggers sharing a state would leave fewer than seven entries.
  std::set<int> states;
  for (int i = 1; i <= 7; ++i) {
    const auto& trigger = set->triggers[static_cast<std::size_t>(i - 1)];
    EXPECT_EQ(trigger.name, std::to_string(i));
    ASSERT_GE(trigger.state, 0);
    ASSERT_LT(trigger.state, static_cast<int>(set->states.size()));
    states.insert(trigger.state);
  }
  EXPECT_EQ(states.size(), 7U);

  // Distinct states must also move differently: compare the poses they reach.
  const Pose rest = spectatorRest();
  for (int a : states) {
    for (int b : states) {
      // Takes each pair once and never a state with itself: seven states give 21 comparisons.
      if (a >= b) continue;
      const auto& clipA = set->states[static_cast<std::size_t>(a)];
      const auto& clipB = set->states[static_cast<std::size_t>(b)];
      float difference = 0;
      // Skips both ends of the clip, where every motion is at or near rest and so looks alike.
      for (int k = 1; k < 20; ++k) {
        const Pose pa = clipA.sample(rest, clipA.length * static_cast<float>(k) / 20);
        const Pose pb = clipB.sample(rest, clipB.length * static_cast<float>(k) / 20);
        // Degrees are divided by 100 to share one threshold with lengths: 0.005 stands for half a
        // degree of turn, or 0.005 units of movement or scale. The largest gap at any sampled
        // moment counts, so differing in one channel once is enough.
        difference = std::max({difference, glm::length(pa.position - pb.position),
                               glm::length(pa.scale - pb.scale),
                               degreesBetween(pa.rotation, pb.rotation) / 100});
      }
      EXPECT_GT(difference, 0.005F) << clipA.name << " and " << clipB.name;
    }
  }
}

TEST_P(SpectatorAnimations, MotionsAreSmallStartAtRestAndLoopWithoutAJump) {
  const auto set = GetParam().make();
  const Pose rest = spectatorRest();
  for (const auto& clip : set->states) {
    SCOPED_TRACE(clip.name);
    EXPECT_TRUE(clip.loop);
    EXPECT_EQ(clip.channels,
              engine::kAnimatePosition | engine::kAnimateRotation | engine::kAnimateScale);
    // Fatal, since calling an empty sample function would throw or crash.
    ASSERT_TRUE(clip.sample);
    EXPECT_GT(clip.length, 0.2F);
    EXPECT_LT(clip.length, 8.0F);

    const Pose first = clip.sample(rest, 0);
    EXPECT_LT(glm::length(first.position - rest.position), 1e-5F);
    EXPECT_LT(degreesBetween(first.rotation, rest.rotation), 0.05F);
    EXPECT_LT(glm::length(first.scale - rest.scale), 1e-5F);

    // Just short of the end, the last moment before the loop starts over. The tolerances are wider
    // than at the start because the motion may still have a little way to go.
    const Pose last = clip.sample(rest, clip.length * 0.9999F);
    EXPECT_LT(glm::length(last.position - first.position), 0.01F);
    EXPECT_LT(degreesBetween(last.rotation, first.rotation), 1.0F);
    EXPECT_LT(glm::length(last.scale - first.scale), 0.01F);

    for (int k = 0; k <= 40; ++k) {
      const Pose pose = clip.sample(rest, clip.length * static_cast<float>(k) / 40);
      EXPECT_LE(glm::length(pose.position - rest.position), 0.3F);
      for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(pose.scale[axis], 1.0F, 0.08F);
      }
      // Whatever the motion, the spectator stays upright (a spin turns only about up).
      const glm::vec3 up = pose.rotation * glm::vec3(0, 1, 0);
      // A pure turn about up leaves y at 1, while a lean of t degrees gives cos t, so y must stay
      // above about 0.966.
      EXPECT_GT(up.y, std::cos(glm::radians(15.0F)));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Content, SpectatorAnimations,
                         testing::Values(SpectatorSet{"Idle", &content::spectatorIdle},
                                         SpectatorSet{"Cheering", &content::spectatorCheering}),
                         [](const testing::TestParamInfo<SpectatorSet>& param) {
                           // Becomes the suffix of the test's name, which googletest limits to
                           // letters, digits and underscores.
                           return std::string(param.param.name);
                         });

TEST(SpectatorSets, IdleAndCheeringAreDifferentSets) {
  EXPECT_NE(content::spectatorIdle()->name, content::spectatorCheering()->name);
  const Pose rest = spectatorRest();
  // The most lively idle motion stays below the gentlest cheer in height.
  float idleHighest = 0;
  for (const auto& clip : content::spectatorIdle()->states) {
    for (int k = 0; k < 40; ++k) {
      // Height is measured from the rest, which lies at -0.4: a sample at -0.25 counts as 0.15.
      // Starting from 0 means dips below the rest are ignored.
      idleHighest = std::max(
          idleHighest,
          clip.sample(rest, clip.length * static_cast<float>(k) / 40).position.y - rest.position.y);
    }
  }
  float cheerHighest = 0;
  for (const auto& clip : content::spectatorCheering()->states) {
    for (int k = 0; k < 40; ++k) {
      cheerHighest = std::max(
          cheerHighest,
          clip.sample(rest, clip.length * static_cast<float>(k) / 40).position.y - rest.position.y);
    }
  }
  EXPECT_GT(cheerHighest, 0.15F) << "someone jumps";
  EXPECT_LT(idleHighest, 0.05F);
}

TEST(SpectatorSets, AnAnimatorSwitchesToTheTriggeredMotion) {
  enginetest::EngineHarness harness;
  engine::SceneObject& person = harness.engine().createObject("Spectator");
  person.transform().setLocalPosition({1, -0.4F, -5});
  auto& animator = person.addComponent<engine::Animator>();
  animator.setController(content::spectatorCheering());
  animator.setTrigger("1");
  harness.step(21);  // the jump is at its top about a third of a second in
  EXPECT_EQ(animator.currentState(), animator.controller()->triggers[0].state);
  // The local position holds rest plus motion, so the bar is -0.25.
  EXPECT_GT(person.transform().localPosition().y, -0.4F + 0.15F);

  animator.setController(content::spectatorIdle());
  // Read without a step in between: changing the controller must itself put the rest position
  // back.
  EXPECT_NEAR(person.transform().localPosition().y, -0.4F, 1e-4F) << "the old set lets go";
  EXPECT_TRUE(harness.engine().log().entries().empty());
}

TEST(LighterFalse, TipsOverSlowlyAndRestsOnItsSide) {
  const auto set = content::lighterFalse();
  // Fatal, because front() on an empty vector is undefined.
  ASSERT_EQ(set->states.size(), 1U);
  const auto& clip = set->states.front();
  EXPECT_FALSE(clip.loop);
  EXPECT_EQ(clip.next, -1) << "it stays down";
  EXPECT_EQ(clip.channels, engine::kAnimateRotation) << "its return to rest stays free";

  Pose rest;
  rest.position = {1.35F, 0.05F, 1.1F};
  rest.rotation = engine::eulerDegrees({0, -20, 8});
  EXPECT_LT(degreesBetween(clip.sample(rest, 0).rotation, rest.rotation), 0.01F);
  // Slowly: a second in it is still on its way over.
  const float afterASecond = degreesBetween(clip.sample(rest, 1.0F).rotation, rest.rotation);
  EXPECT_GT(afterASecond, 15.0F);
  EXPECT_LT(afterASecond, 60.0F);
  const float resting = degreesBetween(clip.sample(rest, clip.length).rotation, rest.rotation);
  EXPECT_GT(resting, 65.0F);
  EXPECT_LT(resting, 95.0F);
}

TEST(LighterFalse, IsRegisteredForTheIgnitionToLoadAndPlays) {
  enginetest::EngineHarness harness;
  // Has to come before the load, which finds the set by name.
  content::registerAnimations(harness.engine());
  const auto loaded = harness.engine().resources().load<AnimatorController>("LighterFalse");
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->states.size(), 1U);

  engine::SceneObject& lighter = harness.engine().createObject("Lighter");
  lighter.transform().setLocalPosition({1.35F, 0.05F, 1.1F});
  auto& animator = lighter.addComponent<engine::Animator>();
  // The ignition plays its own copy of the set.
  animator.setController(std::make_shared<AnimatorController>(*loaded));
  harness.step(180);
  // The lighter was created without a rotation, so its rest is the identity; glm's constructor
  // takes w first.
  EXPECT_GT(degreesBetween(lighter.transform().localRotation(), glm::quat(1, 0, 0, 0)), 65.0F);
  // Exact equality holds because the clip drives rotation alone and nothing else writes the
  // position.
  EXPECT_EQ(lighter.transform().localPosition(), glm::vec3(1.35F, 0.05F, 1.1F));
}

}  // namespace

// Where a limb hanging from its joint points: its local down turned by the joint.
glm::vec3 pointing(const engine::SceneObject& limb) {
  // The y of the result reads -1 for a limb hanging straight down and 1 for one straight up.
  return limb.transform().localRotation() * glm::vec3(0, -1, 0);
}

// The limbs move with the set the spectator's animator plays: idle, the arms hang by the sides
// and sway a little, the legs straight; cheering, both arms wave high over the head, out of step,
// and the legs bend.
TEST(SpectatorLimbsTest, ArmsHangWhileIdleAndWaveOverTheHeadWhileCheering) {
  enginetest::EngineHarness harness;
  engine::Engine& engine = harness.engine();
  engine::SceneObject& person = engine.createObject("Spectator");
  auto& limbs = person.addComponent<content::SpectatorLimbs>();
  limbs.phase = 0.4F;
  engine::SceneObject* parts[4];
  const char* names[4] = {"LeftArm", "RightArm", "LeftLeg", "RightLeg"};
  for (int i = 0; i < 4; ++i)
    parts[i] = &engine.createObject(names[i], &person.transform());
  limbs.leftArm = parts[0];
  limbs.rightArm = parts[1];
  limbs.leftLeg = parts[2];
  limbs.rightLeg = parts[3];
  auto& animator = person.addComponent<engine::Animator>();
  animator.setController(content::spectatorIdle());

  // Start at the opposite ends of a unit vector's range, so the first frame replaces both.
  float lowestSway = 1, highestSway = -1;
  for (int frame = 0; frame < 200; ++frame) {  // more than one sway
    harness.step();
    for (engine::SceneObject* arm : {parts[0], parts[1]}) {
      EXPECT_LT(pointing(*arm).y, -0.95F) << "an idle arm hangs";
    }
    EXPECT_GT(pointing(*parts[0]).x, 0) << "the arms hang a little apart, mirrored";
    EXPECT_LT(pointing(*parts[1]).x, 0);
    for (engine::SceneObject* leg : {parts[2], parts[3]})
      EXPECT_LT(pointing(*leg).y, -0.999F) << "an idle leg is straight";
    lowestSway = std::min(lowestSway, pointing(*parts[0]).z);
    highestSway = std::max(highestSway, pointing(*parts[0]).z);
  }
  EXPECT_GT(highestSway - lowestSway, 0.15F) << "the arms sway to and fro";

  animator.setController(content::spectatorCheering());
  float leftSpread[2] = {1, -1};
  float apart = 0;
  float deepestBend = 0;
  for (int frame = 0; frame < 120; ++frame) {
    // No frames are allowed for settling: the arms must be up from the first step after the
    // switch.
    harness.step();
    const glm::vec3 left = pointing(*parts[0]);
    const glm::vec3 right = pointing(*parts[1]);
    EXPECT_GT(left.y, 0.5F) << "a cheering arm is up";
    EXPECT_GT(right.y, 0.5F);
    EXPECT_GT(left.x, 0) << "mirrored, as they hung";
    EXPECT_LT(right.x, 0);
    leftSpread[0] = std::min(leftSpread[0], left.x);
    leftSpread[1] = std::max(leftSpread[1], left.x);
    // Mirrored arms waving in step cancel out, 0.5 and -0.5 summing to 0; 0.6 and -0.3 leave 0.3.
    apart = std::max(apart, std::abs(left.x + right.x));
    deepestBend = std::max(deepestBend, pointing(*parts[2]).z);
  }
  EXPECT_GT(leftSpread[1] - leftSpread[0], 0.4F) << "the arms wave side to side";
  EXPECT_GT(apart, 0.2F) << "the two arms do not wave in step";
  EXPECT_GT(deepestBend, 0.15F) << "the legs bend up";
}
