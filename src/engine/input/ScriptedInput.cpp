/*
 * Feeds prepared input frames to whoever polls, and turns finger gestures into such frames. Each
 * gesture starts from a copy of the frame the queue ends with, changes the driven finger and the
 * pointer, and pushes the result. Gestures can therefore be chained up front, without waiting for
 * poll to consume the earlier ones.
 */
#include "engine/input/ScriptedInput.h"

#include <algorithm>

namespace engine {

void ScriptedInput::poll(InputFrame& frame) {
  if (!queue_.empty()) {
    current_ = std::move(queue_.front());
    queue_.pop_front();
  }
  frame = current_;
}

void FingerDriver::press(glm::vec2 pixel) {
  InputFrame frame = next();
  // Removing an entry with this id first means a repeated press moves the finger instead of
  // listing it twice.
  std::erase_if(frame.fingers, [&](const InputFrame::Finger& f) { return f.id == fingerId_; });
  frame.fingers.push_back({fingerId_, pixel, false});
  frame.pointerPosition = pixel;
  frame.pointerHeld = true;
  input_.push(std::move(frame));
}

void FingerDriver::dragTo(glm::vec2 pixel, int frames) {
  // Taken once, before the loop: next() would return the step just pushed, and the fractions below
  // need a fixed start.
  const InputFrame start = next();
  const glm::vec2 from = start.pointerPosition;
  const int steps = std::max(frames, 1);
  // Counts from 1 because the last frame already shows the start: x from 0 to 100 in 4 frames
  // gives 25, 50, 75, 100.
  for (int i = 1; i <= steps; ++i) {
    InputFrame frame = start;
    const glm::vec2 at =
        from + (pixel - from) * (static_cast<float>(i) / static_cast<float>(steps));
    for (InputFrame::Finger& finger : frame.fingers) {
      if (finger.id == fingerId_) finger.position = at;
    }
    frame.pointerPosition = at;
    input_.push(std::move(frame));
  }
}

void FingerDriver::hold(int frames) {
  for (int i = 0; i < frames; ++i)
    input_.push(next());
}

void FingerDriver::release() {
  InputFrame frame = next();
  std::erase_if(frame.fingers, [&](const InputFrame::Finger& f) { return f.id == fingerId_; });
  frame.pointerHeld = false;
  input_.push(std::move(frame));
}

void FingerDriver::tap(glm::vec2 pixel) {
  press(pixel);
  release();
}

void FingerDriver::pinch(glm::vec2 center, float fromDistance, float toDistance, int frames) {
  const int steps = std::max(frames, 1);
  const int otherId = fingerId_ + 1;
  // Counts from 0 so that the starting distance gets a frame of its own: frames = 4 pushes five
  // frames with fingers, then the lifted one.
  for (int i = 0; i <= steps; ++i) {
    const float distance = fromDistance + (toDistance - fromDistance) *
                                              (static_cast<float>(i) / static_cast<float>(steps));
    const glm::vec2 half(distance / 2, 0);
    InputFrame frame = next();
    frame.fingers = {{fingerId_, center - half, false}, {otherId, center + half, false}};
    frame.pointerPosition = center - half;
    frame.pointerHeld = true;
    input_.push(std::move(frame));
  }
  InputFrame lifted = next();
  lifted.fingers.clear();
  lifted.pointerHeld = false;
  input_.push(std::move(lifted));
}

}  // namespace engine
