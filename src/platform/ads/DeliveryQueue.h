#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace platform::simulated {

// Results waiting for their ad step. A result's delay counts from the ad step of the frame in
// which it was queued (the next frame's, when queued between frames); a result queued while
// results are delivered waits at least until the next frame, so handlers cannot loop a frame.
class DeliveryQueue {
 public:
  void post(double delaySeconds, std::function<void()> action);
  void deliverDue(double nowSeconds);

  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    std::function<void()> action;
    double delay;
    double due;
    bool stamped;
    std::uint64_t sequence;
  };

  std::vector<Entry> entries_;
  std::vector<Entry> batch_;
  std::uint64_t nextSequence_ = 0;
  double now_ = 0;
  bool delivering_ = false;
};

}  // namespace platform::simulated
