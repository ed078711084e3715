#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

namespace game {

// Eases its object's local position and rotation toward a target's and copies its local scale,
// while the view may be turned (after ignition, outside a camera reset, home panel hidden).
class Clonner : public engine::Component {
 public:
  static constexpr float kMoveSpeed = 10;  // units per second
  static constexpr float kTurnRate = 5;    // interpolation factor per second

  engine::Ref<engine::SceneObject> target;

 protected:
  void update() override;
};

}  // namespace game
