#pragma once

#include "engine/core/Component.h"

namespace game {

// Turns its object about its local y axis, 100 degrees per second the negative way.
class Rotator : public engine::Component {
 public:
  static constexpr float kDegreesPerSecond = -100;

 protected:
  void update() override;
};

}  // namespace game
