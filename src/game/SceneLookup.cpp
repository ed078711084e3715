/*
 * Wraps the engine's lookups so that a miss leaves an error naming the path or child before null
 * goes back to the caller. The label lookup chains the other two, going from row to child to
 * component.
 */
#include "game/SceneLookup.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/SceneNames.h"

namespace game::scene {

engine::SceneObject* required(engine::Engine& engine, std::string_view path) {
  engine::SceneObject* found = engine.find(path);
  if (found == nullptr) {
    engine.log().errorOnce("the game scene has no active \"" + std::string(path) +
                           "\"; what the game does with it is skipped");
  }
  return found;
}

engine::Transform* requiredChild(engine::Engine& engine, const engine::SceneObject& parent,
                                 std::string_view child) {
  engine::Transform* found = parent.transform().findChild(child);
  if (found == nullptr) {
    engine.log().errorOnce("\"" + parent.name() + "\" in the game scene has no child \"" +
                           std::string(child) + "\"; what the game does with it is skipped");
  }
  return found;
}

// For the row "Earnings" this finds that object, then its child "Text", then the Text component on
// it. The first two steps log their own miss; a child without the component gives null with no
// log.
engine::Text* earningsLabel(engine::Engine& engine, std::string_view row) {
  engine::SceneObject* earnings = required(engine, row);
  if (earnings == nullptr) return nullptr;
  engine::Transform* label = requiredChild(engine, *earnings, names::EarningsText);
  return label != nullptr ? label->object().getComponent<engine::Text>() : nullptr;
}

}  // namespace game::scene
