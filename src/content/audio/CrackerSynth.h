#pragma once

#include "content/audio/Signal.h"

namespace content {

// The firecrackers' sounds and the lighter's. Every clip has its own fixed seed, so each comes
// out the same on every run whatever order they are made in.
class CrackerSynth {
 public:
  static constexpr int kGroundExplosions = 3;
  static constexpr int kSkyShots = 2;
  static constexpr int kLaunches = 2;

  explicit CrackerSynth(int sampleRate) : rate_(sampleRate) {}

  // Deep booms with crackling tails; each variant differs in size, pitch and debris.
  Clip groundExplosion(int variant) const;
  Clip sutliBomb() const;
  // One shell of the multi-shot cracker bursting overhead.
  Clip shellBurst() const;
  // A sky shot bursting: a sharp crack and falling sparkle.
  Clip skyShotBurst(int variant) const;
  // A sky shot leaving the ground: a rising whistle and whoosh.
  Clip skyShotLaunch(int variant) const;
  // Flint click, then the gas catching and burning.
  Clip lighter() const;
  // A burning fuse, seamless as a loop.
  Clip fuseHiss() const;
  // The flower pot's long crackling fountain.
  Clip flowerPot() const;
  // Glittering crackle that follows a sky shot.
  Clip skyShotEffect() const;

 private:
  int rate_;
};

}  // namespace content
