#pragma once

#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  glm::vec2 position{0, 0};       // pixels from the bottom-left of the viewport
  glm::vec2 deltaPosition{0, 0};  // since the previous frame
  TouchPhase phase = TouchPhase::Began;
};

// One frame of raw input as a backend or a script sees it: what is held right now. Frames are
// plain values, so a session can be recorded and replayed headless.
struct InputFrame {
  struct Finger {
    int id = 0;
    glm::vec2 position{0, 0};
    bool canceled = false;  // the system took the finger away (reported as Canceled once)
  };
  std::vector<Finger> fingers;
  glm::vec2 pointerPosition{0, 0};
  bool pointerHeld = false;  // pointer button 0: the mouse's left button or the first finger
  bool backHeld = false;     // the back key (Escape on a desktop)
  bool photoHeld = false;    // the photo-mode key (P on a desktop)
};

// Where input comes from each frame: a window backend or a script.
class InputSource {
 public:
  virtual ~InputSource() = default;
  // Fills `frame` with this frame's input. Leaving it unchanged repeats the previous frame.
  virtual void poll(InputFrame& frame) = 0;
};

// The input model the game reads. Built from consecutive InputFrames: phases, movement and
// "this frame" edges are the differences between the previous frame and this one.
class Input {
 public:
  // The "Mouse X"/"Mouse Y" axes are the pointer's movement this frame in canvas units times
  // this factor, so a swipe turns the view by the same amount at every window size.
  static constexpr float kDefaultAxisSensitivity = 0.1F;

  int touchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& touch(int index) const { return touches_.at(static_cast<std::size_t>(index)); }

  glm::vec2 pointerPosition() const { return pointerPosition_; }
  glm::vec2 pointerDelta() const { return pointerDelta_; }
  bool pointerHeld() const { return pointerHeld_; }
  bool pointerWentDown() const { return pointerHeld_ && !pointerWasHeld_; }
  bool pointerWentUp() const { return !pointerHeld_ && pointerWasHeld_; }

  // "Mouse X" and "Mouse Y"; any other name reads 0.
  float axis(std::string_view name) const;
  void setAxisSensitivity(float sensitivity) { axisSensitivity_ = sensitivity; }

  bool backWentDown() const { return backHeld_ && !backWasHeld_; }
  bool backWentUp() const { return !backHeld_ && backWasHeld_; }
  bool photoWentDown() const { return photoHeld_ && !photoWasHeld_; }

  // Frame function only. `pixelsPerCanvasUnit` converts pointer movement for the axes.
  void beginFrame(const InputFrame& frame, float pixelsPerCanvasUnit);

 private:
  std::vector<Touch> touches_;
  std::vector<InputFrame::Finger> previousFingers_;
  std::vector<int> endedFingers_;
  glm::vec2 pointerPosition_{0, 0};
  glm::vec2 pointerDelta_{0, 0};
  bool pointerHeld_ = false;
  bool pointerWasHeld_ = false;
  bool backHeld_ = false;
  bool backWasHeld_ = false;
  bool photoHeld_ = false;
  bool photoWasHeld_ = false;
  bool firstFrame_ = true;
  float axisSensitivity_ = kDefaultAxisSensitivity;
  float pixelsPerCanvasUnit_ = 1;
};

}  // namespace engine
