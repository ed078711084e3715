#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace content {

// A small room: parallel damped comb filters into series all-passes. process() returns only the
// reflections, to be added to the dry sound.
class Reverb {
 public:
  // size scales the delays (1 is a courtyard), feedback sets how long the tail rings (0..0.95),
  // damping how quickly its highs die (0..1).
  Reverb(int sampleRate, float size, float feedback, float damping);

  float process(float in);

 private:
  static constexpr std::size_t kCombs = 4;
  static constexpr std::size_t kAllPasses = 2;

  // Each line is a stretch of one shared buffer: [start, start + length).
  struct Line {
    std::size_t start = 0;
    std::size_t length = 1;
    std::size_t position = 0;
  };

  std::vector<float> memory_;
  std::array<Line, kCombs> combs_{};
  std::array<float, kCombs> damped_{};  // each comb's low-pass state
  std::array<Line, kAllPasses> allPasses_{};
  float feedback_;
  float damping_;
};

}  // namespace content
