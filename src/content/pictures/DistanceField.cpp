#include "content/pictures/DistanceField.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace content::paint {

namespace {

constexpr float kFar = 1e20F;
constexpr float kCrisp = 0.002F;  // coverage this near 0 or 1 counts as empty or full

// How far outside the outline a pixel centre lies, from its coverage `a` by an edge with unit
// normal `n`: a straight edge covers a pixel along a ramp that is wider on the diagonals.
float edgeOffset(glm::vec2 n, float a) {
  float gx = std::abs(n.x);
  float gy = std::abs(n.y);
  if (gx < gy) std::swap(gx, gy);
  if (gy < 1e-4F) return 0.5F - a;
  const float corner = 0.5F * gy / gx;  // coverage where the edge leaves the pixel's corner
  if (a < corner) return 0.5F * (gx + gy) - std::sqrt(2 * gx * gy * a);
  if (a < 1 - corner) return (0.5F - a) * gx;
  return -0.5F * (gx + gy) + std::sqrt(2 * gx * gy * (1 - a));
}

}  // namespace

DistanceField::DistanceField(int width, int height, const std::vector<float>& coverage)
    : width_(width), height_(height) {
  if (width <= 0 || height <= 0 ||
      coverage.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
    throw std::invalid_argument("a distance field needs width * height coverage values");
  }
  const std::size_t count = coverage.size();
  // The coverage with its border repeated once all round, so neighbours need no bounds checks.
  // The loops below index plain arrays: they run for every pixel of every lettering.
  const int stride = width + 2;
  std::vector<float> padded(static_cast<std::size_t>(stride) *
                            static_cast<std::size_t>(height + 2));
  for (int y = -1; y <= height; ++y) {
    const int sy = std::clamp(y, 0, height - 1);
    for (int x = -1; x <= width; ++x) {
      const int sx = std::clamp(x, 0, width - 1);
      padded[static_cast<std::size_t>((y + 1) * stride + x + 1)] =
          coverage[static_cast<std::size_t>(sy * width + sx)];
    }
  }

  // Sites are the pixels the outline passes through: partly covered ones, and both sides of a
  // crisp step from empty to full. Each carries the point where the outline crosses its
  // normal: the coverage above or below one half says how far in or out of the pixel centre
  // that is, the coverage gradient which way. A full pixel beside a partial one is no site:
  // the outline runs somewhere across its neighbour, not along its own border.
  std::vector<float> crossX(count);
  std::vector<float> crossY(count);
  std::vector<float> normalX(count);
  std::vector<float> normalY(count);
  std::vector<int> best(count, -1);  // the site whose crossing is nearest
  std::vector<float> bestSquared(count, kFar);
  bool anySite = false;
  for (int y = 0; y < height; ++y) {
    const float* row = padded.data() + (y + 1) * stride + 1;
    for (int x = 0; x < width; ++x) {
      const float* c = row + x;
      const float a = *c;
      const float left = c[-1];
      const float right = c[1];
      const float below = c[-stride];
      const float above = c[stride];
      const bool partial = a > kCrisp && a < 1 - kCrisp;
      const bool fullStep = a >= 1 - kCrisp && (left <= kCrisp || right <= kCrisp ||
                                                below <= kCrisp || above <= kCrisp);
      const bool emptyStep = a <= kCrisp && (left >= 1 - kCrisp || right >= 1 - kCrisp ||
                                             below >= 1 - kCrisp || above >= 1 - kCrisp);
      if (!partial && !fullStep && !emptyStep) continue;
      // Sobel gradient; the outward normal runs down it.
      const float gx = (c[1 - stride] + 2 * right + c[1 + stride]) -
                       (c[-1 - stride] + 2 * left + c[-1 + stride]);
      const float gy = (c[-1 + stride] + 2 * above + c[1 + stride]) -
                       (c[-1 - stride] + 2 * below + c[1 - stride]);
      const float length = std::sqrt(gx * gx + gy * gy);
      if (length < 1e-4F) continue;  // a speck the outline does not pass through
      const glm::vec2 outward(-gx / length, -gy / length);
      const float offset = edgeOffset(outward, a);
      const std::size_t i = static_cast<std::size_t>(y * width + x);
      crossX[i] = static_cast<float>(x) + 0.5F - outward.x * offset;
      crossY[i] = static_cast<float>(y) + 0.5F - outward.y * offset;
      normalX[i] = outward.x;
      normalY[i] = outward.y;
      best[i] = static_cast<int>(i);
      bestSquared[i] = offset * offset;
      anySite = true;
    }
  }

  distances_.assign(count, 0);
  if (!anySite) {
    for (std::size_t i = 0; i < count; ++i)
      distances_[i] = coverage[i] >= 0.5F ? -1e6F : 1e6F;
    return;
  }
  // Every pixel learns the nearest crossing from its neighbours, sweeping up and then down
  // the grid; comparing true distances to the crossings (not to the sites' centres) keeps a
  // thin band of partly covered pixels from handing on the wrong one.
  int* const nearest = best.data();
  float* const nearestSquared = bestSquared.data();
  const float* const siteX = crossX.data();
  const float* const siteY = crossY.data();
  const auto offer = [=](int x, int y, int from) {
    const int site = nearest[from];
    if (site < 0) return;
    const float dx = static_cast<float>(x) + 0.5F - siteX[site];
    const float dy = static_cast<float>(y) + 0.5F - siteY[site];
    const float squared = dx * dx + dy * dy;
    const int i = y * width + x;
    if (squared < nearestSquared[i]) {
      nearestSquared[i] = squared;
      nearest[i] = site;
    }
  };
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const int i = y * width + x;
      if (x > 0) offer(x, y, i - 1);
      if (y > 0) {
        if (x > 0) offer(x, y, i - width - 1);
        offer(x, y, i - width);
        if (x + 1 < width) offer(x, y, i - width + 1);
      }
    }
    for (int x = width - 2; x >= 0; --x)
      offer(x, y, y * width + x + 1);
  }
  for (int y = height - 1; y >= 0; --y) {
    for (int x = width - 1; x >= 0; --x) {
      const int i = y * width + x;
      if (x + 1 < width) offer(x, y, i + 1);
      if (y + 1 < height) {
        if (x + 1 < width) offer(x, y, i + width + 1);
        offer(x, y, i + width);
        if (x > 0) offer(x, y, i + width - 1);
      }
    }
    for (int x = 1; x < width; ++x)
      offer(x, y, y * width + x - 1);
  }
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::size_t i = static_cast<std::size_t>(y * width + x);
      if (best[i] < 0) {
        distances_[i] = coverage[i] >= 0.5F ? -1e6F : 1e6F;
        continue;
      }
      const auto site = static_cast<std::size_t>(best[i]);
      // Crossings lie about a pixel apart along the outline; near it, the distance to the
      // outline through the nearest crossing is truer than the distance to the point itself.
      const float dx = static_cast<float>(x) + 0.5F - crossX[site];
      const float dy = static_cast<float>(y) + 0.5F - crossY[site];
      const float along = dx * normalX[site] + dy * normalY[site];
      float aside = std::abs(dx * normalY[site] - dy * normalX[site]) - 0.7F;
      aside = aside > 0 ? aside : 0;
      const float d = std::sqrt(along * along + aside * aside);
      distances_[i] = coverage[i] >= 0.5F ? -d : d;
    }
  }
}

glm::vec2 DistanceField::size() const {
  return {static_cast<float>(width_), static_cast<float>(height_)};
}

float DistanceField::at(float x, float y) const {
  const float extentX = static_cast<float>(width_);
  const float extentY = static_cast<float>(height_);
  const float cx = x < 0 ? 0 : (x > extentX ? extentX : x);
  const float cy = y < 0 ? 0 : (y > extentY ? extentY : y);
  const float beyond = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy));
  float gx = cx - 0.5F;
  float gy = cy - 0.5F;
  gx = gx < 0 ? 0 : (gx > extentX - 1 ? extentX - 1 : gx);
  gy = gy < 0 ? 0 : (gy > extentY - 1 ? extentY - 1 : gy);
  const int x0 = static_cast<int>(gx);
  const int y0 = static_cast<int>(gy);
  const int x1 = x0 + 1 < width_ ? x0 + 1 : x0;
  const int y1 = y0 + 1 < height_ ? y0 + 1 : y0;
  const float tx = gx - static_cast<float>(x0);
  const float ty = gy - static_cast<float>(y0);
  const float bottom = sample(x0, y0) + (sample(x1, y0) - sample(x0, y0)) * tx;
  const float top = sample(x0, y1) + (sample(x1, y1) - sample(x0, y1)) * tx;
  return bottom + (top - bottom) * ty + beyond;
}

}  // namespace content::paint
