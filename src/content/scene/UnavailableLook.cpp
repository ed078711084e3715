/*
 * Passes the predicate's current answer to the object's Selectable on every update.
 */
#include "content/scene/UnavailableLook.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Selectable.h"

namespace content {

void UnavailableLook::update() {
  // Without a Selectable, the predicate is not called.
  if (auto* control = object().getComponent<engine::Selectable>()) {
    control->setLooksUnavailable(unavailable_());
  }
}

}  // namespace content
