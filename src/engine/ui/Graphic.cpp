/*
 * Looks up the rectangle beside a graphic on its object and tests pointer hits against that whole
 * rectangle, not the shape drawn in it.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const {
  return object().getComponent<RectTransform>();
}

bool Graphic::isHitAt(glm::vec2 canvasPoint) const {
  if (!raycastTarget_ || !isActiveAndEnabled()) return false;
  const RectTransform* rect = rectTransform();
  return rect != nullptr && rect->worldRect().contains(canvasPoint);
}

}  // namespace engine
