#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Digest.h"

namespace engine {
class RectTransform;
class SceneObject;
}  // namespace engine

namespace game {

// On the first level's hint hand: while shown, the hand's fingertip rests on the lighter,
// draws the drag to the fuse's tip and lifts, over and over, wherever the view puts the two.
class HandHint : public engine::Component {
 public:
  static constexpr double kRestSeconds = 0.35;  // pressing the lighter
  static constexpr double kDragSeconds = 1.1;   // the way to the fuse
  static constexpr double kHoldSeconds = 0.45;  // held at the fuse before it starts again
  // From the picture's centre to its fingertip, in canvas units.
  glm::vec2 fingertip{-27, 37};

  // Where the fingertip is in the cycle `seconds` after it started, 0 on the lighter, 1 at the
  // fuse.
  static float progressAt(double seconds);

 protected:
  void onEnable() override;
  void update() override;

 private:
  engine::SceneObject* fuseTip() const;

  double startedAt_ = 0;

 public:
  // What a replay compares besides the transform.
  void digest(engine::Digest& out) const override { out.add("startedAt", startedAt_); }
};

}  // namespace game
