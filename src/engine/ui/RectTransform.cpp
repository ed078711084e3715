#include "engine/ui/RectTransform.h"

#include "engine/core/Transform.h"

namespace engine {

glm::vec2 RectTransform::anchoredPosition() const {
  return glm::vec2(transform().localPosition());
}

void RectTransform::setAnchoredPosition(glm::vec2 position) {
  Transform& own = transform();
  own.setLocalPosition({position.x, position.y, own.localPosition().z});
}

RectTransform::Rect RectTransform::worldRect() const {
  const Transform& own = transform();
  const glm::vec2 center(own.position());
  // A mirrored (negative) scale flips the picture, not the extent of the rectangle.
  const glm::vec2 half = glm::abs(size_ * glm::vec2(own.lossyScale())) * 0.5F;
  return {center - half, center + half};
}

}  // namespace engine
