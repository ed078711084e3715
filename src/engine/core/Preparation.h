#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// One piece of the work a loading screen does before the scene after it can run, in slices
// small enough that a frame can afford one or two: synthesising sounds, painting pictures,
// compiling a renderer's shaders. Its results may already be there when it is queued (a process
// makes them once), in which case it has nothing left to do.
class PreparationTask {
 public:
  virtual ~PreparationTask() = default;
  // Slices in all, done or not; the loading bar's share of this task.
  virtual int slices() const = 0;
  virtual int slicesLeft() const = 0;
  // Does the next slice; called only while slicesLeft() > 0.
  virtual void runSlice() = 0;
};

// The work queued for the loading screen, run a few slices a frame by whoever shows its
// progress. A count of slices a frame keeps a headless run the same on every machine; a window,
// whose frames differ anyway, may give a time budget instead, measured by a clock of its own.
// Whoever needs a result before the loading screen got to it finishes the work at once. The
// tasks are the queuer's, and must outlive the engine's use of them.
class Preparation {
 public:
  void add(PreparationTask& task) { tasks_.push_back(&task); }
  // A task made for this engine alone, kept as long as the engine.
  void adopt(std::unique_ptr<PreparationTask> task) {
    add(*task);
    owned_.push_back(std::move(task));
  }

  // From now on run() goes on while `clock` (seconds) has moved less than `seconds`, one slice
  // at least, rather than counting slices.
  void setTimeBudget(double seconds, std::function<double()> clock) {
    budget_ = seconds;
    clock_ = std::move(clock);
  }

  // Runs up to `count` slices of what is left (or the time budget's worth), the tasks in the
  // order they were added.
  void run(int count);
  void finish();

  bool done() const;
  // The share of every queued task's slices that is done, 1 when nothing is queued. Under a time
  // budget it depends on the machine's speed, so a recorded run reads it through a tap.
  float progress() const;

  // Each reading of progress() passes through `tap`, which returns what the reader sees: the
  // same value, noted down, while a run is recorded; the recorded value while it is replayed.
  void setProgressTap(std::function<float(float)> tap) { tap_ = std::move(tap); }
  // Slices run by run() and finish() in this engine, for a look at how the work was spread.
  int slicesRun() const { return slicesRun_; }

 private:
  PreparationTask* next() const;
  float ownProgress() const;

  std::vector<PreparationTask*> tasks_;
  std::vector<std::unique_ptr<PreparationTask>> owned_;
  int slicesRun_ = 0;
  double budget_ = 0;
  std::function<double()> clock_;
  std::function<float(float)> tap_;
};

}  // namespace engine
