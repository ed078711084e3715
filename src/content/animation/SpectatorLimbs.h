#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class SceneObject;
}  // namespace engine

namespace content {

// Swings a spectator's arms and legs with the motion its animation set plays on the whole body:
// arms hanging and swaying a little while idle; while cheering both arms up and waving, the
// legs tucked at the top of each jump. It only reads the spectator's animator, so the crowd's
// controller picks the motions as before. A run that draws nothing leaves them as they are.
class SpectatorLimbs : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> leftArm;
  engine::Ref<engine::SceneObject> rightArm;
  engine::Ref<engine::SceneObject> leftLeg;
  engine::Ref<engine::SceneObject> rightLeg;
  float phase = 0;  // seconds: neighbours do not wave in step

  void update() override;

 private:
  engine::Animator* animator_ = nullptr;
  float time_ = 0;
};

}  // namespace content
