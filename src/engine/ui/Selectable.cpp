/*
 * Ends a press at once when a control stops being interactable.
 */
#include "engine/ui/Selectable.h"

namespace engine {

void Selectable::setInteractable(bool interactable) {
  interactable_ = interactable;
  if (!interactable) pressed_ = false;
}

}  // namespace engine
