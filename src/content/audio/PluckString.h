#pragma once

#include <cstddef>
#include <vector>

#include "content/audio/Signal.h"
#include "engine/core/Random.h"

namespace content {

// A plucked string (a delay line fed back through a gentle low-pass): guitar, harp and pizzicato
// tones with natural decay, tuned to a fraction of a sample.
class PluckString {
 public:
  // decaySeconds: time for the note to fall by 60 dB; brightness 0..1 colours the pluck.
  PluckString(int sampleRate, float frequency, float decaySeconds, float brightness,
              engine::Random& random);

  float next();

  // Adds a note held `length` seconds and then damped quickly, as a player's hand would.
  static void play(Signal& signal, double start, double length, float frequency, float gain,
                   float decaySeconds, float brightness, engine::Random& random);

 private:
  std::vector<float> line_;
  std::size_t position_ = 0;
  float previous_ = 0;
  float loss_ = 1;
  float allPassCoefficient_ = 0;
  float allPassIn_ = 0;
  float allPassOut_ = 0;
};

}  // namespace content
