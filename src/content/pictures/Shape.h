#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

namespace content::paint {

class DistanceField;

// The pixels a shape may cover: every point at distance <= 0 lies inside.
struct Bounds {
  glm::vec2 min{0, 0};
  glm::vec2 max{0, 0};
};

// A 2D shape as a signed distance in pixels (negative inside), which gives every edge the same
// one-pixel antialiasing and makes outlines, shadows and glows a matter of offsetting it. Shapes
// are immutable values that share their parts, so copying and combining them is cheap.
class Shape {
 public:
  static Shape circle(glm::vec2 centre, float radius);
  static Shape ellipse(glm::vec2 centre, glm::vec2 radii);
  // An axis-aligned rectangle from `min` to `max` with corners rounded by `radius`.
  static Shape roundedRect(glm::vec2 min, glm::vec2 max, float radius);
  // A stroke from `a` to `b`, `halfWidth` either side, with round ends.
  static Shape segment(glm::vec2 a, glm::vec2 b, float halfWidth);
  // Round-jointed strokes through consecutive points.
  static Shape polyline(std::vector<glm::vec2> points, float halfWidth);
  // A simple polygon of at least three points, in either winding.
  static Shape polygon(std::vector<glm::vec2> points);
  // A star of `points` tips; the first tip points along `angle` (radians from +x).
  static Shape star(glm::vec2 centre, float outer, float inner, int points, float angle);
  // A sampled field placed with its bottom-left corner at `origin`.
  static Shape field(std::shared_ptr<const DistanceField> samples, glm::vec2 origin);

  Shape operator|(const Shape& other) const;  // union
  Shape operator&(const Shape& other) const;  // intersection
  Shape operator-(const Shape& other) const;  // this without other

  Shape translated(glm::vec2 offset) const;
  // Turned by `angle` radians (counter-clockwise) about `pivot`.
  Shape rotated(float angle, glm::vec2 pivot) const;
  // Grows the shape by `amount` pixels all round (shrinks for a negative amount); corners
  // grow round, which is what an outline needs.
  Shape grown(float amount) const;

  float distance(glm::vec2 point) const;
  float distance(float x, float y) const;
  Bounds bounds() const;

 private:
  struct Node;
  explicit Shape(std::shared_ptr<const Node> node);
  std::shared_ptr<const Node> node_;
};

// Points along an elliptical arc from `from` to `to` (radians), ends included.
std::vector<glm::vec2> arcPoints(glm::vec2 centre, glm::vec2 radii, float from, float to,
                                 int segments);

}  // namespace content::paint
