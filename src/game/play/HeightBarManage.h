#pragma once

#include "engine/core/Component.h"
#include "engine/core/Digest.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace game {

// Moves a UI marker in proportion to a bar's fill amount: at a full bar it sits where the scene
// put it, and it slides toward the anchor origin as the bar empties.
class HeightBarManage : public engine::Component {
 public:
  bool isVertical = false;
  engine::Ref<engine::Image> img;

 protected:
  void start() override;
  void update() override;

 private:
  float xFloat = 0;
  float yFloat = 0;

 public:
  // What a replay compares besides the transform.
  void digest(engine::Digest& out) const override {
    out.add("xFloat", xFloat);
    out.add("yFloat", yFloat);
  }
};

}  // namespace game
