/*
 * Steps a spectator frame by frame, turns what its animator shows into a list of timed picks, and
 * checks the gaps between them against a table of hold times per animation set. Spectator owns the
 * harness, both sets and the list: step() appends to it, and cheer() swaps the set as the ignition
 * does. The last test reads the animator's triggers and the scheduler directly instead, because a
 * pick both sets a trigger and schedules the pick after it.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/EngineFixture.h"
#include "engine/core/World.h"
#include "engine/render/Animator.h"
#include "game/play/AudianceController.h"

namespace {

// Seconds each animation is held, indexed by trigger number. Triggers run from 1 to 7, so entry 0
// only fills the slot and is never compared.
constexpr std::array<float, 8> kIdle{0, 7.367F, 4.267F, 3.667F, 7, 4.467F, 4.417F, 15.4F};
constexpr std::array<float, 8> kCheering{0, 4.433F, 1.417F, 2.533F, 1.617F, 6.55F, 1.367F, 1.85F};
constexpr float kFrame = 1.0F / 60;

// An animation set whose trigger "n" enters state n, so the state after a frame names the
// animation just picked.
std::shared_ptr<const engine::AnimatorController> animationSet(const std::string& name) {
  auto set = std::make_shared<engine::AnimatorController>();
  set->name = name;
  // States are pushed in number order, so a state's index equals its number. The triggers below
  // rely on that when they name their target state by index.
  for (int state = 0; state <= 7; ++state) {
    engine::AnimationClip clip;
    clip.name = name + std::to_string(state);
    clip.channels = engine::kAnimatePosition;
    set->states.push_back(clip);
  }
  for (int trigger = 1; trigger <= 7; ++trigger)
    set->triggers.push_back({std::to_string(trigger), trigger});
  return set;
}

struct Pick {
  int trigger;
  double time;
};

class Spectator {
 public:
  explicit Spectator(std::uint64_t seed = 1) : harness(seed) {
    engine::Engine& e = harness.engine();
    // The scope stays open until the constructor ends, so the animator already has its controller
    // when the callbacks of the new components run.
    engine::World::BuildScope scope(e.world());
    engine::SceneObject& person = e.createObject("Spectator");
    animator = &person.addComponent<engine::Animator>();
    animator->setController(idle);
    spectator = &person.addComponent<game::AudianceController>();
  }

  // One frame; a pick enters (or re-enters) the state of its trigger, so its time in that state
  // is one frame. A new set starts in state 0, which no trigger enters.
  void step() {
    harness.step();
    // State 0 is skipped because a fresh set starts there without a pick. A newly entered state
    // reads one frame (0.0167 s), under the limit of 0.025 s; a frame later it reads 0.033 s. So a
    // pick is recorded once, even when the same state is entered twice in a row.
    if (animator->currentState() != 0 && animator->stateTime() <= kFrame * 1.5F) {
      picks.push_back({animator->currentState(), harness.engine().time().time()});
    }
  }

  // What the ignition does for every spectator.
  void cheer() {
    // None of these steps cancels the pick already scheduled, so the new set stays in state 0
    // until that pick falls due.
    animator->setController(cheering);
    spectator->OnChanging();
    spectator->IsForCheering = true;
  }

  std::shared_ptr<const engine::AnimatorController> idle = animationSet("idle");
  std::shared_ptr<const engine::AnimatorController> cheering = animationSet("cheer");
  enginetest::EngineHarness harness;
  engine::Animator* animator = nullptr;
  game::AudianceController* spectator = nullptr;
  std::vector<Pick> picks;
};

// Each pick is held for the hold time of its animation in the set in use, then the next comes
// in the first frame at or after that time.
void expectHolds(const std::vector<Pick>& picks, std::size_t from, std::size_t to,
                 const std::array<float, 8>& holds) {
  // The last pick of a range has no successor inside it, so its hold is not checked. Writing the
  // bound as i + 1 < to also avoids an unsigned wrap when the range is empty.
  for (std::size_t i = from; i + 1 < to; ++i) {
    const double held = picks[i + 1].time - picks[i].time;
    const float hold = holds[static_cast<std::size_t>(picks[i].trigger)];
    // Idle trigger 2 holds 4.267 s, which is 256.02 frames, so the next pick comes 257 frames on,
    // at 4.283 s. That lies between the hold and the hold plus one frame; 1e-5 absorbs rounding.
    EXPECT_GE(held, hold - 1e-5) << "pick " << i << ", trigger " << picks[i].trigger;
    EXPECT_LT(held, hold + kFrame + 1e-5) << "pick " << i << ", trigger " << picks[i].trigger;
  }
}

TEST(AudianceControllerTest, EveryAnimationIsHeldForItsTimeInTheSetInUse) {
  Spectator crowd;
  while (crowd.picks.size() < 60)
    crowd.step();
  // Marks where the idle picks end. Picks before this index are measured against the idle table
  // and the rest against the cheering one.
  const std::size_t idlePicks = crowd.picks.size();
  crowd.cheer();
  while (crowd.picks.size() < idlePicks + 80)
    crowd.step();

  std::array<int, 8> idleSeen{};
  std::array<int, 8> cheeringSeen{};
  for (std::size_t i = 0; i < crowd.picks.size(); ++i) {
    const int trigger = crowd.picks[i].trigger;
    // These must stop the test, because the trigger is used as an array index right after.
    ASSERT_GE(trigger, 1);
    ASSERT_LE(trigger, 7);
    ++(i < idlePicks ? idleSeen : cheeringSeen)[static_cast<std::size_t>(trigger)];
  }
  for (int trigger = 1; trigger <= 7; ++trigger) {
    EXPECT_GT(idleSeen[static_cast<std::size_t>(trigger)], 0) << "idle trigger " << trigger;
    EXPECT_GT(cheeringSeen[static_cast<std::size_t>(trigger)], 0) << "cheer trigger " << trigger;
  }
  EXPECT_NEAR(crowd.picks.front().time, 1.0 / 60, 1e-9) << "the first pick starts the first frame";
  expectHolds(crowd.picks, 0, idlePicks, kIdle);  // trigger 7 among them: 15.4 s
  expectHolds(crowd.picks, idlePicks, crowd.picks.size(), kCheering);  // trigger 7: 1.85 s
}

TEST(AudianceControllerTest, ASwapOfTheSetShowsAtTheNextPick) {
  // Several seeds, so that the result does not hang on one random first pick.
  for (std::uint64_t seed : {1U, 2U, 3U, 4U}) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    Spectator crowd(seed);
    crowd.step();
    ASSERT_EQ(crowd.picks.size(), 1U);
    const Pick first = crowd.picks[0];
    crowd.cheer();  // right after the first pick
    while (crowd.picks.size() < 3)
      crowd.step();
    // The pending delay was scheduled under the idle set.
    const double held = crowd.picks[1].time - first.time;
    // If the first pick is trigger 7, the second comes 15.4 s later although the cheering set
    // holds that trigger for only 1.85 s. Only the pick after that is timed by the cheering table.
    const float idleHold = kIdle[static_cast<std::size_t>(first.trigger)];
    EXPECT_GE(held, idleHold - 1e-5);
    EXPECT_LT(held, idleHold + kFrame + 1e-5);
    EXPECT_EQ(crowd.animator->controller(), crowd.cheering) << "the new set is animated";
    const double next = crowd.picks[2].time - crowd.picks[1].time;
    const float cheerHold = kCheering[static_cast<std::size_t>(crowd.picks[1].trigger)];
    EXPECT_GE(next, cheerHold - 1e-5);
    EXPECT_LT(next, cheerHold + kFrame + 1e-5);
  }
}

TEST(AudianceControllerTest, APickSetsOneTriggerAndResetsTheOthers) {
  Spectator crowd;
  crowd.step();
  for (int round = 0; round < 10; ++round) {
    // All seven are set by hand first, so a trigger the pick failed to reset would be counted
    // below.
    for (int trigger = 1; trigger <= 7; ++trigger)
      crowd.animator->setTrigger(std::to_string(trigger));
    // A direct call adds its own delayed call beside those already waiting. No frame runs during
    // the rounds, so nothing falls due and the count grows by exactly one a round.
    const auto before = crowd.harness.engine().scheduler().pendingFor(*crowd.spectator).size();
    crowd.spectator->CountClipLength();
    int set = 0;
    int chosen = 0;
    for (int trigger = 1; trigger <= 7; ++trigger) {
      // No frame has run since the pick, so the triggers are still as the call left them.
      if (crowd.animator->isTriggerSet(std::to_string(trigger))) {
        ++set;
        chosen = trigger;
      }
    }
    EXPECT_EQ(set, 1);
    const auto pending = crowd.harness.engine().scheduler().pendingFor(*crowd.spectator);
    ASSERT_EQ(pending.size(), before + 1);
    EXPECT_EQ(pending.back().operation, "CountClipLength");
    EXPECT_NEAR(pending.back().dueTime - crowd.harness.engine().time().time(),
                kIdle[static_cast<std::size_t>(chosen)], 1e-5);
  }
}

}  // namespace
