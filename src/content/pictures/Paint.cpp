/*
 * Turns a point into a colour for the shape fills. A gradient reduces the point to a single
 * position t, by projection or by scaled distance, and then looks t up among its sorted stops. The
 * factories establish what that lookup relies on, at least one stop and ascending order, and the
 * radial ones pass through linear() to get the same checks.
 */
#include "content/pictures/Paint.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace content::paint {

Paint::Paint(glm::vec4 color) : color_(color) {}

Paint Paint::linear(glm::vec2 from, glm::vec2 to, std::vector<ColorStop> stops) {
  if (stops.empty()) throw std::invalid_argument("a gradient needs a colour stop");
  // Stable, so two stops at the same position keep the order given and form a hard edge.
  std::stable_sort(stops.begin(), stops.end(),
                   [](const ColorStop& a, const ColorStop& b) { return a.at < b.at; });
  Paint made;
  made.kind_ = Kind::Linear;
  made.from_ = from;
  made.to_ = to;
  made.stops_ = std::move(stops);
  return made;
}

Paint Paint::linear(glm::vec2 from, glm::vec2 to, glm::vec4 first, glm::vec4 last) {
  return linear(from, to, {{0, first}, {1, last}});
}

Paint Paint::radial(glm::vec2 centre, glm::vec2 radii, std::vector<ColorStop> stops) {
  // The radii are stored in to_ and divided by in sample(), hence the small floor that keeps them
  // above zero.
  Paint made = linear(centre, glm::max(radii, glm::vec2(1e-3F)), std::move(stops));
  made.kind_ = Kind::Radial;
  return made;
}

Paint Paint::radial(glm::vec2 centre, float radius, glm::vec4 inner, glm::vec4 outer) {
  return radial(centre, glm::vec2(radius), {{0, inner}, {1, outer}});
}

void Paint::alongStops(float t, float rgba[4]) const {
  const ColorStop* stop = stops_.data();
  const std::size_t count = stops_.size();
  const auto put = [rgba](const glm::vec4& c) {
    rgba[0] = c.r;
    rgba[1] = c.g;
    rgba[2] = c.b;
    rgba[3] = c.a;
  };
  if (t <= stop[0].at) return put(stop[0].color);
  for (std::size_t i = 1; i < count; ++i) {
    if (t <= stop[i].at) {
      const float span = stop[i].at - stop[i - 1].at;
      // Between stops at 0.4 and 0.72, a t of 0.56 gives f = 0.5, an even mix.
      const float f = span > 0 ? (t - stop[i - 1].at) / span : 1;
      const float* a = &stop[i - 1].color.r;
      const float* b = &stop[i].color.r;
      for (int c = 0; c < 4; ++c)
        rgba[c] = a[c] + (b[c] - a[c]) * f;
      return;
    }
  }
  put(stop[count - 1].color);
}

void Paint::sample(float x, float y, float rgba[4]) const {
  switch (kind_) {
    case Kind::Solid:
      rgba[0] = color_.r;
      rgba[1] = color_.g;
      rgba[2] = color_.b;
      rgba[3] = color_.a;
      return;
    case Kind::Linear: {
      const float ax = to_.x - from_.x;
      const float ay = to_.y - from_.y;
      const float lengthSquared = ax * ax + ay * ay;
      // Projects the point onto the line: from (0, 0) to (0, 100), y = 25 gives 0.25. A line of no
      // length counts as its far end.
      const float t =
          lengthSquared > 0 ? ((x - from_.x) * ax + (y - from_.y) * ay) / lengthSquared : 1;
      return alongStops(t, rgba);
    }
    case Kind::Radial: {
      const float dx = (x - from_.x) / to_.x;
      const float dy = (y - from_.y) / to_.y;
      return alongStops(std::sqrt(dx * dx + dy * dy), rgba);
    }
  }
}

glm::vec4 Paint::at(glm::vec2 point) const {
  glm::vec4 color;
  sample(point.x, point.y, &color.r);
  return color;
}

bool Paint::constantAlongRows() const {
  // With equal x at both ends the projection's x term is zero, so only y matters.
  return kind_ == Kind::Solid || (kind_ == Kind::Linear && from_.x == to_.x);
}

}  // namespace content::paint
