#include "game/flow/UnDestroyable.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace game {

void UnDestroyable::onEnable() {
  // Runs at every enable, the recorded copy's own included: the persistent object is never
  // disabled and enabled again.
  if (instance) {
    engine().destroy(object());
    return;
  }
  engine().keepOnLoad(object());
  instance = this;
}

}  // namespace game
