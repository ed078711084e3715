#pragma once

#include <vector>

#include "content/audio/Signal.h"

namespace content {

// A pitched timbre as a stack of sine partials, each fading at its own rate: a bell, a chime, a
// soft buzz, a bass or a pad, depending on the partials and the attack.
class Tone {
 public:
  struct Partial {
    float ratio;  // of the note's frequency
    float amplitude;
    float decaySeconds;  // time constant of its exponential fade; 0 holds it
  };

  Tone(std::vector<Partial> partials, float attackSeconds, float releaseSeconds);

  // Starts the pitch at `ratio` times the note and lets it settle onto the note with the given
  // time constant: the drop of a tap, the lift of a cheer.
  Tone& glide(float ratio, float seconds);

  // Adds one note held for `length` seconds, then released; a looping signal takes the tail
  // round to its start.
  void play(Signal& signal, double start, double length, float frequency, float gain) const;

  static float midiToHz(float midiNote);

 private:
  std::vector<Partial> partials_;
  float attack_;
  float release_;
  float glideRatio_ = 1;
  float glideSeconds_ = 0;
};

}  // namespace content
