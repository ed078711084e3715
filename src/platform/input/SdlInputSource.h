#pragma once

#include <cstdint>
#include <vector>

#include <SDL.h>
#include <glm/glm.hpp>

#include "engine/input/Input.h"
#include "platform/input/Letterbox.h"

namespace platform {

// The desktop's input as the engine's touches and pointer.
//
// - The left mouse button is one finger (the lowest free id, 0 when nothing else is down) and
//   pointer button 0; the pointer follows the mouse even with no button held.
// - A touch screen's fingers are touches with ids of their own; the pointer follows the first
//   of them. SDL's mouse events made up from touches are ignored.
// - A desktop pinch: each mouse wheel notch spreads (away from the player: zoom in) or closes
//   two made-up fingers about the view's centre over a few frames, then lifts them; with ctrl
//   held at the press, a left drag is two fingers mirrored about the view's centre. The wheel
//   pinches only while nothing is down, and a press during its pinch lifts it first.
// - Escape held is the back key, P held the photo-mode key.
// - Losing the window's focus cancels every finger that is down.
// A press that starts in the bars beside the letterbox is ignored; once down, a finger follows
// the mouse anywhere (outside the box it maps outside the screen).
//
// Events are queued by handle() and applied by poll(). A button's second change within a frame
// waits for the next poll, so even the quickest click gives one frame with the button held.
class SdlInputSource : public engine::InputSource {
 public:
  // The wheel's pinch: fingers start this share of the screen width apart, each notch moves
  // them by kWheelNotchShare of that start, and they travel for kWheelPinchFrames frames after
  // the last notch.
  static constexpr float kWheelPinchStartShare = 0.25F;
  static constexpr float kWheelNotchShare = 0.1F;
  static constexpr int kWheelPinchFrames = 6;

  SdlInputSource();

  // The window's letterbox in window units, and the engine's screen size in pixels.
  void setLetterbox(const Letterbox& box, glm::vec2 screenSize);
  // Takes one SDL event; returns true when it was input this source uses (mouse button
  // and motion, finger events, mouse wheel, Escape, P and ctrl). Events are kept until poll. The
  // window's focus loss is kept too but reported as not used, so the window sees it as well.
  bool handle(const SDL_Event& event);
  void poll(engine::InputFrame& frame) override;

 private:
  struct TouchFinger {
    SDL_FingerID sdlId = 0;
    int id = 0;
    glm::vec2 normalized{0, 0};  // over the window
  };
  struct WheelPinch {
    bool active = false;
    bool placed = false;  // the fingers have had their first frame at the starting distance
    float distance = 0;
    float target = 0;
    int framesLeft = 0;
  };
  // What the events applied in one poll changed. A button changes at most once a frame, so
  // every press and every release gets a frame of its own; a finger id freed in a frame is not
  // given to another finger in that frame, which would read as one finger jumping.
  struct ThisPoll {
    bool mouseChanged = false;
    bool escapeChanged = false;
    bool photoChanged = false;
    std::vector<SDL_FingerID> pressedFingers;
    std::vector<int> freedIds;
  };

  // Applies one event; false when it must wait for the next poll (it stays queued).
  bool apply(const SDL_Event& event);
  bool applyMouseButton(const SDL_MouseButtonEvent& button, bool down);
  void applyWheel(const SDL_MouseWheelEvent& wheel);
  bool applyFinger(const SDL_TouchFingerEvent& finger);
  bool applyKey(const SDL_KeyboardEvent& key, bool down);
  void cancelEverything();
  void stepWheelPinch();
  void fill(engine::InputFrame& frame);

  bool anythingDown() const;
  bool idTaken(int id) const;
  int lowestFreeId(int alsoTaken = -1) const;
  glm::vec2 screenPoint(glm::vec2 windowPoint) const;
  glm::vec2 touchWindowPoint(glm::vec2 normalized) const;
  glm::vec2 center() const { return screenSize_ * 0.5F; }

  Letterbox box_;
  glm::vec2 screenSize_;
  std::vector<SDL_Event> queue_;
  ThisPoll thisPoll_;

  glm::vec2 mouse_{0, 0};  // window units
  bool mouseDown_ = false;
  bool mousePinch_ = false;  // ctrl was held at the press: the drag is a pinch
  int mouseId_ = 0;
  int mirrorId_ = 1;
  glm::vec2 pointer_{0, 0};  // window units: the mouse, or the first touch while one is down
  std::vector<TouchFinger> touches_;
  WheelPinch wheel_;
  int wheelIds_[2] = {0, 1};
  bool ctrlHeld_[2] = {false, false};  // left, right
  bool escapeHeld_ = false;
  bool photoHeld_ = false;
  // Fingers a focus loss took away: reported once as canceled, then gone.
  std::vector<engine::InputFrame::Finger> canceled_;
};

}  // namespace platform
