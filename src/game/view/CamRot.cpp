#include "game/view/CamRot.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/MathUtil.h"
#include "game/courtyard/Courtyard.h"
#include "game/view/PhotoMode.h"
#include "game/view/RotateManage.h"

namespace game {

float CamRot::ClampAngle(float angle, float min, float max) {
  // One wrap each way at most: an angle more than a turn beyond it is clamped, not unwound.
  if (angle < -360) angle += 360;
  if (angle > 360) angle -= 360;
  return std::clamp(angle, min, max);
}

void CamRot::update() {
  engine::Engine& eng = engine();
  const RotateManage* rig = eng.find<RotateManage>();
  if (rig == nullptr || rig->CameraResetOn) return;
  const engine::Input& input = eng.input();
  // The photo mode turns a view of its own, and in the courtyard a finger may hold the lighter
  // or a cracker: the view only keeps up with the fingers then, so that the next finger to land
  // finds no stale flag and turns nothing by its jump.
  if (PhotoMode::IsOpen(eng) || Courtyard::HoldsTheFinger(eng)) {
    RotateManage::keepUpWithFingers(input, _isRotating, canTap);
    return;
  }
  if (!RotateManage::viewMayTurn(eng)) return;

  const int touches = input.touchCount();
  if (touches == 0) {
    canTap = true;
  } else if (touches == 1) {
    if (_isRotating && canTap) {
      // Dragging up lowers the pitch.
      rotationXAxis =
          ClampAngle(rotationXAxis - input.axis("Mouse Y"), kLowestPitch, kHighestPitch);
      rotation = engine::eulerDegrees({rotationXAxis, 0, 0});
      transform().setLocalRotation(rotation);
      RotateManage::retireSwipeHint(eng);
    }
  } else if (touches == 2) {
    canTap = false;
  }

  if (input.pointerWentDown()) _isRotating = true;
  if (input.pointerWentUp()) _isRotating = false;
}

}  // namespace game
