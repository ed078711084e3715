/*
 * Plays a frame's recorded answers back through a single position, at_, that moves on with each
 * question answered. beginFrame supplies the answers and must come before the questions of that
 * frame; the getters all go through next, which compares the kind asked with the kind recorded.
 * The first difference is kept in mismatch_ and later ones leave it as it is.
 */
#include "app/ReplayServices.h"

namespace app {

namespace {

const char* what(Reading::Kind kind) {
  switch (kind) {
    case Reading::Kind::UtcNow:
      return "the wall clock";
    case Reading::Kind::UtcOffset:
      return "the zone offset";
    case Reading::Kind::Reachability:
      return "the reachability";
    case Reading::Kind::Progress:
      return "the loading progress";
  }
  return "something";
}

}  // namespace

void ReplayServices::beginFrame(std::int64_t frame, const std::vector<Reading>& readings) {
  // Looks at the previous frame's list before replacing it, so that vector must still be alive at
  // this call: only its address is kept.
  if (readings_ != nullptr && at_ < readings_->size() && mismatch_.empty()) {
    mismatch_ = "frame " + std::to_string(frame_) + ": the recorded run read " +
                what((*readings_)[at_].kind) + " once more than the replay";
  }
  frame_ = frame;
  readings_ = &readings;
  at_ = 0;
}

// A wrong kind does not move at_. With the wall clock recorded next, asking for the reachability
// gives null, and a following utcNow still gets its answer.
const Reading* ReplayServices::next(Reading::Kind kind) const {
  if (readings_ != nullptr && at_ < readings_->size() && (*readings_)[at_].kind == kind) {
    return &(*readings_)[at_++];
  }
  if (mismatch_.empty()) {
    mismatch_ = "frame " + std::to_string(frame_) + ": the replay read " + what(kind) +
                (readings_ != nullptr && at_ < readings_->size()
                     ? std::string(" where the recorded run read ") + what((*readings_)[at_].kind)
                     : std::string(" once more than the recorded run"));
  }
  return nullptr;
}

float ReplayServices::progress(float own) {
  const Reading* reading = next(Reading::Kind::Progress);
  return reading != nullptr ? reading->share : own;
}

engine::Reachability ReplayServices::reachability() const {
  const Reading* reading = next(Reading::Kind::Reachability);
  return reading != nullptr ? static_cast<engine::Reachability>(reading->integer)
                            : engine::Reachability::NotReachable;
}

std::chrono::system_clock::time_point ReplayServices::utcNow() const {
  const Reading* reading = next(Reading::Kind::UtcNow);
  const std::chrono::nanoseconds since(reading != nullptr ? reading->integer : 0);
  return std::chrono::system_clock::time_point(
      std::chrono::duration_cast<std::chrono::system_clock::duration>(since));
}

// The recorded offset is returned whatever time is asked about; a different argument is not
// noticed here.
std::chrono::seconds ReplayServices::utcOffset(std::chrono::system_clock::time_point /*at*/) const {
  const Reading* reading = next(Reading::Kind::UtcOffset);
  return std::chrono::seconds(reading != nullptr ? reading->integer : 0);
}

}  // namespace app
