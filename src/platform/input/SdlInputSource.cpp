/*
 * Turns SDL events into one engine input frame per poll. handle() filters events and queues them
 * in order; poll() applies them until one has to wait, moves the wheel's pinch on by a frame, and
 * has fill() rebuild the frame from the held state. The apply methods share that state and the
 * per-poll record in thisPoll_, which decides what must wait and which ids may be handed out.
 * Mouse positions stay in window units and touches stay normalized, and they become screen points
 * only when a frame or a cancel is written.
 */
#include "platform/input/SdlInputSource.h"

#include <algorithm>

#include "engine/core/Screen.h"

namespace platform {

namespace {

// How far the wheel may close or spread its fingers, as multiples of their starting distance:
// never so close that a zoom divides by almost nothing, never wider than the screen.
constexpr float kWheelMinSpread = 0.3F;
constexpr float kWheelMaxSpread = 3.5F;

// Starting room rather than limits: the vectors still grow when more arrives between two polls.
constexpr std::size_t kQueueCapacity = 64;
constexpr std::size_t kFingerCapacity = 10;

bool isCtrl(SDL_Keycode key) {
  return key == SDLK_LCTRL || key == SDLK_RCTRL;
}

}  // namespace

// Until setLetterbox() is called, the window is taken to be exactly the size of the canvas.
SdlInputSource::SdlInputSource()
    : box_(Letterbox::fit(static_cast<int>(engine::Screen::kCanvasWidth),
                          static_cast<int>(engine::Screen::kCanvasHeight))),
      screenSize_(engine::Screen::kCanvasWidth, engine::Screen::kCanvasHeight) {
  queue_.reserve(kQueueCapacity);
  touches_.reserve(kFingerCapacity);
  thisPoll_.pressedFingers.reserve(kFingerCapacity);
  thisPoll_.freedIds.reserve(kFingerCapacity);
  canceled_.reserve(kFingerCapacity);
}

// Held fingers are stored before conversion, so a new box also moves fingers already down, from
// the next poll on, and decides where queued presses land.
void SdlInputSource::setLetterbox(const Letterbox& box, glm::vec2 screenSize) {
  box_ = box;
  screenSize_ = screenSize;
}

bool SdlInputSource::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) return false;
      // Only the latest position matters between two presses or releases.
      if (!queue_.empty() && queue_.back().type == SDL_MOUSEMOTION) {
        // Only the newest queued event is replaced, so motion never crosses a press or release.
        // Motion, press, motion, motion becomes motion, press, motion.
        queue_.back() = event;
        return true;
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) {
        return false;
      }
      break;
    case SDL_MOUSEWHEEL:
      if (event.wheel.which == SDL_TOUCH_MOUSEID) return false;
      break;
    case SDL_FINGERMOTION:
      // Fingers that move in turn are not merged, because the last event then belongs to another
      // finger.
      if (!queue_.empty() && queue_.back().type == SDL_FINGERMOTION &&
          queue_.back().tfinger.fingerId == event.tfinger.fingerId) {
        queue_.back() = event;
        return true;
      }
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (event.key.keysym.sym != SDLK_ESCAPE && event.key.keysym.sym != SDLK_p &&
          !isCtrl(event.key.keysym.sym)) {
        return false;
      }
      break;
    case SDL_WINDOWEVENT:
      // Queued rather than applied here, so that input which came before the focus loss is applied
      // before it.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) queue_.push_back(event);
      return false;
    default:
      return false;
  }
  queue_.push_back(event);
  return true;
}

void SdlInputSource::poll(engine::InputFrame& frame) {
  thisPoll_.mouseChanged = false;
  thisPoll_.escapeChanged = false;
  thisPoll_.photoChanged = false;
  thisPoll_.pressedFingers.clear();
  thisPoll_.freedIds.clear();
  canceled_.clear();

  // The first event that must wait stops the loop, and everything behind it waits too, since
  // overtaking would reorder the input. A press and release queued together give one frame with
  // the button held, and the release is applied in the next poll.
  std::size_t applied = 0;
  while (applied < queue_.size() && apply(queue_[applied]))
    ++applied;
  queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(applied));

  stepWheelPinch();
  // Runs after the events, so a touch that is down wins over mouse motion from the same poll.
  if (!touches_.empty()) pointer_ = touchWindowPoint(touches_.front().normalized);
  fill(frame);
}

bool SdlInputSource::apply(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEMOTION:
      mouse_ = {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)};
      pointer_ = mouse_;
      return true;
    case SDL_MOUSEBUTTONDOWN:
      return applyMouseButton(event.button, true);
    case SDL_MOUSEBUTTONUP:
      return applyMouseButton(event.button, false);
    case SDL_MOUSEWHEEL:
      applyWheel(event.wheel);
      return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      return applyFinger(event.tfinger);
    case SDL_KEYDOWN:
      return applyKey(event.key, true);
    case SDL_KEYUP:
      return applyKey(event.key, false);
    case SDL_WINDOWEVENT:
      cancelEverything();
      return true;
    default:
      return true;
  }
}

bool SdlInputSource::applyMouseButton(const SDL_MouseButtonEvent& button, bool down) {
  const glm::vec2 at{static_cast<float>(button.x), static_cast<float>(button.y)};
  // The button is already in this state, as with the release of a press that was ignored in the
  // bars. Only the position is taken over.
  if (down == mouseDown_) {
    mouse_ = at;
    pointer_ = at;
    return true;
  }
  if (thisPoll_.mouseChanged) return false;
  if (down) {
    // The wheel's fingers lift first, so they end in a frame of their own.
    if (wheel_.active) {
      // The press stays queued. This poll's frame is filled without the wheel's fingers, and the
      // next poll finds the pinch inactive and lets the press through.
      wheel_ = {};
      return false;
    }
    mouse_ = at;
    pointer_ = at;
    if (!box_.contains(at)) return true;
    // Ids are chosen before the flags are set, so the ids of an earlier press are not in the way.
    const bool pinch = ctrlHeld_[0] || ctrlHeld_[1];
    mouseId_ = lowestFreeId();
    // Chosen on each press, but it counts as taken only while mousePinch_ is set, so a plain drag
    // leaves it free for a touch.
    mirrorId_ = lowestFreeId(mouseId_);
    mouseDown_ = true;
    mousePinch_ = pinch;
    thisPoll_.mouseChanged = true;
    return true;
  }
  mouse_ = at;
  pointer_ = at;
  mouseDown_ = false;
  thisPoll_.mouseChanged = true;
  thisPoll_.freedIds.push_back(mouseId_);
  if (mousePinch_) thisPoll_.freedIds.push_back(mirrorId_);
  return true;
}

void SdlInputSource::applyWheel(const SDL_MouseWheelEvent& wheel) {
  // Fractions of a notch come from touchpads; a plain wheel reports whole notches in both.
  float notches = wheel.preciseY != 0 ? wheel.preciseY : static_cast<float>(wheel.y);
  if (wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
  // A notch that comes while a button or touch is down is dropped, not kept for later.
  if (notches == 0 || anythingDown()) return;
  const float start = kWheelPinchStartShare * screenSize_.x;
  if (!wheel_.active) {
    wheelIds_[0] = lowestFreeId();
    wheelIds_[1] = lowestFreeId(wheelIds_[0]);
    wheel_ = {.active = true, .placed = false, .distance = start, .target = start, .framesLeft = 0};
  }
  // Notches add to the target, not to the current distance, so quick ones build up. On a screen
  // 1080 wide the start is 270, one notch up makes the target 297, and the limits are 81 and 945.
  wheel_.target = std::clamp(wheel_.target + notches * kWheelNotchShare * start,
                             kWheelMinSpread * start, kWheelMaxSpread * start);
  wheel_.framesLeft = kWheelPinchFrames;
}

bool SdlInputSource::applyFinger(const SDL_TouchFingerEvent& finger) {
  const glm::vec2 normalized{finger.x, finger.y};
  const auto known = std::find_if(touches_.begin(), touches_.end(),
                                  [&](const TouchFinger& t) { return t.sdlId == finger.fingerId; });
  switch (finger.type) {
    case SDL_FINGERDOWN:
      if (known != touches_.end()) return true;
      if (wheel_.active) {
        wheel_ = {};
        return false;
      }
      if (!box_.contains(touchWindowPoint(normalized))) return true;
      touches_.push_back({finger.fingerId, lowestFreeId(), normalized});
      thisPoll_.pressedFingers.push_back(finger.fingerId);
      return true;
    case SDL_FINGERMOTION:
      if (known != touches_.end()) known->normalized = normalized;
      return true;
    default:  // SDL_FINGERUP
      if (known == touches_.end()) return true;
      // A finger pressed in this poll must show up in a frame before it lifts, so its release
      // waits.
      if (std::find(thisPoll_.pressedFingers.begin(), thisPoll_.pressedFingers.end(),
                    finger.fingerId) != thisPoll_.pressedFingers.end()) {
        return false;
      }
      // Once the touch is erased poll() can't read it any more, so the pointer is left where the
      // finger last was.
      pointer_ = touchWindowPoint(known->normalized);
      thisPoll_.freedIds.push_back(known->id);
      touches_.erase(known);
      return true;
  }
}

bool SdlInputSource::applyKey(const SDL_KeyboardEvent& key, bool down) {
  const SDL_Keycode code = key.keysym.sym;
  if (isCtrl(code)) {
    // Ctrl never waits for another frame, because it is only looked at when the mouse button goes
    // down.
    ctrlHeld_[code == SDLK_LCTRL ? 0 : 1] = down;
    return true;
  }
  // Repeats of a held key change nothing; a key changes at most once a frame.
  const bool photo = code == SDLK_p;
  bool& held = photo ? photoHeld_ : escapeHeld_;
  bool& changed = photo ? thisPoll_.photoChanged : thisPoll_.escapeChanged;
  if (down == held) return true;
  if (changed) return false;
  held = down;
  changed = true;
  return true;
}

// Copies the fingers to canceled_ before clearing the state, as their ids and positions come from
// it. A release that arrives later finds nothing held and does no harm.
void SdlInputSource::cancelEverything() {
  if (mouseDown_) {
    const glm::vec2 at = screenPoint(mouse_);
    canceled_.push_back({mouseId_, at, true});
    if (mousePinch_) canceled_.push_back({mirrorId_, 2.0F * center() - at, true});
  }
  for (const TouchFinger& touch : touches_)
    canceled_.push_back({touch.id, screenPoint(touchWindowPoint(touch.normalized)), true});
  // A pinch that was not placed yet has never been in a frame, so there is nothing to cancel.
  if (wheel_.active && wheel_.placed) {
    const glm::vec2 half(wheel_.distance / 2, 0);
    canceled_.push_back({wheelIds_[0], center() - half, true});
    canceled_.push_back({wheelIds_[1], center() + half, true});
  }
  mouseDown_ = false;
  mousePinch_ = false;
  touches_.clear();
  wheel_ = {};
  // Keys released while another window has the focus never reach this one.
  escapeHeld_ = false;
  photoHeld_ = false;
  ctrlHeld_[0] = ctrlHeld_[1] = false;
}

void SdlInputSource::stepWheelPinch() {
  if (!wheel_.active) return;
  // The first frame shows the fingers at the starting distance, so that the later movement is
  // measured from there.
  if (!wheel_.placed) {
    wheel_.placed = true;
    return;
  }
  if (wheel_.framesLeft > 0) {
    // Dividing what is left by the frames left gives even steps that end on the target: from 270
    // to 297 in six frames is 4.5 each. A new notch resets the count and spreads the rest over six
    // frames again. The poll after the last step drops the fingers.
    wheel_.distance += (wheel_.target - wheel_.distance) / static_cast<float>(wheel_.framesLeft);
    --wheel_.framesLeft;
    return;
  }
  wheel_ = {};
}

// A lifted finger is reported by its absence, so the list is rebuilt from nothing each time. The
// mirrored finger is the mouse reflected through the centre: with the centre at (540, 960), (300,
// 1000) gives (780, 920). The wheel's fingers don't count as a held pointer.
void SdlInputSource::fill(engine::InputFrame& frame) {
  frame.fingers.clear();
  if (mouseDown_) {
    const glm::vec2 at = screenPoint(mouse_);
    frame.fingers.push_back({mouseId_, at, false});
    if (mousePinch_) frame.fingers.push_back({mirrorId_, 2.0F * center() - at, false});
  }
  for (const TouchFinger& touch : touches_)
    frame.fingers.push_back({touch.id, screenPoint(touchWindowPoint(touch.normalized)), false});
  if (wheel_.active) {
    const glm::vec2 half(wheel_.distance / 2, 0);
    frame.fingers.push_back({wheelIds_[0], center() - half, false});
    frame.fingers.push_back({wheelIds_[1], center() + half, false});
  }
  frame.fingers.insert(frame.fingers.end(), canceled_.begin(), canceled_.end());
  frame.pointerPosition = screenPoint(pointer_);
  frame.pointerHeld = mouseDown_ || !touches_.empty();
  frame.backHeld = escapeHeld_;
  frame.photoHeld = photoHeld_;
}

// Leaves out the wheel's own pinch, so further notches can extend one that is running.
bool SdlInputSource::anythingDown() const {
  return mouseDown_ || !touches_.empty();
}

// Ids freed or canceled in this poll still count as taken. If the mouse lets go of id 0 and a
// touch begins in the same poll, the touch gets 1, and 0 is free again from the next poll.
bool SdlInputSource::idTaken(int id) const {
  if (mouseDown_ && (id == mouseId_ || (mousePinch_ && id == mirrorId_))) return true;
  if (wheel_.active && (id == wheelIds_[0] || id == wheelIds_[1])) return true;
  const auto has = [id](const auto& finger) { return finger.id == id; };
  return std::any_of(touches_.begin(), touches_.end(), has) ||
         std::any_of(canceled_.begin(), canceled_.end(), has) ||
         std::find(thisPoll_.freedIds.begin(), thisPoll_.freedIds.end(), id) !=
             thisPoll_.freedIds.end();
}

// The default of -1 never matches, as the search starts at 0. Passing the first id of a pair keeps
// the second one different before either is marked as taken.
int SdlInputSource::lowestFreeId(int alsoTaken) const {
  int id = 0;
  while (id == alsoTaken || idTaken(id))
    ++id;
  return id;
}

glm::vec2 SdlInputSource::screenPoint(glm::vec2 windowPoint) const {
  return box_.toScreen(windowPoint, screenSize_);
}

// Touches are normalized over the whole window, bars included, so they scale by the window and not
// by the box.
glm::vec2 SdlInputSource::touchWindowPoint(glm::vec2 normalized) const {
  return normalized * glm::vec2(box_.window());
}

}  // namespace platform
