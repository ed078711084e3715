#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace content::paint {

// A signed distance (negative inside) sampled once per pixel, for shapes that only exist as
// antialiased coverage, such as lettering. The coverage of the pixels along the outline says
// where between pixel centres the outline runs, so distances keep sub-pixel accuracy.
class DistanceField {
 public:
  // `coverage` holds width * height values in 0..1, rows bottom to top; a pixel counts as
  // inside from 0.5.
  DistanceField(int width, int height, const std::vector<float>& coverage);

  glm::vec2 size() const;
  // The distance at `point`, in pixels from the grid's bottom-left corner; beyond the grid it
  // keeps growing with the distance from the grid's edge.
  float at(glm::vec2 point) const { return at(point.x, point.y); }
  float at(float x, float y) const;

 private:
  float sample(int x, int y) const { return distances_[static_cast<std::size_t>(y * width_ + x)]; }

  int width_;
  int height_;
  std::vector<float> distances_;
};

}  // namespace content::paint
