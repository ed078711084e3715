#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

namespace game {

// The spinning wheel's timed sequence: fountain, slow-down at 7 s, smoke stop at 8.5 s,
// explosion at 9.7 s, level complete at 11.9 s.
class MultiStringRound : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> stringBurn;
  engine::Ref<engine::SceneObject> flowerParti;
  engine::Ref<engine::SceneObject> Explosion;
  engine::Ref<engine::SceneObject> Chakri;
  engine::Ref<engine::SceneObject> Stick;

  void OnHere();

 private:
  void disableAfter();
  void smokeDisableWait();
  void OnFireWaiter();
  void clearWait();
};

}  // namespace game
