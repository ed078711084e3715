#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Digest.h"

namespace engine {

// The rectangle of a UI object. Anchors and pivot are always the centres of the parent and of
// the rectangle itself, so the anchored position is simply the object's local x and y, and the
// rectangle is centred on the object's world position. Rotation is ignored: a UI rectangle is
// always axis-aligned in canvas space, whatever the transform's rotation.
class RectTransform : public Component {
 public:
  // An axis-aligned rectangle in canvas units.
  struct Rect {
    glm::vec2 min{0, 0};
    glm::vec2 max{0, 0};

    glm::vec2 center() const { return (min + max) * 0.5F; }
    glm::vec2 size() const { return max - min; }
    // Edges included.
    bool contains(glm::vec2 point) const {
      return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
    }
  };

  // Width and height in the object's own units (canvas units when nothing above is scaled).
  glm::vec2 sizeDelta() const { return size_; }
  void setSizeDelta(glm::vec2 size) { size_ = size; }

  // Offset of the rectangle's centre from the parent's centre, in the parent's units.
  glm::vec2 anchoredPosition() const;
  void setAnchoredPosition(glm::vec2 position);

  // The rectangle in canvas space: world position +- size / 2 x lossy scale.
  Rect worldRect() const;

 private:
  glm::vec2 size_{100, 100};

 public:
  // What a replay compares besides the transform.
  void digest(Digest& out) const override { out.add("size", size_); }
};

}  // namespace engine
