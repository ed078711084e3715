#include "platform/render/Luminance.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace platform {

namespace {

// Linear light of each 8-bit sRGB level.
std::array<double, 256> decodedLevels() {
  std::array<double, 256> levels{};
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const double c = static_cast<double>(i) / 255.0;
    levels[i] = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  }
  return levels;
}

}  // namespace

double meanRelativeLuminance(std::span<const std::uint8_t> rgba) {
  static const std::array<double, 256> linear = decodedLevels();
  const std::size_t pixels = rgba.size() / 4;
  if (pixels == 0) return 0;
  double red = 0, green = 0, blue = 0;
  for (std::size_t i = 0; i < pixels * 4; i += 4) {
    red += linear[rgba[i]];
    green += linear[rgba[i + 1]];
    blue += linear[rgba[i + 2]];
  }
  return (0.2126 * red + 0.7152 * green + 0.0722 * blue) / static_cast<double>(pixels);
}

FlashCount::FlashCount(std::span<const double> luminance) {
  if (luminance.empty()) return;
  const auto keep = [this, luminance](std::size_t from, std::size_t to) {
    const double a = luminance[from], b = luminance[to];
    if (std::min(a, b) < kDarkBelow) changes_.push_back({from, to, a, b});
  };
  // Until the first change the series has no direction: the lowest and highest frames so far
  // say which way it goes first. Then a zigzag: the extreme of the running change moves on with
  // the series, and the change ends there once the series has come back from it by the least
  // change.
  enum class Way { Unknown, Up, Down } way = Way::Unknown;
  std::size_t lowest = 0, highest = 0, start = 0, extreme = 0;
  for (std::size_t i = 1; i < luminance.size(); ++i) {
    const double value = luminance[i];
    switch (way) {
      case Way::Unknown:
        if (value < luminance[lowest]) lowest = i;
        if (value > luminance[highest]) highest = i;
        if (luminance[highest] - luminance[lowest] >= kLeastChange) {
          way = lowest < highest ? Way::Up : Way::Down;
          start = std::min(lowest, highest);
          extreme = std::max(lowest, highest);
        }
        break;
      case Way::Up:
        if (value >= luminance[extreme]) {
          extreme = i;
        } else if (luminance[extreme] - value >= kLeastChange) {
          keep(start, extreme);
          start = extreme;
          extreme = i;
          way = Way::Down;
        }
        break;
      case Way::Down:
        if (value <= luminance[extreme]) {
          extreme = i;
        } else if (value - luminance[extreme] >= kLeastChange) {
          keep(start, extreme);
          start = extreme;
          extreme = i;
          way = Way::Up;
        }
        break;
    }
  }
  // The running change is one too: it already spans the least change.
  if (way != Way::Unknown) keep(start, extreme);
}

int FlashCount::mostFlashesIn(std::size_t windowFrames) const {
  if (windowFrames == 0 || changes_.empty()) return 0;
  // A change is in a window when it starts or ends there: two changes that meet at an extreme
  // inside the window are a flash however slowly each runs.
  const auto inside = [windowFrames](std::size_t frame, std::size_t start) {
    return frame >= start && frame < start + windowFrames;
  };
  std::size_t most = 0;
  for (std::size_t start = 0; start <= changes_.back().to; ++start) {
    std::size_t count = 0;
    for (const LuminanceChange& change : changes_) {
      if (inside(change.from, start) || inside(change.to, start)) ++count;
    }
    most = std::max(most, count);
  }
  return static_cast<int>(most / 2);
}

}  // namespace platform
