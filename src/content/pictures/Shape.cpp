/*
 * Describes 2D shapes as trees of shared, read-only nodes and answers how far a point lies from an
 * outline: negative inside, positive outside. The factories build leaf nodes from geometry, while
 * the operators and transforms wrap nodes that already exist, so one subtree can serve several
 * shapes. Each factory also fixes its node's bounds while building it. A distance query walks down
 * the tree, moving the point into a child's coordinates where needed, combining the children's
 * answers on the way back and using the stored bounds to skip parts or correct readings that fall
 * short.
 */
#include "content/pictures/Shape.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include <glm/gtc/constants.hpp>

#include "content/pictures/DistanceField.h"

namespace content::paint {

// One record serves all kinds, so the meaning of a, b and r depends on kind: a is a centre, lowest
// corner, origin, offset or pivot; b holds radii, the highest corner or a cosine and sine; r is a
// radius, half width or growth. Kinds with a single child use left and leave right null.
struct Shape::Node {
  enum class Kind {
    Circle,
    Ellipse,
    RoundedRect,
    Polyline,
    Polygon,
    Field,
    Union,
    Intersection,
    Difference,
    Translate,
    Rotate,
    Grow
  };
  Kind kind = Kind::Circle;
  glm::vec2 a{0, 0};
  glm::vec2 b{0, 0};
  float r = 0;
  std::vector<glm::vec2> points;
  std::shared_ptr<const DistanceField> field;
  std::shared_ptr<const Node> left;
  std::shared_ptr<const Node> right;
  // Must enclose the shape: a box that is too small makes unions and cuts skip parts that matter,
  // while one that is too large only costs work.
  Bounds bounds;

  float distance(float px, float py) const;
};

namespace {

// The hot paths below are written in plain floats: they run for every pixel near an outline,
// and unoptimised builds, which tests use, would otherwise spend most of their time there.
float segmentDistance(float px, float py, glm::vec2 a, glm::vec2 b) {
  const float pax = px - a.x;
  const float pay = py - a.y;
  const float bax = b.x - a.x;
  const float bay = b.y - a.y;
  const float lengthSquared = bax * bax + bay * bay;
  // The clamp keeps the nearest point on the segment: from (0,0) to (4,0), the point (6,0) gives
  // 24/16 = 1.5, held to 1, so the distance is 2. A segment of no length is measured from a.
  const float h =
      lengthSquared > 0 ? std::clamp((pax * bax + pay * bay) / lengthSquared, 0.0F, 1.0F) : 0;
  const float dx = pax - bax * h;
  const float dy = pay - bay * h;
  return std::sqrt(dx * dx + dy * dy);
}

// How far a point lies outside a box; 0 inside. No shape comes nearer than its bounds.
float outsideBox(const Bounds& box, float px, float py) {
  const float dx = px < box.min.x ? box.min.x - px : (px > box.max.x ? px - box.max.x : 0);
  const float dy = py < box.min.y ? box.min.y - py : (py > box.max.y ? py - box.max.y : 0);
  return std::sqrt(dx * dx + dy * dy);
}

// Reads the first point unconditionally, so callers must reject an empty list beforehand.
Bounds boundsOf(const std::vector<glm::vec2>& points, float margin) {
  Bounds box{points.front(), points.front()};
  for (const glm::vec2& p : points) {
    box.min = glm::min(box.min, p);
    box.max = glm::max(box.max, p);
  }
  box.min -= glm::vec2(margin);
  box.max += glm::vec2(margin);
  return box;
}

}  // namespace

float Shape::Node::distance(float px, float py) const {
  switch (kind) {
    case Kind::Circle: {
      const float dx = px - a.x;
      const float dy = py - a.y;
      return std::sqrt(dx * dx + dy * dy) - r;
    }
    case Kind::Ellipse: {
      // First-order distance: the implicit value over its gradient, exact on the outline,
      // which is where antialiasing needs it.
      const float qx = (px - a.x) / b.x;
      const float qy = (py - a.y) / b.y;
      const float f = std::sqrt(qx * qx + qy * qy);
      // At the centre the gradient below would be 0/0, so the depth is given directly as the
      // smaller radius.
      if (f < 1e-6F) return -std::min(b.x, b.y);
      const float gx = qx / b.x;
      const float gy = qy / b.y;
      // With radii (4,2) and the point (8,0), f is 2 and the gradient 0.5/2 = 0.25, so the result
      // is (2-1)/0.25 = 4.
      const float gradient = std::sqrt(gx * gx + gy * gy) / f;
      // Far out the first-order value falls short; no point is nearer than the bounds.
      const float away = outsideBox(bounds, px, py);
      return away > 0 ? std::max((f - 1) / gradient, away) : (f - 1) / gradient;
    }
    case Kind::RoundedRect: {
      // Measures from the rectangle shrunk by r, then takes r off again, which rounds the corners.
      // For a 10 by 10 square at the origin with r = 2, the point (13,5) gives qx = 5, qy = -3 and
      // a distance of 5 - 2 = 3; the centre gives -3 - 2 = -5.
      const float qx = std::abs(px - (a.x + b.x) * 0.5F) - (b.x - a.x) * 0.5F + r;
      const float qy = std::abs(py - (a.y + b.y) * 0.5F) - (b.y - a.y) * 0.5F + r;
      const float ox = std::max(qx, 0.0F);
      const float oy = std::max(qy, 0.0F);
      return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0F) - r;
    }
    case Kind::Polyline: {
      // A lone point is paired with itself and so becomes a disc of radius r.
      float best = segmentDistance(px, py, points[0], points[points.size() > 1 ? 1 : 0]);
      for (std::size_t i = 2; i < points.size(); ++i) {
        best = std::min(best, segmentDistance(px, py, points[i - 1], points[i]));
      }
      return best - r;
    }
    case Kind::Polygon: {
      const std::size_t n = points.size();
      const glm::vec2* v = points.data();
      float best = 1e30F;
      bool inside = false;
      // j trails i and starts at the last corner, so the closing edge is included without
      // repeating the first point.
      for (std::size_t i = 0, j = n - 1; i < n; j = i, ++i) {
        const float ex = v[j].x - v[i].x;
        const float ey = v[j].y - v[i].y;
        const float wx = px - v[i].x;
        const float wy = py - v[i].y;
        const float el = ex * ex + ey * ey;
        const float t = el > 0 ? std::clamp((wx * ex + wy * ey) / el, 0.0F, 1.0F) : 0;
        const float nx = wx - ex * t;
        const float ny = wy - ey * t;
        // Squared distances are compared, leaving a single root for the end.
        best = std::min(best, nx * nx + ny * ny);
        // Crossing count along +x decides inside, independent of winding.
        const bool c1 = py >= v[i].y;
        const bool c2 = py < v[j].y;
        const bool c3 = ex * wy > ey * wx;
        // Each edge counts its lower end but not its upper one, so a ray through a corner is not
        // counted twice where the outline passes on through it, and horizontal edges never toggle.
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) inside = !inside;
      }
      return inside ? -std::sqrt(best) : std::sqrt(best);
    }
    case Kind::Field:
      return field->at(px - a.x, py - a.y);
    // Every kind reads at least its distance from its own bounds, which lets a union or a cut
    // skip a part whose bounds are too far away to matter.
    case Kind::Union: {
      const float first = left->distance(px, py);
      const float away = outsideBox(right->bounds, px, py);
      // If the right part is at least 5 away and the left reads 2, the minimum is already known.
      // The test for away > 0 matters: inside the right bounds, the right part may read deeper
      // than a negative first.
      if (away > 0 && away >= first) return first;
      return std::min(first, right->distance(px, py));
    }
    case Kind::Intersection:
      // The larger of two distances can fall short of the common part's own bounds.
      {
        const float both = std::max(left->distance(px, py), right->distance(px, py));
        const float away = outsideBox(bounds, px, py);
        return away > 0 ? std::max(both, away) : both;
      }
    case Kind::Difference: {
      const float kept = left->distance(px, py);
      // Beyond the cut's bounds the cut reads at least that far outside.
      const float away = outsideBox(right->bounds, px, py);
      // With kept = -3 and away = 5 the negated cut is at most -5, so it cannot win the maximum.
      // With kept = -8 it could, and the cut has to be evaluated.
      if (away > 0 && kept >= -away) return kept;
      return std::max(kept, -right->distance(px, py));
    }
    case Kind::Translate:
      return left->distance(px - a.x, py - a.y);
    case Kind::Rotate: {
      // b holds the cosine and sine of the turn; undo it on the point.
      const float qx = px - a.x;
      const float qy = py - a.y;
      // For a quarter turn about the origin b is (0,1), so the point (0,5) is looked up in the
      // child at (5,0).
      return left->distance(a.x + b.x * qx + b.y * qy, a.y - b.y * qx + b.x * qy);
    }
    case Kind::Grow:
      // Lowering every distance by r moves the outline outwards: a point 5 outside reads 2 when r
      // is 3. A negative r shrinks the shape.
      return left->distance(px, py) - r;
  }
  return 1e9F;
}

Shape::Shape(std::shared_ptr<const Node> node) : node_(std::move(node)) {}

Shape Shape::circle(glm::vec2 centre, float radius) {
  auto node = std::make_shared<Node>();
  node->kind = Node::Kind::Circle;
  node->a = centre;
  node->r = radius;
  node->bounds = {centre - glm::vec2(radius), centre + glm::vec2(radius)};
  return Shape(node);
}

Shape Shape::ellipse(glm::vec2 centre, glm::vec2 radii) {
  auto node = std::make_shared<Node>();
  node->kind = Node::Kind::Ellipse;
  node->a = centre;
  // The floor keeps a zero radius from causing a division by zero in the distance.
  node->b = glm::max(radii, glm::vec2(1e-3F));
  node->bounds = {centre - node->b, centre + node->b};
  return Shape(node);
}

Shape Shape::roundedRect(glm::vec2 min, glm::vec2 max, float radius) {
  auto node = std::make_shared<Node>();
  node->kind = Node::Kind::RoundedRect;
  node->a = glm::min(min, max);
  node->b = glm::max(min, max);
  const glm::vec2 half = (node->b - node->a) * 0.5F;
  // Ordering the corners first keeps half from going negative, which the clamp's upper limit
  // relies on. A 10 by 4 rectangle asked for radius 8 gets 2, so its short ends become half
  // circles.
  node->r = std::clamp(radius, 0.0F, std::min(half.x, half.y));
  node->bounds = {node->a, node->b};
  return Shape(node);
}

Shape Shape::segment(glm::vec2 a, glm::vec2 b, float halfWidth) {
  return polyline({a, b}, halfWidth);
}

Shape Shape::polyline(std::vector<glm::vec2> points, float halfWidth) {
  if (points.empty()) throw std::invalid_argument("a polyline needs a point");
  auto node = std::make_shared<Node>();
  node->kind = Node::Kind::Polyline;
  node->r = halfWidth;
  // The bounds have to be taken before the points are moved away on the next line.
  node->bounds = boundsOf(points, halfWidth);
  node->points = std::move(points);
  return Shape(node);
}

Shape Shape::polygon(std::vector<glm::vec2> points) {
  if (points.size() < 3) throw std::invalid_argument("a polygon needs three points");
  auto node = std::make_shared<Node>();
  node->kind = Node::Kind::Polygon;
  node->bounds = boundsOf(points, 0);
  node->points = std::move(points);
  return Shape(node);
}

// Alternates outer and inner corners, starting with an outer one in the direction of angle, in
// radians. Five points give ten corners 36 degrees apart. Fewer than two points count as two,
// whose four corners still satisfy polygon.
Shape Shape::star(glm::vec2 centre, float outer, float inner, int points, float angle) {
  std::vector<glm::vec2> corners;
  const int count = std::max(points, 2) * 2;
  corners.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const float a =
        angle + glm::pi<float>() * static_cast<float>(i) / static_cast<float>(count / 2);
    const float radius = i % 2 == 0 ? outer : inner;
    corners.push_back(centre + radius * glm::vec2(std::cos(a), std::sin(a)));
  }
  return polygon(std::move(corners));
}

Shape Shape::field(std::shared_ptr<const DistanceField> samples, glm::vec2 origin) {
  auto node = std::make_shared<Node>();
  node->kind = Node::Kind::Field;
  node->a = origin;
  // Reads samples before it is moved into the node; it must not be null.
  node->bounds = {origin, origin + samples->size()};
  node->field = std::move(samples);
  return Shape(node);
}

// The left operand is evaluated on each query and the right one only when its bounds are near
// enough, so the order affects cost.
Shape Shape::operator|(const Shape& other) const {
  auto node = std::make_shared<Node>();
  node->kind = Node::Kind::Union;
  node->left = node_;
  node->right = other.node_;
  node->bounds = {glm::min(node_->bounds.min, other.node_->bounds.min),
                  glm::max(node_->bounds.max, other.node_->bounds.max)};
  return Shape(node);
}

Shape Shape::operator&(const Shape& other) const {
  auto node = std::make_shared<Node>();
  node->kind = Node::Kind::Intersection;
  node->left = node_;
  node->right = other.node_;
  node->bounds = {glm::max(node_->bounds.min, other.node_->bounds.min),
                  glm::min(node_->bounds.max, other.node_->bounds.max)};
  // Parts that do not overlap would give an inverted box: spans 0..4 and 6..9 meet as 6..4.
  // Raising max to min collapses that axis to 6.
  node->bounds.max = glm::max(node->bounds.max, node->bounds.min);
  return Shape(node);
}

Shape Shape::operator-(const Shape& other) const {
  auto node = std::make_shared<Node>();
  node->kind = Node::Kind::Difference;
  node->left = node_;
  node->right = other.node_;
  // Cutting can only remove area, so the left bounds still enclose the rest, though perhaps
  // loosely.
  node->bounds = node_->bounds;
  return Shape(node);
}

Shape Shape::translated(glm::vec2 offset) const {
  auto node = std::make_shared<Node>();
  node->kind = Node::Kind::Translate;
  node->left = node_;
  node->a = offset;
  node->bounds = {node_->bounds.min + offset, node_->bounds.max + offset};
  return Shape(node);
}

Shape Shape::rotated(float angle, glm::vec2 pivot) const {
  auto node = std::make_shared<Node>();
  node->kind = Node::Kind::Rotate;
  node->left = node_;
  node->a = pivot;
  // Kept in the node so that distance queries need no trigonometry.
  node->b = {std::cos(angle), std::sin(angle)};
  const Bounds inner = node_->bounds;
  const glm::vec2 corners[] = {
      inner.min, {inner.max.x, inner.min.y}, inner.max, {inner.min.x, inner.max.y}};
  // Starts inverted so that the first turned corner sets both ends. The result encloses the turned
  // box, not the shape itself: a unit circle turned 45 degrees about its centre gets a box
  // reaching about 1.41 each way.
  node->bounds = {glm::vec2(1e9F), glm::vec2(-1e9F)};
  for (const glm::vec2& c : corners) {
    const glm::vec2 q = c - pivot;
    const glm::vec2 turned =
        pivot + glm::vec2(node->b.x * q.x - node->b.y * q.y, node->b.y * q.x + node->b.x * q.y);
    node->bounds.min = glm::min(node->bounds.min, turned);
    node->bounds.max = glm::max(node->bounds.max, turned);
  }
  return Shape(node);
}

Shape Shape::grown(float amount) const {
  auto node = std::make_shared<Node>();
  node->kind = Node::Kind::Grow;
  node->left = node_;
  node->r = amount;
  node->bounds = {node_->bounds.min - glm::vec2(amount), node_->bounds.max + glm::vec2(amount)};
  // Shrinking by more than half the size would cross the ends over: 0..4 grown by -3 becomes 3..1
  // and is collapsed to 3..3.
  node->bounds.max = glm::max(node->bounds.max, node->bounds.min);
  return Shape(node);
}

float Shape::distance(glm::vec2 point) const {
  return node_->distance(point.x, point.y);
}

float Shape::distance(float x, float y) const {
  return node_->distance(x, y);
}

Bounds Shape::bounds() const {
  return node_->bounds;
}

// Returns both ends, so n segments give n + 1 points, and fewer than one segment counts as one.
// From 0 to half pi in two segments gives 0, 45 and 90 degrees, scaled per axis by radii. A full
// turn repeats its first point at the end, and to below from runs the arc backwards.
std::vector<glm::vec2> arcPoints(glm::vec2 centre, glm::vec2 radii, float from, float to,
                                 int segments) {
  std::vector<glm::vec2> points;
  const int steps = std::max(segments, 1);
  points.reserve(static_cast<std::size_t>(steps) + 1);
  for (int i = 0; i <= steps; ++i) {
    const float a = from + (to - from) * static_cast<float>(i) / static_cast<float>(steps);
    points.push_back(centre + radii * glm::vec2(std::cos(a), std::sin(a)));
  }
  return points;
}

}  // namespace content::paint
