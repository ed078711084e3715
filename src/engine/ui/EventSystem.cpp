#include "engine/ui/EventSystem.h"

#include "engine/core/SceneObject.h"

namespace engine {

bool EventSystem::process() { return false; }

void EventSystem::setSelection(SceneObject* object) { selection_ = object; }

}  // namespace engine
