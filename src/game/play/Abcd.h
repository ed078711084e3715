#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

namespace game {

// The multi-shot sky cracker: hides its shells at start, then reveals one shell per step, each
// with its burst sound and, two seconds later, the launch sound, and completes the level a fixed
// time after the last shell.
class Abcd : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> parentObj;
  engine::Ref<engine::SceneObject> bodyParent;  // its children are the shells, in firing order
  std::int32_t shotCounts = 2;
  bool DestroySubCracker = false;
  float clrWait = 4;
  float delayBetweenExplosn = 0.2F;
  bool antiSequence = false;

  // Fires one shell and schedules the next step.
  void ExplodeHere();

  std::int32_t firedCount() const { return countInt; }

 protected:
  void start() override;

 private:
  void skyshotSound();
  void clearWait();

  std::vector<engine::Ref<engine::SceneObject>> bodyObjs;
  std::int32_t countInt = 0;
};

}  // namespace game
