/*
 * Drains queued tasks in slices, a frame's share through run() or the whole backlog through
 * finish(). Both ask next(), which rescans from the front, so a task is exhausted before a later
 * one starts.
 */
#include "engine/core/Preparation.h"

namespace engine {

PreparationTask* Preparation::next() const {
  for (PreparationTask* task : tasks_) {
    if (task->slicesLeft() > 0) return task;
  }
  return nullptr;
}

void Preparation::run(int count) {
  const double start = clock_ ? clock_() : 0;
  for (int ran = 0;; ++ran) {
    // The clock is read between slices, so the last one may overrun the budget.
    const bool more = clock_ ? ran == 0 || clock_() - start < budget_ : ran < count;
    PreparationTask* task = more ? next() : nullptr;
    if (task == nullptr) return;
    task->runSlice();
    ++slicesRun_;
  }
}

void Preparation::finish() {
  while (PreparationTask* task = next()) {
    task->runSlice();
    ++slicesRun_;
  }
}

bool Preparation::done() const {
  return next() == nullptr;
}

float Preparation::progress() const {
  const float share = ownProgress();
  return tap_ ? tap_(share) : share;
}

float Preparation::ownProgress() const {
  int all = 0;
  int left = 0;
  for (const PreparationTask* task : tasks_) {
    all += task->slices();
    left += task->slicesLeft();
  }
  // Also avoids dividing by zero when tasks report no slices.
  if (all <= 0) return 1.0F;
  return static_cast<float>(all - left) / static_cast<float>(all);
}

}  // namespace engine
