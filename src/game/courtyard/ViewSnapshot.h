#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "game/view/RotateManage.h"

namespace engine {
class Engine;
}

namespace game {

// Everything of the level's view that the courtyard's turning, tilting and pinching can change:
// both camera rigs' placement, the view controllers' angles, near/far choice, scale, reset gate
// and pinch. Taken when the courtyard opens and put back when it closes, so the level finds its
// view as it left it.
class ViewSnapshot {
 public:
  static ViewSnapshot take(engine::Engine& engine);
  void restore(engine::Engine& engine) const;

 private:
  struct Placement {
    glm::vec3 position{0, 0, 0};
    glm::quat rotation{1, 0, 0, 0};
    glm::vec3 scale{1, 1, 1};
  };

  Placement rig_, secondRig_;
  glm::quat eye_{1, 0, 0, 0};
  glm::quat yaw_{1, 0, 0, 0}, pitch_{1, 0, 0, 0};
  float yawAngle_ = 0, pitchAngle_ = 0, scale_ = 15;
  bool far_ = false, resetOn_ = false;
  RotateManage::Pinch pinch_;
};

}  // namespace game
