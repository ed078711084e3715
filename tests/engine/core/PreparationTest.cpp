/*
 * Runs two tasks of two and three slices through one Preparation, first under a slice count and
 * then under a time budget, and checks the running total after each call. The tasks write to one
 * journal, which shows their order, and move one fake clock, so the timing is exact and nothing
 * waits. Both are held by reference and must outlive the tasks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Preparation.h"

namespace {

// A task that writes each slice it runs into a shared journal, and moves a fake clock on.
class Journaled : public engine::PreparationTask {
 public:
  Journaled(std::string name, int slices, std::vector<std::string>& journal, double& clock,
            double secondsASlice)
      : name_(std::move(name)),
        slices_(slices),
        journal_(journal),
        clock_(clock),
        seconds_(secondsASlice) {}
  int slices() const override { return slices_; }
  int slicesLeft() const override { return slices_ - done_; }
  void runSlice() override {
    journal_.push_back(name_ + std::to_string(done_++));
    clock_ += seconds_;
  }

 private:
  std::string name_;
  int slices_;
  int done_ = 0;
  std::vector<std::string>& journal_;
  double& clock_;
  double seconds_;
};

TEST(PreparationTest, RunsTheTasksInOrderACountOrATimeBudgetOfSlicesAtATime) {
  struct Case {
    const char* name;
    double budget;  // 0: by count
    double secondsASlice;
    // Running totals, not slices per call; a repeated 5 means that a run with nothing left adds
    // nothing.
    std::vector<std::size_t> journalAfterEachRun;
  };
  const Case cases[] = {
      {"two slices a run by count", 0, 0.001, {2, 4, 5, 5}},
      {"by time, slices that fit three to the budget", 0.008, 0.003, {3, 5, 5, 5}},
      {"by time, a slice longer than the budget still runs alone", 0.008, 0.02, {1, 2, 3, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> journal;
    double clock = 100;
    Journaled first("a", 2, journal, clock, c.secondsASlice);
    Journaled second("b", 3, journal, clock, c.secondsASlice);
    engine::Preparation work;
    EXPECT_TRUE(work.done());
    EXPECT_EQ(work.progress(), 1.0F) << "nothing to do is all done";
    work.add(first);
    work.add(second);
    // The budget reads the clock that the slices move: at 0.003 s each, the third starts at 0.006
    // s, inside 0.008 s, and ends at 0.009 s.
    if (c.budget > 0) work.setTimeBudget(c.budget, [&clock] { return clock; });
    for (const std::size_t expected : c.journalAfterEachRun) {
      work.run(2);
      EXPECT_EQ(journal.size(), std::min<std::size_t>(expected, 5));
      EXPECT_FLOAT_EQ(work.progress(), static_cast<float>(journal.size()) / 5);
    }
    // In the last case four slices have run by now, so b2 is left for this call.
    work.finish();
    EXPECT_EQ(journal, (std::vector<std::string>{"a0", "a1", "b0", "b1", "b2"}));
    EXPECT_TRUE(work.done());
    EXPECT_EQ(work.slicesRun(), 5);
  }
}

}  // namespace
