#pragma once

#include <vector>

#include "content/audio/Signal.h"

namespace content {

// The spectators cheering: a few dozen shouting voices over the roar of the rest, with claps
// (and, in the livelier cheer, whistles).
class CrowdSynth {
 public:
  static constexpr int kCheers = 2;

  explicit CrowdSynth(int sampleRate) : rate_(sampleRate) {}

  Clip cheer(int variant) const;

  // A cheer in layers that need nothing of one another (the shouters in groups, then the roar,
  // claps and whistles), so that threads can make them side by side, then mixed into the clip:
  // cheer() is cheerMixed() of every cheerLayer() in turn.
  static constexpr int kCheerLayers = 4;
  Signal cheerLayer(int variant, int layer) const;
  Clip cheerMixed(int variant, std::vector<Signal> layers) const;

 private:
  int rate_;
};

}  // namespace content
