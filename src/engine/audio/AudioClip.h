#pragma once

#include <string>
#include <vector>

namespace engine {

// A sound: mono samples in [-1, 1] at a sample rate. Clips are made procedurally at start-up.
struct AudioClip {
  std::string name;
  int sampleRate = 44100;
  std::vector<float> samples;

  double length() const {
    return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0.0;
  }
};

}  // namespace engine
