#pragma once

#include <cstddef>
#include <vector>

namespace content {

// A small room: four damped comb filters side by side into two all-passes in series.
// process() returns only the reflections, to be added to the dry sound.
class Reverb {
 public:
  // size scales the delays (1 is a courtyard), feedback sets how long the tail rings (0..0.95),
  // damping how quickly its highs die (0..1).
  Reverb(int sampleRate, float size, float feedback, float damping);
  // The lines point into the reverb's own buffer.
  Reverb(const Reverb&) = delete;
  Reverb& operator=(const Reverb&) = delete;

  float process(float in);

 private:
  // Each line is a stretch of one shared buffer.
  struct Line {
    float* data = nullptr;
    std::size_t length = 1;
    std::size_t position = 0;
    float damped = 0;  // combs only: the low-pass state in the feedback

    float read() const { return data[position]; }
    void write(float value) {
      data[position] = value;
      position = position + 1 == length ? 0 : position + 1;
    }
  };

  std::vector<float> memory_;
  Line comb0_, comb1_, comb2_, comb3_;
  Line allPass0_, allPass1_;
  float feedback_;
  float damping_;
};

}  // namespace content
