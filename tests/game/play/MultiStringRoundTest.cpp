/*
 * Plays the end of a spinning wheel cracker and records the first frame in which each effect
 * shows. WheelSetUp builds the cracker on top of PlayPeers, and ignite() brings it to the moment
 * the fuse has burnt down and calls OnHere, from which the step times count. The test then polls a
 * list of conditions after each frame and compares the frames found with the expected ones.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/ParticleEffect.h"
#include "game/play/MultiFlower.h"
#include "game/play/MultiStringRound.h"
#include "game/play/PlayPeers.h"

namespace {

// The spinning wheel set-up: a burning fuse, a fountain of two emitters, the final blast
// (hidden until the end), the wheel carrying the spinner and the stick it turns on.
class WheelSetUp : public playtest::PlayPeers {
 public:
  // The base constructor has left its build scope open, so the cracker's fields can be filled in
  // before callbacks run. finish() closes that scope and must come last.
  WheelSetUp() {
    engine::SceneObject& root = engine().createObject("Cracker");
    round = &root.addComponent<game::MultiStringRound>();
    engine::SceneObject& fuse = engine().createObject("StringBurn", &root.transform());
    engine::SceneObject& fountain = engine().createObject("Fountain", &root.transform());
    // Hidden before its emitters are added, so that playOnAwake takes effect only when ignite()
    // shows the fountain.
    fountain.setActive(false);
    engine::SceneObject& sparks = engine().createObject("Sparks", &fountain.transform());
    for (engine::SceneObject* emitter : {&fountain, &sparks}) {
      auto& effect = emitter->addComponent<engine::ParticleEffect>();
      effect.playOnAwake = true;
      emitters.push_back(&effect);
    }
    engine::SceneObject& blast = engine().createObject("Explosion", &root.transform());
    blast.setActive(false);
    engine::SceneObject& wheel = engine().createObject("Chakri", &root.transform());
    flower = &wheel.addComponent<game::MultiFlower>();
    flower->IncreaseSpeed = 1;
    engine::SceneObject& stick = engine().createObject("Stick", &root.transform());
    round->stringBurn = &fuse;
    round->flowerParti = &fountain;
    round->Explosion = &blast;
    round->Chakri = &wheel;
    round->Stick = &stick;
    finish();
  }

  // What the ignition does once the fuse has burnt down, the fuse's hiss already running.
  void ignite() {
    sound->OnStringBurn();
    // The hiss is the only child of the sound manager at this point. The reference taken from it
    // turns empty once the object is destroyed, which is how the test sees the hiss stop.
    ASSERT_EQ(sound->transform().childCount(), 1U);
    fuseSound = sound->transform().child(0).object();
    flower->canRotate = true;
    round->stringBurn->setActive(false);
    round->flowerParti->setActive(true);
    round->OnHere();
  }

  game::MultiStringRound* round = nullptr;
  game::MultiFlower* flower = nullptr;
  std::vector<engine::ParticleEffect*> emitters;
  engine::Ref<engine::SceneObject> fuseSound;
};

// Number of the first frame at or after a time, at 60 frames a second. With t0 at 1/60 s, a step
// 8.5 s later falls in frame 511. The small subtraction keeps a rounding error from pushing an
// exact frame to the next one.
std::int64_t frameOf(double seconds) {
  return static_cast<std::int64_t>(std::ceil(seconds * 60 - 1e-6));
}

TEST(MultiStringRoundTest, TheFiveStepsRunAtTheirTimes) {
  WheelSetUp scene;
  scene.ignite();
  const double t0 = scene.engine().time().time();

  struct Step {
    const char* what;
    double at;  // seconds after OnHere
    std::function<bool()> happened;
    // Stays -1 until the condition first holds, so a step that never happens fails the comparison.
    std::int64_t seen = -1;
  };
  float speedWhenBlown = -1;
  std::vector<Step> steps = {
      {"slow-down", 7.0, [&] { return scene.flower->isFinished; }},
      {"fountain stops", 8.5,
       [&] { return !scene.emitters[0]->isEmitting() && !scene.emitters[1]->isEmitting(); }},
      {"fuse hiss stops", 8.5, [&] { return !scene.fuseSound; }},
      {"explosion shown", 9.7, [&] { return scene.round->Explosion->activeSelf(); }},
      {"wheel hidden", 9.7, [&] { return !scene.round->Chakri->activeSelf(); }},
      {"stick hidden", 9.7, [&] { return !scene.round->Stick->activeSelf(); }},
      {"ground burst", 9.7,
       [&] { return !scene.playFrames(playtest::PlayPeers::kGround).empty(); }},
      {"level complete", 11.9, [&] { return scene.levelsCleared() == 1; }},
  };
  // Without this, a fountain that never started would pass for one that had stopped.
  ASSERT_TRUE(scene.emitters[0]->isEmitting());
  // Runs on past the last step at 11.9 s, so a second level completion would still be counted.
  while (scene.engine().time().time() < t0 + 13) {
    // Taken before the step, since the wheel is hidden during it. From the cap of 55, the 2.7 s of
    // slowing take off 162 * 0.035 = 5.67, which leaves about 49.
    const float speedBefore = scene.flower->speed;
    scene.harness.step();
    for (Step& step : steps) {
      if (step.seen < 0 && step.happened()) step.seen = scene.engine().time().frameCount();
    }
    if (speedWhenBlown < 0 && !scene.round->Chakri->activeSelf()) speedWhenBlown = speedBefore;
  }
  for (const Step& step : steps) {
    EXPECT_EQ(step.seen, frameOf(t0 + step.at)) << step.what;
  }
  EXPECT_GT(speedWhenBlown, 0.0F) << "the wheel is blown away while it still turns";
  EXPECT_EQ(scene.levelsCleared(), 1);
}

}  // namespace
