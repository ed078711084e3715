/*
 * Checks when delayed calls, sequences and delayed destruction take effect, by stepping a harness
 * whose frames last 1/60 s. A small component notes the name and frame of whatever runs, and the
 * tests compare those notes with frames worked out by hand. Delayed calls run on the first frame
 * that reaches their time, whereas a sequence's wait ends one frame later when its time falls
 * exactly on a frame.
 */
#include <gtest/gtest.h>

#include "engine/EngineFixture.h"

namespace {

using enginetest::EngineHarness;

// Notes what ran, and in which frame, into lists that outlive it.
class Timed : public engine::Component {
 public:
  Timed(std::vector<std::string>& ranInto, std::vector<std::int64_t>& framesInto)
      : ran(ranInto), frames(framesInto) {}

  std::vector<std::string>& ran;
  std::vector<std::int64_t>& frames;

  void First() { note("First"); }
  void Second() { note("Second"); }
  void ScheduleFromInside() {
    note("ScheduleFromInside");
    // With no delay the call is due at once, yet it must not run within the pass that is running
    // this method.
    FS_INVOKE(First, 0.0);
  }

  // Starting the sequence runs it up to the first wait; each later part runs when the wait before
  // it ends.
  engine::Sequence Waits(double seconds) {
    note("before");
    co_await engine::wait(seconds);
    note("after");
    co_await engine::wait(seconds);
    note("after again");
  }
  void startWaits(double seconds) { startSequence(Waits(seconds)); }
  void schedule(engine::OperationName name, void (Timed::*op)(), double delay) {
    invoke(name, op, delay);
  }

 private:
  void note(const char* what) {
    // Both lists grow together, so one index gives the name and the frame of the same event.
    ran.emplace_back(what);
    frames.push_back(engine().time().frameCount());
  }
};

class SchedulerTest : public ::testing::Test {
 protected:
  // The order of these members matters: the later ones are built from the earlier ones, and the
  // lists, destroyed last, outlive the component that refers to them.
  std::vector<std::string> ran;
  std::vector<std::int64_t> frames;
  EngineHarness harness;
  engine::Engine& engine = harness.engine();
  engine::SceneObject& object = engine.createObject("timed");
  Timed& timed = object.addComponent<Timed>(ran, frames);
};

TEST_F(SchedulerTest, DelayedCallRunsOnTheFirstFrameThatReachesItsTime) {
  harness.step();  // frame 1, t = 1/60
  timed.schedule("First", &Timed::First, 0.7);
  // This reaches frame 42, at 0.7 s, one frame short of the due time of about 0.717 s.
  harness.step(41);
  EXPECT_TRUE(timed.ran.empty());
  harness.step();  // frame 43: t = 43/60 = 1/60 + 0.7 exactly
  ASSERT_EQ(timed.ran, (std::vector<std::string>{"First"}));
  EXPECT_EQ(timed.frames.front(), 43);
}

TEST_F(SchedulerTest, CallsDueInOneFrameRunInTheOrderTheyWereScheduled) {
  // Both fall due on frame 30, at 0.5 s, since frame 29 is only at 0.483 s. The earlier due time
  // of First doesn't put it ahead.
  timed.schedule("Second", &Timed::Second, 0.5);
  timed.schedule("First", &Timed::First, 0.49);
  harness.step(60);
  EXPECT_EQ(timed.ran, (std::vector<std::string>{"Second", "First"}));
}

TEST_F(SchedulerTest, ACallScheduledByADueCallWaitsForTheNextFrame) {
  timed.schedule("ScheduleFromInside", &Timed::ScheduleFromInside, 0.0);
  harness.step();
  EXPECT_EQ(timed.ran, (std::vector<std::string>{"ScheduleFromInside"}));
  harness.step();
  EXPECT_EQ(timed.ran.back(), "First");
  EXPECT_EQ(timed.frames.back(), 2);
}

TEST_F(SchedulerTest, PendingCallsNameTheirControllerAndOperation) {
  timed.schedule("Second", &Timed::Second, 2.0);
  const auto pending = engine.scheduler().pendingFor(timed);
  ASSERT_EQ(pending.size(), 1U);
  EXPECT_EQ(pending[0].controllerType, "Timed");
  EXPECT_EQ(pending[0].operation, "Second");
  // No frame has run yet, so time is zero and the due time equals the delay.
  EXPECT_DOUBLE_EQ(pending[0].dueTime, 2.0);
}

TEST_F(SchedulerTest, CallsAndSequencesAreDroppedWithTheirController) {
  timed.schedule("First", &Timed::First, 0.1);
  timed.startWaits(0.1);
  ASSERT_EQ(engine.scheduler().pending().size(), 2U);
  engine.destroy(object);
  harness.step();
  EXPECT_TRUE(engine.scheduler().pending().empty());
  harness.step(30);  // would have been due; must not touch the destroyed controller
  // Reads the fixture's own list, because timed refers to a component that is gone by now.
  EXPECT_EQ(ran, (std::vector<std::string>{"before"}));
}

TEST_F(SchedulerTest, ASequenceWaitEndsOnTheFirstFrameAfterItsTime) {
  harness.step();  // frame 1, t = 1/60
  timed.startWaits(0.05);
  EXPECT_EQ(timed.ran, (std::vector<std::string>{"before"})) << "it runs at once to its first wait";
  // 0.05 s is exactly 3 frames; the wait ends on the frame after that: frame 1 + 4.
  harness.step(3);
  EXPECT_EQ(timed.ran.size(), 1U);
  harness.step();
  ASSERT_EQ(timed.ran.size(), 2U);
  EXPECT_EQ(timed.frames[1], 5);
  // The second wait starts on frame 5, so it takes four frames again and ends on frame 9.
  harness.step(4);
  ASSERT_EQ(timed.ran.size(), 3U);
  EXPECT_EQ(timed.frames[2], 9);
}

TEST_F(SchedulerTest, DelayedDestroyRemovesTheObjectOnceItsTimeHasCome) {
  engine::SceneObject& notice = engine.createObject("notice");
  engine.destroy(notice, 1.0);
  // Frame 59 is at 59/60 s, just under the delay; the next step reaches 1 s exactly.
  harness.step(59);
  EXPECT_NE(engine.find("notice"), nullptr);
  harness.step();
  EXPECT_EQ(engine.find("notice"), nullptr);
}

}  // namespace
