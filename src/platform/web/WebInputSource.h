#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/input/Input.h"
#include "platform/input/Letterbox.h"

namespace platform {

// One input event of the page, in CSS pixels from the canvas's top-left.
struct PageInputEvent {
  enum class Kind {
    TouchStart,
    TouchMove,
    TouchEnd,  // also a touch the browser cancelled
    MouseDown,
    MouseMove,
    MouseUp,
    Wheel,  // `wheel` notches, positive away from the player (zoom in)
    BackDown,
    BackUp,
    PhotoDown,  // P, the photo-mode key
    PhotoUp,
    Blur,  // the page lost the focus or was hidden: every finger is taken away
  };
  Kind kind = Kind::MouseMove;
  long touchId = 0;
  glm::vec2 at{0, 0};
  float wheel = 0;
};

// The page's touches, mouse, wheel and Escape as the engine's touches and pointer, as the
// desktop window reads its own:
// - every touch of the canvas is a finger with an id of its own (the lowest free one), so two
//   fingers pinch; the pointer follows the first of them;
// - the left mouse button is one finger as well, and pointer button 0;
// - each wheel notch spreads (zoom in) or closes two made-up fingers about the view's centre
//   over a few frames, then lifts them, while nothing else is down;
// - Escape (the browser's back key) held is the back key, P held the photo-mode key;
// - a blur cancels every finger that is down.
// A press in the bars beside the letterbox is ignored. A finger's press and release never fall
// in the same frame: the release waits for the next poll, so the quickest tap is one frame held.
class WebInputSource : public engine::InputSource {
 public:
  static constexpr float kWheelPinchStartShare = 0.25F;
  static constexpr float kWheelNotchShare = 0.1F;
  static constexpr int kWheelPinchFrames = 6;

  WebInputSource();

  // The canvas's letterbox in CSS pixels, and the engine's screen size in pixels.
  void setLetterbox(const Letterbox& box, glm::vec2 screenSize);
  void handle(const PageInputEvent& event);
  void poll(engine::InputFrame& frame) override;

 private:
  struct Finger {
    long touchId = 0;  // -1: the mouse
    int id = 0;
    glm::vec2 at{0, 0};  // CSS pixels
    bool pressedThisPoll = false;
  };
  struct WheelPinch {
    bool active = false;
    int ids[2] = {0, 1};
    float distance = 0;
    float target = 0;
    int framesLeft = 0;
  };

  // False when the event must wait for the next poll.
  bool apply(const PageInputEvent& event);
  bool press(long touchId, glm::vec2 at);
  bool release(long touchId, glm::vec2 at);
  // A key held or let go; at most one change of each key a frame.
  static bool key(bool down, bool& held, bool& changed);
  void wheel(float notches);
  void cancelAll();
  int lowestFreeId(int alsoTaken = -1) const;
  glm::vec2 screenPoint(glm::vec2 at) const { return box_.toScreen(at, screenSize_); }
  glm::vec2 centre() const { return screenSize_ * 0.5F; }

  Letterbox box_;
  glm::vec2 screenSize_;
  std::vector<PageInputEvent> queue_;
  std::vector<Finger> fingers_;
  std::vector<int> freedThisPoll_;
  std::vector<engine::InputFrame::Finger> canceled_;
  WheelPinch wheel_;
  glm::vec2 pointer_{0, 0};
  bool backHeld_ = false;
  bool backChanged_ = false;
  bool photoHeld_ = false;
  bool photoChanged_ = false;
};

}  // namespace platform
