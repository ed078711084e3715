#pragma once

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Digest.h"

namespace game {

// On the rig's tilting child: a one-finger vertical drag tilts the view, within -70 to 20
// degrees, under the same gates as RotateManage.
class CamRot : public engine::Component {
 public:
  static constexpr float kLowestPitch = -70;
  static constexpr float kHighestPitch = 20;

  float rotationXAxis = 0;
  glm::quat rotation{0, 0, 0, 0};

  static float ClampAngle(float angle, float min, float max);

  // Read by tests.
  bool isRotating() const { return _isRotating; }
  bool tapAllowed() const { return canTap; }

 protected:
  void update() override;

 private:
  bool _isRotating = false;
  bool canTap = true;

 public:
  // What a replay compares besides the transform.
  void digest(engine::Digest& out) const override {
    out.add("rotationXAxis", rotationXAxis);
    out.add("isRotating", _isRotating);
    out.add("canTap", canTap);
  }
};

}  // namespace game
