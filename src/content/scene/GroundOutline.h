#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "game/courtyard/Courtyard.h"

namespace engine {
class SceneObject;
}

namespace content {

// Points on the outside of the object's own mesh, in world space, added to `points`: a box's
// corners, the rims of a round primitive's ends (which hold it whatever way it is turned), a flat
// primitive's corners, a custom mesh's vertices. Nothing for an object without a mesh.
void meshOutline(const engine::SceneObject& object, std::vector<glm::vec3>& points);

// A circle of the ground round a piece of the square's furniture or a spectator: about where it
// stands, reaching `clearance` beyond the outline of every mesh of it and its children.
game::Courtyard::KeepOut keepOutAround(const engine::SceneObject& piece, float clearance);

}  // namespace content
