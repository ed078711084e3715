/*
 * Drives animation, particle and camera components through a headless-style harness and checks
 * what each one leaves in transforms, logs or projected points. Each test builds its own
 * EngineHarness, creates scene objects in its engine, adds a component and, where time matters,
 * advances the simulation with step(). The animator tests share one small two-state controller
 * built in code, so their expectations rest on its state order, lengths and channels.
 */
#include <gtest/gtest.h>

#include "engine/EngineFixture.h"
#include "engine/core/MathUtil.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEffect.h"

namespace {

using enginetest::EngineHarness;

// Two states: a sway of the rotation (looping) and a hop of the position (once).
std::shared_ptr<const engine::AnimatorController> swayAndHop() {
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->name = "sway-and-hop";
  engine::AnimationClip sway;
  sway.name = "sway";
  sway.length = 1;
  // Each clip claims one channel. The hop's sample also returns the rest rotation, but with
  // position as its channel it leaves the rotation where the sway last put it.
  sway.channels = engine::kAnimateRotation;
  sway.sample = [](const engine::Pose& rest, float t) {
    engine::Pose pose = rest;
    // Built from the rest pose rather than the current one, so frames do not accumulate: t = 0.5
    // gives a turn of 45 degrees about y.
    pose.rotation = rest.rotation * engine::eulerDegrees({0, 90 * t, 0});
    return pose;
  };
  engine::AnimationClip hop;
  hop.name = "hop";
  hop.length = 0.5F;
  hop.loop = false;
  hop.channels = engine::kAnimatePosition;
  // Index into states, taken when the clip ends because it does not loop.
  hop.next = 0;
  hop.sample = [](const engine::Pose& rest, float t) {
    engine::Pose pose = rest;
    pose.position.y += t;
    return pose;
  };
  // The order matters: next and the trigger targets are indices, with the sway at 0 and the hop at
  // 1.
  controller->states = {sway, hop};
  controller->triggers = {{"1", 0}, {"2", 1}};
  return controller;
}

TEST(AnimatorTest, TriggersSwitchStatesAndASwapPutsTheRestPoseBack) {
  EngineHarness harness;
  engine::SceneObject& spectator = harness.engine().createObject("spectator");
  // Set before the controller, so that x = 3 is part of the rest pose expected back at the end.
  spectator.transform().setLocalPosition({3, 0, 0});
  auto& animator = spectator.addComponent<engine::Animator>();
  animator.setController(swayAndHop());
  harness.step(30);
  EXPECT_EQ(animator.currentState(), 0);
  EXPECT_NE(spectator.transform().localRotation(), glm::quat(1, 0, 0, 0));

  animator.setTrigger("2");
  EXPECT_TRUE(animator.isTriggerSet("2"));
  harness.step();
  EXPECT_FALSE(animator.isTriggerSet("2")) << "the transition consumed it";
  EXPECT_EQ(animator.currentState(), 1);
  // Above zero after a single step, so the step that takes the transition also advances the hop
  // and poses it.
  EXPECT_GT(spectator.transform().localPosition().y, 0.0F);

  harness.step(30);  // the hop does not loop: back to the sway
  EXPECT_EQ(animator.currentState(), 0);

  animator.setTrigger("7");
  EXPECT_TRUE(harness.engine().log().contains(
      engine::LogLevel::Warning, "animation set \"sway-and-hop\" has no trigger \"7\""));

  // Removing the controller restores both channels exactly, including the rotation that the sway
  // left behind.
  animator.setController(nullptr);
  EXPECT_EQ(spectator.transform().localRotation(), glm::quat(1, 0, 0, 0));
  EXPECT_EQ(spectator.transform().localPosition(), glm::vec3(3, 0, 0));
  animator.setTrigger("1");  // no set: nothing to trigger, nothing said
  EXPECT_EQ(harness.engine().log().count(engine::LogLevel::Warning), 1U);
}

// Only a cosmetic animation in an engine that draws nothing stays unposed; its states and their
// clock run the same in every case, so the game's triggers and a replay see no difference.
TEST(AnimatorTest, OnlyACosmeticAnimationInAnUndrawnEngineLeavesItsTransformAlone) {
  struct Case {
    bool drawn;
    bool cosmetic;
    bool posed;
  };
  for (const Case& c : {Case{true, false, true}, Case{true, true, true}, Case{false, false, true},
                        Case{false, true, false}}) {
    SCOPED_TRACE(testing::Message() << "drawn " << c.drawn << ", cosmetic " << c.cosmetic);
    EngineHarness harness;
    harness.engine().setDrawn(c.drawn);
    engine::SceneObject& spectator = harness.engine().createObject("spectator");
    spectator.transform().setLocalPosition({3, 0, 0});
    auto& animator = spectator.addComponent<engine::Animator>();
    animator.cosmetic = c.cosmetic;
    animator.setController(swayAndHop());
    harness.step(30);
    animator.setTrigger("2");
    harness.step(10);
    EXPECT_EQ(animator.currentState(), 1);
    // The clock restarts with the transition and counts that same step, so ten steps after the
    // trigger give ten frames, not nine.
    EXPECT_NEAR(animator.stateTime(), 10 * EngineHarness::kFrame, 1e-5);
    EXPECT_EQ(spectator.transform().localPosition().y > 0.0F, c.posed);
    // Checked during the hop, so a posed case still shows the rotation left by the sway.
    EXPECT_EQ(spectator.transform().localRotation() != glm::quat(1, 0, 0, 0), c.posed);
  }
}

TEST(ParticleEffectTest, PlayStopAndIsPlayingFollowTheSimulation) {
  EngineHarness harness;
  engine::SceneObject& flame = harness.engine().createObject("flame");
  auto& effect = flame.addComponent<engine::ParticleEffect>();
  effect.settings.emissionRate = 60;
  // Equal bounds give every particle the same lifetime, which makes the wait after stop()
  // predictable.
  effect.settings.lifetimeMin = effect.settings.lifetimeMax = 0.5F;
  EXPECT_FALSE(effect.isPlaying());

  effect.play();
  harness.step(30);
  EXPECT_TRUE(effect.isEmitting());
  ASSERT_NE(effect.simulation(), nullptr);
  EXPECT_GT(effect.simulation()->aliveCount(), 0U);

  effect.stop();
  harness.step();
  EXPECT_FALSE(effect.isEmitting());
  EXPECT_TRUE(effect.isPlaying()) << "live particles finish their lives";
  // Together with the step before, this must outlast the 0.5 lifetime of the youngest particle.
  harness.step(31);
  EXPECT_FALSE(effect.isPlaying());
}

TEST(ParticleEffectTest, TheSameObjectsReplayTheSameParticles) {
  auto run = [] {
    EngineHarness harness;
    engine::SceneObject& burst = harness.engine().createObject("burst");
    auto& effect = burst.addComponent<engine::ParticleEffect>();
    effect.settings.emissionRate = 100;
    // A range of speeds leaves room for variation, so a draw that differed between runs would show
    // up in the position.
    effect.settings.startSpeedMin = 1;
    effect.settings.startSpeedMax = 5;
    effect.play();
    harness.step(20);
    // Returned by value, because the harness and its simulation are destroyed when the lambda
    // ends.
    return effect.simulation()->particles()[0].position;
  };
  EXPECT_EQ(run(), run());
}

TEST(CameraTest, WorldToScreenToWorldComesBackAndDepthIsAlongTheView) {
  EngineHarness harness;
  engine::SceneObject& rig = harness.engine().createObject("rig");
  rig.transform().setPosition({2, 5, 20});
  rig.transform().setLocalRotation(engine::eulerDegrees({-20, 30, 0}));
  rig.transform().setLocalScale({15, 15, 15});  // a scaled rig does not change the view
  engine::SceneObject& cameraObject = harness.engine().createObject("cam", &rig.transform());
  auto& camera = cameraObject.addComponent<engine::Camera>();
  camera.fieldOfView = 67;

  const glm::vec3 world(1, 0.5F, -3);
  const glm::vec3 screen = camera.worldToScreenPoint(world);
  // Depth is the offset projected onto the view direction, not the straight-line distance, which
  // would be larger for a point off the axis.
  const float alongView =
      glm::dot(world - cameraObject.transform().position(), cameraObject.transform().forward());
  EXPECT_NEAR(screen.z, alongView, 1e-3);
  const glm::vec3 back = camera.screenToWorldPoint(screen);
  EXPECT_NEAR(glm::distance(back, world), 0.0F, 1e-3);

  // A point straight ahead must land mid-screen whatever the rig's rotation: 540 and 960 are half
  // of 1080 by 1920.
  const glm::vec3 centre = camera.worldToScreenPoint(cameraObject.transform().position() +
                                                     cameraObject.transform().forward() * 10.0F);
  EXPECT_NEAR(centre.x, 540, 1e-2);
  EXPECT_NEAR(centre.y, 960, 1e-2);
}

}  // namespace
