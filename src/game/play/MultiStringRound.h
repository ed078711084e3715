#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

namespace game {

class MultiFlower;

// The spinning wheel's timed sequence: fountain, slow-down at 7 s, smoke stop at 8.5 s,
// explosion at 9.7 s, level complete at 11.9 s.
class MultiStringRound : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> stringBurn;
  engine::Ref<engine::SceneObject> flowerParti;
  engine::Ref<engine::SceneObject> Explosion;
  engine::Ref<engine::SceneObject> Chakri;
  engine::Ref<engine::SceneObject> Stick;

  // A wheel turned in the courtyard belongs to no level: its end completes none.
  bool partOfLevel = true;
  // The hiss of this wheel's own fuse, which it ends when its smoke stops; none: the scene's
  // latest fuse, as in a level.
  engine::Ref<engine::SceneObject> hiss;

  void OnHere();
  // The sequence's last step has run, 2.2 s after the explosion.
  bool over() const { return over_; }

 private:
  void disableAfter();
  void smokeDisableWait();
  void OnFireWaiter();
  void clearWait();
  // The wheel this sequence slows: the one on its own Chakri, else the scene's.
  MultiFlower* wheel() const;

  bool over_ = false;
};

}  // namespace game
