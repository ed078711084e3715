#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace platform {

// How bright a picture is as a whole, and how often that brightness flashes: the measure of the
// picture's comfort for players whom flashing harms.

// The mean relative luminance of 8-bit sRGB pixels (RGBA, alpha ignored): each channel decoded to
// linear light, weighted 0.2126 red, 0.7152 green, 0.0722 blue. 0 black .. 1 white; 0 for none.
double meanRelativeLuminance(std::span<const std::uint8_t> rgba);

// One change of brightness between two successive extremes of a series of mean luminances.
struct LuminanceChange {
  std::size_t from = 0;  // the frame of the extreme it starts at
  std::size_t to = 0;    // the frame of the extreme it reaches
  double fromValue = 0;
  double toValue = 0;
};

// The flashes of a series of mean luminances sampled at a fixed frame step, read as the
// accessibility guidelines for web content read a general flash: a change counts when it runs
// between two successive extremes at least `kLeastChange` apart and the darker of the two is
// below `kDarkBelow`; a flash is a pair of opposing counted changes. A rise spread over many
// frames counts as one change, and wiggles smaller than `kLeastChange` on the way do not split it.
class FlashCount {
 public:
  static constexpr double kLeastChange = 0.1;
  static constexpr double kDarkBelow = 0.8;

  explicit FlashCount(std::span<const double> luminance);

  // The counted changes, in order.
  const std::vector<LuminanceChange>& changes() const { return changes_; }
  // The most flashes in any window of `windowFrames` successive frames: the counted changes that
  // start or end inside the window, two to a flash.
  int mostFlashesIn(std::size_t windowFrames) const;

 private:
  std::vector<LuminanceChange> changes_;
};

}  // namespace platform
