/*
 * Finds UI objects by path and works out the pixel at their centre, so that a press can be aimed
 * at them.
 */
#include "app/UiFinger.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace app {

// On false the pixel is left as it was, so check the result before reading it.
bool screenPointOf(engine::Engine& engine, const engine::SceneObject& object, glm::vec2& pixel) {
  if (!object.activeInHierarchy()) return false;
  const auto* rect = object.getComponent<engine::RectTransform>();
  if (rect == nullptr) return false;
  pixel = engine::Canvas::canvasToScreen(engine.screen(), rect->worldRect().center());
  return true;
}

engine::SceneObject* tappable(engine::Engine& engine, std::string_view path) {
  engine::SceneObject* object = engine.find(path);
  glm::vec2 pixel;
  // Only whether a point exists matters here; the point itself is dropped.
  return object != nullptr && screenPointOf(engine, *object, pixel) ? object : nullptr;
}

}  // namespace app
