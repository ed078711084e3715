#pragma once

#include <string_view>

namespace engine {
class Engine;
class SceneObject;
class Text;
class Transform;
}  // namespace engine

// Lookups of objects that the game scene always holds at the moment the game looks for them
// (names from game/SceneNames.h). A miss is a fault in the content: it is logged as an error
// naming what was looked for, once, and the caller goes on as though the object were not there.
namespace game::scene {

// The active object at `path` (a name or a slash path), as the engine's find.
engine::SceneObject* required(engine::Engine& engine, std::string_view path);
// The child of `parent` named `child`.
engine::Transform* requiredChild(engine::Engine& engine, const engine::SceneObject& parent,
                                 std::string_view child);
// The text of the earnings row at `row` (its child "Text"), as both reward popups show it.
engine::Text* earningsLabel(engine::Engine& engine, std::string_view row);

}  // namespace game::scene
