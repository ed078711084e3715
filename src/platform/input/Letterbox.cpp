/*
 * Fits a 9:16 box into a window and carries points and edges between three spaces: window units
 * from the top-left, the engine's screen from the bottom-left, and drawable pixels for GL. fit()
 * derives the box once, and the conversions only read it, so input and drawing agree on where the
 * picture lies. Both toScreen() and toViewport() flip y.
 */
#include "platform/input/Letterbox.h"

#include <cmath>

namespace platform {

namespace {

constexpr int kAspectWidth = 9;
constexpr int kAspectHeight = 16;

// Nearest whole number of numerator / denominator for non-negative values, halves up.
int roundedRatio(long long numerator, long long denominator) {
  return static_cast<int>((2 * numerator + denominator) / (2 * denominator));
}

}  // namespace

Letterbox Letterbox::fit(int windowWidth, int windowHeight) {
  Letterbox box;
  // A window without area gives the all-zero box, which contains no point and maps all points to
  // (0, 0).
  if (windowWidth <= 0 || windowHeight <= 0) return box;
  box.windowWidth = windowWidth;
  box.windowHeight = windowHeight;
  const long long w = windowWidth;
  const long long h = windowHeight;
  // Cross-multiplying in long long compares the ratios exactly and without overflow. A 1920x1080
  // window gives 30720 >= 9720, so the height stays 1080, the width is 607.5 rounded to 608, and x
  // is 656.
  if (w * kAspectHeight >= h * kAspectWidth) {
    // Wider than 9:16 (or exactly it): full height, bars left and right.
    box.height = windowHeight;
    box.width = roundedRatio(h * kAspectWidth, kAspectHeight);
  } else {
    box.width = windowWidth;
    box.height = roundedRatio(w * kAspectHeight, kAspectWidth);
  }
  box.x = (windowWidth - box.width) / 2;
  box.y = (windowHeight - box.height) / 2;
  return box;
}

glm::ivec2 Letterbox::window() const {
  if (windowWidth > 0 && windowHeight > 0) return {windowWidth, windowHeight};
  return {2 * x + width, 2 * y + height};
}

glm::vec2 Letterbox::toScreen(glm::vec2 windowPoint, glm::vec2 screenSize) const {
  if (width <= 0 || height <= 0) return {0, 0};
  const float u = (windowPoint.x - static_cast<float>(x)) / static_cast<float>(width);
  const float v = (windowPoint.y - static_cast<float>(y)) / static_cast<float>(height);
  return {u * screenSize.x, (1.0F - v) * screenSize.y};
}

bool Letterbox::contains(glm::vec2 windowPoint) const {
  return windowPoint.x >= static_cast<float>(x) && windowPoint.x < static_cast<float>(x + width) &&
         windowPoint.y >= static_cast<float>(y) && windowPoint.y < static_cast<float>(y + height);
}

Viewport Letterbox::toViewport(int drawableHeight) const {
  const int windowH = window().y;
  const double scale =
      windowH > 0 ? static_cast<double>(drawableHeight) / static_cast<double>(windowH) : 1.0;
  // Edges are scaled rather than sizes, so neighbouring boxes never overlap or leave a gap.
  const auto edge = [scale](int units) {
    // At scale 1.5, edges 1 and 4 land on 2 and 6, a size of 4, where scaling the size 3 alone
    // would give 5.
    return static_cast<int>(std::lround(static_cast<double>(units) * scale));
  };
  const int left = edge(x);
  const int right = edge(x + width);
  const int top = edge(y);
  const int bottom = edge(y + height);
  return Viewport{left, drawableHeight - bottom, right - left, bottom - top};
}

}  // namespace platform
