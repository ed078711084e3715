#pragma once

#include <vector>

#include "content/audio/Signal.h"

namespace content {

// The two background loops: a bright, bouncy major tune for day skies and a calm minor one for
// night skies. Both are rendered round in a circle, so every note's tail and every echo that
// runs past the end sounds again at the start and the loop has no seam.
class MusicSynth {
 public:
  explicit MusicSynth(int sampleRate) : rate_(sampleRate) {}

  // 120 beats a minute, twelve bars (24 s): plucked guitar, bass, light drums, a plucked tune.
  Clip day() const;
  // 80 beats a minute, eight bars (24 s): a soft pad, slow arpeggio and a music-box tune.
  Clip night() const;

  // Each loop in layers that need nothing of one another, so that threads can make them side by
  // side, then mixed into the clip: day() is dayMixed() of every dayLayer() in turn.
  static constexpr int kDayLayers = 4;
  static constexpr int kNightLayers = 3;
  Signal dayLayer(int layer) const;
  Clip dayMixed(std::vector<Signal> layers) const;
  Signal nightLayer(int layer) const;
  Clip nightMixed(std::vector<Signal> layers) const;

 private:
  int rate_;
};

}  // namespace content
