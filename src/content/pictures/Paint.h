#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace content::paint {

// One colour of a gradient: straight (not premultiplied) RGBA at `at` along it, 0..1.
struct ColorStop {
  float at = 0;
  glm::vec4 color{1, 1, 1, 1};
};

// What fills a shape: one colour, or a linear or radial gradient through stops. Colours are
// straight RGBA in 0..1 and gradients interpolate them straight, the way artists pick them.
class Paint {
 public:
  Paint(glm::vec4 color);  // implicit: a colour is a paint
  // From `from` (first stop) to `to` (last stop); beyond the ends the end colours hold.
  static Paint linear(glm::vec2 from, glm::vec2 to, std::vector<ColorStop> stops);
  static Paint linear(glm::vec2 from, glm::vec2 to, glm::vec4 first, glm::vec4 last);
  // From `centre` (first stop) out to `radius` (last stop); `radii` stretches it.
  static Paint radial(glm::vec2 centre, glm::vec2 radii, std::vector<ColorStop> stops);
  static Paint radial(glm::vec2 centre, float radius, glm::vec4 inner, glm::vec4 outer);

  glm::vec4 at(glm::vec2 point) const;
  // The same into `rgba`, for the per-pixel loops.
  void sample(float x, float y, float rgba[4]) const;
  // True when the colour depends on y alone, so a row can be filled with one colour.
  bool constantAlongRows() const;

 private:
  enum class Kind { Solid, Linear, Radial };
  Paint() = default;
  void alongStops(float t, float rgba[4]) const;

  Kind kind_ = Kind::Solid;
  glm::vec4 color_{1, 1, 1, 1};
  glm::vec2 from_{0, 0};
  glm::vec2 to_{0, 0};  // linear: the end; radial: the radii
  std::vector<ColorStop> stops_;
};

}  // namespace content::paint
