/*
 * Rewrites only the image's alpha and keeps its tint; without an image it does nothing, and an
 * empty `beneath` selects `alone`.
 */
#include "content/scene/BackdropDepth.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"

namespace content {

void BackdropDepth::update() {
  auto* shade = object().getComponent<engine::Image>();
  if (shade == nullptr) return;
  glm::vec4 color = shade->color();
  color.a = beneath && beneath->activeInHierarchy() ? overAPanel : alone;
  shade->setColor(color);
}

}  // namespace content
