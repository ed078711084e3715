/*
 * Holds callbacks until their delay has run out against the time passed to deliverDue, then runs
 * them by due time, with ties in posting order.
 */
#include "platform/ads/DeliveryQueue.h"

#include <algorithm>
#include <utility>

#include "engine/core/Time.h"

namespace platform::simulated {

void DeliveryQueue::post(double delaySeconds, std::function<void()> action) {
  Entry entry{std::move(action), delaySeconds, 0, false, nextSequence_++};
  if (delivering_) {
    entry.due = now_ + delaySeconds;
    entry.stamped = true;
  }
  entries_.push_back(std::move(entry));
}

void DeliveryQueue::deliverDue(double nowSeconds) {
  if (entries_.empty()) return;
  now_ = nowSeconds;
  // An entry posted between calls starts counting here: a delay of 2 first seen at 10 is due at
  // 12.
  for (Entry& entry : entries_) {
    if (!entry.stamped) {
      entry.due = nowSeconds + entry.delay;
      entry.stamped = true;
    }
  }
  auto due = [&](const Entry& entry) { return entry.due <= nowSeconds + engine::kTimeTolerance; };
  batch_.clear();
  for (Entry& entry : entries_) {
    if (due(entry)) batch_.push_back(std::move(entry));
  }
  if (batch_.empty()) return;
  // Moving an entry out leaves its due number intact, so the same test still finds it. Erasing
  // before any action runs lets actions post into entries_ while batch_ stays fixed.
  std::erase_if(entries_, due);
  std::stable_sort(batch_.begin(), batch_.end(), [](const Entry& a, const Entry& b) {
    return a.due != b.due ? a.due < b.due : a.sequence < b.sequence;
  });
  delivering_ = true;
  for (Entry& entry : batch_)
    entry.action();
  delivering_ = false;
  batch_.clear();
}

}  // namespace platform::simulated
