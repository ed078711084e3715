#pragma once

#include "content/audio/Signal.h"

namespace content {

// The spectators cheering: a few dozen shouting voices over the roar of the rest, with claps
// (and, in the livelier cheer, whistles).
class CrowdSynth {
 public:
  static constexpr int kCheers = 2;

  explicit CrowdSynth(int sampleRate) : rate_(sampleRate) {}

  Clip cheer(int variant) const;

 private:
  int rate_;
};

}  // namespace content
