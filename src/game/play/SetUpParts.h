#pragma once

#include <cstddef>
#include <string_view>

namespace engine {
class SceneObject;
}

// A cracker set-up's parts, by the places every set-up keeps them in: child 0 the body (mesh
// renderer) with the burst at its child 1 (a fountain set-up's fountain), child 1 the blast of a
// fountain set-up; the fuse an object tagged "string" with the spark as its child 0, hanging from
// a holder named "StringParent" when it burns down. A missing part is null, never a fault.
namespace game::setup {

engine::SceneObject* childOf(engine::SceneObject* object, std::size_t index);
inline engine::SceneObject* bodyOf(engine::SceneObject* setUp) {
  return childOf(setUp, 0);
}
inline engine::SceneObject* burstOf(engine::SceneObject* setUp) {
  return childOf(bodyOf(setUp), 1);
}
inline engine::SceneObject* blastOf(engine::SceneObject* setUp) {
  return childOf(setUp, 1);
}
inline engine::SceneObject* sparkOf(engine::SceneObject* fuse) {
  return childOf(fuse, 0);
}
// The first active object in the hierarchy carrying the tag, depth first.
engine::SceneObject* findTagged(engine::SceneObject& root, std::string_view tag);

void show(engine::SceneObject* object, bool visible);
void setRendererEnabled(engine::SceneObject* object, bool enabled);
// Stops every particle effect of the object and its children; sparks in the air live out.
void stopEmitting(engine::SceneObject* object);

}  // namespace game::setup
