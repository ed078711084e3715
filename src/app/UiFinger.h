#pragma once

#include <string_view>

#include <glm/glm.hpp>

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace app {

// Where a UI object sits on screen: the centre of its rect, in pixels; nullopt-like false when
// the object is not shown or has no rect.
bool screenPointOf(engine::Engine& engine, const engine::SceneObject& object, glm::vec2& pixel);

// The UI object at that path if it is shown and would take a press at its centre.
engine::SceneObject* tappable(engine::Engine& engine, std::string_view path);

}  // namespace app
