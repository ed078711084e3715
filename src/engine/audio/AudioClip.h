#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A sound: mono 16-bit PCM at a sample rate, full scale +-32767 (engine/audio/Pcm16.h makes it
// from samples in [-1, 1]). Clips are made procedurally at start-up and kept in the form the
// sound device takes, so that no second, wider copy of them stays with the process.
struct AudioClip {
  static constexpr float kFullScale = 32767.0F;

  std::string name;
  int sampleRate = 44100;
  std::vector<std::int16_t> samples;

  double length() const {
    return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0.0;
  }
  // Sample `i` in [-1, 1].
  float level(std::size_t i) const { return static_cast<float>(samples[i]) / kFullScale; }
};

}  // namespace engine
