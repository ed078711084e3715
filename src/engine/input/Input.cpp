#include "engine/input/Input.h"

#include <algorithm>

namespace engine {

float Input::axis(std::string_view name) const {
  const float scale = axisSensitivity_ / pixelsPerCanvasUnit_;
  if (name == "Mouse X") return pointerDelta_.x * scale;
  if (name == "Mouse Y") return pointerDelta_.y * scale;
  return 0;
}

void Input::beginFrame(const InputFrame& frame, float pixelsPerCanvasUnit) {
  pixelsPerCanvasUnit_ = pixelsPerCanvasUnit > 0 ? pixelsPerCanvasUnit : 1;

  // Touches keep their order from frame to frame: fingers that were down come first (moved,
  // stationary or ended), new fingers follow in the backend's order.
  touches_.clear();
  for (const InputFrame::Finger& before : previousFingers_) {
    const auto now = std::find_if(frame.fingers.begin(), frame.fingers.end(),
                                  [&](const InputFrame::Finger& f) { return f.id == before.id; });
    if (now == frame.fingers.end()) {
      // A cancelled finger was already reported as such; it does not end a second time.
      if (!before.canceled) {
        touches_.push_back({before.id, before.position, {0, 0}, TouchPhase::Ended});
      }
      continue;
    }
    const glm::vec2 delta = now->position - before.position;
    TouchPhase phase = TouchPhase::Stationary;
    if (now->canceled) {
      phase = TouchPhase::Canceled;
    } else if (delta != glm::vec2(0, 0)) {
      phase = TouchPhase::Moved;
    }
    touches_.push_back({now->id, now->position, delta, phase});
  }
  for (const InputFrame::Finger& finger : frame.fingers) {
    const bool known =
        std::any_of(previousFingers_.begin(), previousFingers_.end(),
                    [&](const InputFrame::Finger& before) { return before.id == finger.id; });
    if (!known) {
      touches_.push_back({finger.id,
                          finger.position,
                          {0, 0},
                          finger.canceled ? TouchPhase::Canceled : TouchPhase::Began});
    }
  }
  previousFingers_ = frame.fingers;

  pointerDelta_ = firstFrame_ ? glm::vec2(0, 0) : frame.pointerPosition - pointerPosition_;
  pointerPosition_ = frame.pointerPosition;
  pointerWasHeld_ = pointerHeld_;
  pointerHeld_ = frame.pointerHeld;
  backWasHeld_ = backHeld_;
  backHeld_ = frame.backHeld;
  photoWasHeld_ = photoHeld_;
  photoHeld_ = frame.photoHeld;
  firstFrame_ = false;
}

}  // namespace engine
