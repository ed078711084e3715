#pragma once

#include "content/audio/Signal.h"

namespace content {

// The firecrackers' sounds and the lighter's. Every clip has its own fixed seed, so each comes
// out the same on every run whatever order they are made in.
class CrackerSynth {
 public:
  static constexpr int kGroundExplosions = 3;
  static constexpr int kSkyShotLifts = 2;
  static constexpr int kSkyShotBursts = 2;
  // A lift lasts at most this long, so that it has died away when its shell cracks (the game
  // plays a sky shot's crack 2.2 s after its lift, a multi-shot shell's 2 s after its own).
  static constexpr double kLongestSkyShotLift = 2.15;
  static constexpr double kLongestShellLift = 1.95;

  explicit CrackerSynth(int sampleRate) : rate_(sampleRate) {}

  // Deep booms with crackling tails; each variant differs in size, pitch and debris.
  Clip groundExplosion(int variant) const;
  Clip sutliBomb() const;
  // One shell of the multi-shot cracker leaving its tube: the thump of its lift charge and a
  // short crackling climb.
  Clip shellLift() const;
  // A sky shot leaving the ground: the lift charge's thump, then a rising whistle and whoosh
  // that climbs until the shell is about to burst.
  Clip skyShotLift(int variant) const;
  // A shell bursting high overhead: a sharp crack and falling sparkle.
  Clip skyShotBurst(int variant) const;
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
