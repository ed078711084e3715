#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/EngineFixture.h"

namespace {

using enginetest::EngineHarness;
using enginetest::Recorder;
using Journal = std::vector<std::string>;
using Action = std::function<void(engine::Engine&)>;

// Runs its action in its start or in its first update; takes part in no other phase.
class Trigger : public engine::Component {
 public:
  enum class When { Start, Update };
  Trigger(When when, Action action) : when_(when), action_(std::move(action)) {}

 protected:
  void start() override {
    if (when_ == When::Start) run();
  }
  void update() override {
    if (when_ == When::Update) run();
  }

 private:
  void run() {
    if (action_) std::exchange(action_, nullptr)(engine());
  }
  When when_;
  Action action_;
};

// A class with a physics step but no per-frame update, and one derived from it that adds one.
class StepOnly : public engine::Component {
 public:
  explicit StepOnly(Journal& journal) : journal_(journal) {}

 protected:
  void fixedUpdate() override { journal_.push_back("step:fixed"); }
  Journal& journal_;
};

class StepAndFrame : public StepOnly {
 public:
  using StepOnly::StepOnly;

 protected:
  void update() override { journal_.push_back("derived:update"); }
};

// A class with neither: it is left out of both phases, never anything else.
class Passive : public engine::Component {
 protected:
  void start() override { ++starts; }

 public:
  int starts = 0;
};

class PhaseListsTest : public ::testing::Test {
 protected:
  Journal takeJournal() { return std::exchange(journal, {}); }

  Recorder& disabledRecorder(const std::string& name) {
    Recorder& recorder = engine.createObject(name).addComponent<Recorder>(journal, name);
    recorder.setEnabled(false);
    return recorder;
  }

  Journal journal;  // outlives the engine, whose shutdown still reports to it
  EngineHarness harness;
  engine::Engine& engine = harness.engine();
};

// The frame's first phase starts the components waiting in creation order, so a start that
// enables one created after its own component starts it in the same frame, and one created
// before it on the next frame (the walk has passed it).
TEST_F(PhaseListsTest, AStartEnablingOthersStartsTheLaterInTheSameFrameAndTheEarlierOnTheNext) {
  Recorder& early = disabledRecorder("early");
  Recorder* late = nullptr;
  engine.createObject("starter").addComponent<Trigger>(Trigger::When::Start, [&](engine::Engine&) {
    early.setEnabled(true);
    late->setEnabled(true);
  });
  late = &disabledRecorder("late");
  takeJournal();

  harness.step();  // 1/60 s: no physics step yet
  EXPECT_EQ(takeJournal(), (Journal{"early:enable", "late:enable", "late:start", "late:update"}));
  harness.step();  // the first physics step
  EXPECT_EQ(takeJournal(),
            (Journal{"early:start", "early:fixed", "late:fixed", "early:update", "late:update"}));
}

// Whatever a frame's update adds or shows starts at the beginning of the next frame, before its
// physics step; what it hides before its start never starts until it is shown again.
TEST_F(PhaseListsTest, WhatAnUpdateAddsOrShowsStartsAtTheBeginningOfTheNextFrame) {
  engine::SceneObject& hidden = engine.createObject("hidden");
  hidden.addComponent<Recorder>(journal, "hidden");
  hidden.setActive(false);
  engine::SceneObject& host = engine.createObject("host");
  engine::SceneObject& shy = engine.createObject("shy");
  engine.createObject("spawner").addComponent<Trigger>(Trigger::When::Update, [&](engine::Engine&) {
    hidden.setActive(true);
    host.addComponent<Recorder>(journal, "added");
    shy.addComponent<Recorder>(journal, "shy");
    shy.setActive(false);
  });
  takeJournal();

  harness.step();
  EXPECT_EQ(takeJournal(), (Journal{"hidden:enable", "added:awake", "added:enable", "shy:awake",
                                    "shy:enable", "shy:disable"}));
  harness.step();
  EXPECT_EQ(takeJournal(), (Journal{"hidden:start", "added:start", "hidden:fixed", "added:fixed",
                                    "hidden:update", "added:update"}));
  harness.step(3);
  takeJournal();
  shy.setActive(true);
  harness.step();
  const Journal shown = takeJournal();
  ASSERT_GE(shown.size(), 3u);
  EXPECT_EQ(shown[0], "shy:enable");
  EXPECT_EQ(shown[1], "shy:start") << "its start waited for it to be shown";
  EXPECT_EQ(std::count(shown.begin(), shown.end(), "shy:start"), 1);
}

// Components removed while they wait, or while their phase's list is in use, are never called
// after their frame: a destroy requested in an update still lets the rest of that frame see the
// object, and a component destroyed before its start never starts.
TEST_F(PhaseListsTest, RemovedComponentsAreNotCalledAfterTheirFrame) {
  engine::SceneObject& doomedEarly = engine.createObject("doomedEarly");
  doomedEarly.addComponent<Recorder>(journal, "doomedEarly");
  engine::SceneObject* doomedLate = nullptr;
  engine::SceneObject* neverStarted = nullptr;
  engine.createObject("killer").addComponent<Trigger>(
      Trigger::When::Update, [&](engine::Engine& e) {
        e.destroy(doomedEarly);
        e.destroy(*doomedLate);
        neverStarted = &e.createObject("neverStarted");
        neverStarted->addComponent<Recorder>(journal, "neverStarted");
        e.destroy(*neverStarted);
      });
  doomedLate = &engine.createObject("doomedLate");
  doomedLate->addComponent<Recorder>(journal, "doomedLate");
  takeJournal();
  harness.step();  // the first start: these three never got one before
  const Journal first = takeJournal();
  EXPECT_EQ(first, (Journal{"doomedEarly:start", "doomedLate:start", "doomedEarly:update",
                            "neverStarted:awake", "neverStarted:enable", "doomedLate:update",
                            "doomedEarly:disable", "doomedEarly:destroy", "doomedLate:disable",
                            "doomedLate:destroy", "neverStarted:disable", "neverStarted:destroy"}));
  harness.step(5);
  EXPECT_EQ(takeJournal(), Journal{});
}

// Each phase walks only the components whose class has that callback, found by the first call;
// what a class lacks never takes from what it or a derived class has, nor changes the order.
TEST_F(PhaseListsTest, EachPhaseCallsExactlyTheClassesThatHaveItInCreationOrder) {
  Passive& passive = engine.createObject("passive").addComponent<Passive>();
  engine.createObject("step").addComponent<StepOnly>(journal);
  engine.createObject("first").addComponent<Recorder>(journal, "first");
  engine.createObject("derived").addComponent<StepAndFrame>(journal);
  engine.createObject("last").addComponent<Recorder>(journal, "last");
  takeJournal();

  harness.step();
  EXPECT_EQ(takeJournal(), (Journal{"first:start", "last:start", "first:update", "derived:update",
                                    "last:update"}));
  const Journal steps{"step:fixed", "first:fixed", "step:fixed", "last:fixed"};
  const Journal updates{"first:update", "derived:update", "last:update"};
  int stepsTaken = 0;
  for (int frame = 2; frame <= 8; ++frame) {
    harness.step();
    const Journal seen = takeJournal();
    SCOPED_TRACE("frame " + std::to_string(frame));
    ASSERT_GE(seen.size(), updates.size());
    Journal expected;
    for (std::size_t k = 0; k < (seen.size() - updates.size()) / steps.size(); ++k) {
      expected.insert(expected.end(), steps.begin(), steps.end());
      ++stepsTaken;
    }
    expected.insert(expected.end(), updates.begin(), updates.end());
    EXPECT_EQ(seen, expected);
  }
  EXPECT_EQ(stepsTaken, 6) << "8/60 s hold 6 steps of 0.02 s";
  EXPECT_EQ(passive.starts, 1);
}

}  // namespace
