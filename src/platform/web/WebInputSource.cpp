/*
 * Turns queued page events into one frame of fingers, pointer and held keys per poll. handle()
 * only queues; poll() applies events in order through apply() until one returns false, and that
 * one and those behind it wait for the next poll. press(), release(), wheel() and cancelAll() edit
 * the shared finger and pinch state, and lowestFreeId() keeps an id dropped in a poll from being
 * given out again in that poll. Finger positions are held in CSS pixels and converted on their way
 * into the frame, while the wheel's pinch is kept in screen pixels.
 */
#include "platform/web/WebInputSource.h"

#include <algorithm>

#include "engine/core/Screen.h"

namespace platform {

namespace {

// Stands for the mouse in Finger::touchId, so a touch must not carry this id.
constexpr long kMouse = -1;
constexpr std::size_t kCapacity = 16;
// The wheel's fingers never come closer than this share of their start, nor spread wider than
// the screen.
constexpr float kWheelMinSpread = 0.3F;
constexpr float kWheelMaxSpread = 3.5F;

}  // namespace

WebInputSource::WebInputSource()
    : box_(Letterbox::fit(static_cast<int>(engine::Screen::kCanvasWidth),
                          static_cast<int>(engine::Screen::kCanvasHeight))),
      screenSize_(engine::Screen::kCanvasWidth, engine::Screen::kCanvasHeight) {
  queue_.reserve(kCapacity * 4);
  fingers_.reserve(kCapacity);
  freedThisPoll_.reserve(kCapacity);
  canceled_.reserve(kCapacity);
}

void WebInputSource::setLetterbox(const Letterbox& box, glm::vec2 screenSize) {
  box_ = box;
  screenSize_ = screenSize;
}

void WebInputSource::handle(const PageInputEvent& event) {
  // Between two presses or releases only the latest position of a finger matters.
  const bool move = event.kind == PageInputEvent::Kind::TouchMove ||
                    event.kind == PageInputEvent::Kind::MouseMove;
  // Only the last queued event is looked at: a press or another finger's move in between keeps
  // both positions, so nothing is reordered.
  if (move && !queue_.empty() && queue_.back().kind == event.kind &&
      queue_.back().touchId == event.touchId) {
    queue_.back() = event;
    return;
  }
  queue_.push_back(event);
}

void WebInputSource::poll(engine::InputFrame& frame) {
  for (Finger& finger : fingers_)
    finger.pressedThisPoll = false;
  freedThisPoll_.clear();
  canceled_.clear();
  backChanged_ = false;
  photoChanged_ = false;

  std::size_t applied = 0;
  // Stopping at the first refusal keeps the order. TouchStart and TouchEnd queued together give
  // one frame with the finger; the end is taken in the next poll, once pressedThisPoll is cleared.
  while (applied < queue_.size() && apply(queue_[applied]))
    ++applied;
  queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(applied));

  if (wheel_.active) {
    if (wheel_.framesLeft > 0) {
      // Dividing what is left by the frames left gives equal steps that end on the target: from
      // 250 to 275 in 6 frames is about 4.17 a frame.
      wheel_.distance += (wheel_.target - wheel_.distance) / static_cast<float>(wheel_.framesLeft);
      --wheel_.framesLeft;
    } else {
      freedThisPoll_.push_back(wheel_.ids[0]);
      freedThisPoll_.push_back(wheel_.ids[1]);
      wheel_ = {};
    }
  }

  frame.fingers.clear();
  for (const Finger& finger : fingers_)
    frame.fingers.push_back({finger.id, screenPoint(finger.at), false});
  if (wheel_.active) {
    const glm::vec2 half(wheel_.distance / 2, 0);
    frame.fingers.push_back({wheel_.ids[0], centre() - half, false});
    frame.fingers.push_back({wheel_.ids[1], centre() + half, false});
  }
  frame.fingers.insert(frame.fingers.end(), canceled_.begin(), canceled_.end());
  // With no finger down the pointer keeps its last place, from a release or a hovering mouse.
  if (!fingers_.empty()) pointer_ = fingers_.front().at;
  frame.pointerPosition = screenPoint(pointer_);
  frame.pointerHeld = !fingers_.empty();
  frame.backHeld = backHeld_;
  frame.photoHeld = photoHeld_;
}

bool WebInputSource::apply(const PageInputEvent& event) {
  using Kind = PageInputEvent::Kind;
  const long id =
      event.kind == Kind::MouseDown || event.kind == Kind::MouseMove || event.kind == Kind::MouseUp
          ? kMouse
          : event.touchId;
  switch (event.kind) {
    case Kind::TouchStart:
    case Kind::MouseDown:
      return press(id, event.at);
    case Kind::TouchEnd:
    case Kind::MouseUp:
      return release(id, event.at);
    case Kind::TouchMove:
    case Kind::MouseMove: {
      const auto finger = std::find_if(fingers_.begin(), fingers_.end(),
                                       [&](const Finger& f) { return f.touchId == id; });
      if (finger != fingers_.end()) finger->at = event.at;
      if (id == kMouse && fingers_.empty()) pointer_ = event.at;
      return true;
    }
    case Kind::Wheel:
      wheel(event.wheel);
      return true;
    case Kind::BackDown:
    case Kind::BackUp:
      return key(event.kind == Kind::BackDown, backHeld_, backChanged_);
    case Kind::PhotoDown:
    case Kind::PhotoUp:
      return key(event.kind == Kind::PhotoDown, photoHeld_, photoChanged_);
    case Kind::Blur:
      cancelAll();
      return true;
  }
  return true;
}

bool WebInputSource::key(bool down, bool& held, bool& changed) {
  if (down == held) return true;  // a held key repeats
  // BackDown and BackUp in one poll: the second waits, so one frame shows the key held.
  if (changed) return false;
  held = down;
  changed = true;
  return true;
}

bool WebInputSource::press(long touchId, glm::vec2 at) {
  const bool known = std::any_of(fingers_.begin(), fingers_.end(),
                                 [&](const Finger& f) { return f.touchId == touchId; });
  if (known) return true;
  // The wheel's fingers lift first, in a frame of their own.
  if (wheel_.active) {
    freedThisPoll_.push_back(wheel_.ids[0]);
    freedThisPoll_.push_back(wheel_.ids[1]);
    wheel_ = {};
    // The press stays queued; the next poll finds the pinch gone and lets it through.
    return false;
  }
  if (touchId == kMouse) pointer_ = at;
  // A press outside the box makes no finger, so its later moves and release find no finger to
  // change.
  if (!box_.contains(at)) return true;
  fingers_.push_back({touchId, lowestFreeId(), at, true});
  return true;
}

bool WebInputSource::release(long touchId, glm::vec2 at) {
  const auto finger = std::find_if(fingers_.begin(), fingers_.end(),
                                   [&](const Finger& f) { return f.touchId == touchId; });
  if (finger == fingers_.end()) return true;
  if (finger->pressedThisPoll) return false;
  pointer_ = at;
  // The id stays taken for the rest of this poll. Otherwise a new touch in the same poll could get
  // it, and the frame would show one finger jumping instead of two fingers.
  freedThisPoll_.push_back(finger->id);
  fingers_.erase(finger);
  return true;
}

void WebInputSource::wheel(float notches) {
  if (notches == 0 || !fingers_.empty()) return;
  const float start = kWheelPinchStartShare * screenSize_.x;
  if (!wheel_.active) {
    wheel_.active = true;
    wheel_.ids[0] = lowestFreeId();
    wheel_.ids[1] = lowestFreeId(wheel_.ids[0]);
    wheel_.distance = wheel_.target = start;
  }
  // On a screen 1000 wide, start is 250 and a notch adds 25, held between 75 and 875. Notches
  // during a pinch add to the target and start the frame count anew.
  wheel_.target = std::clamp(wheel_.target + notches * kWheelNotchShare * start,
                             kWheelMinSpread * start, kWheelMaxSpread * start);
  wheel_.framesLeft = kWheelPinchFrames;
}

void WebInputSource::cancelAll() {
  for (const Finger& finger : fingers_)
    canceled_.push_back({finger.id, screenPoint(finger.at), true});
  if (wheel_.active) {
    const glm::vec2 half(wheel_.distance / 2, 0);
    canceled_.push_back({wheel_.ids[0], centre() - half, true});
    canceled_.push_back({wheel_.ids[1], centre() + half, true});
  }
  fingers_.clear();
  wheel_ = {};
  backHeld_ = false;
  photoHeld_ = false;
}

int WebInputSource::lowestFreeId(int alsoTaken) const {
  const auto taken = [&](int id) {
    const auto has = [id](const auto& finger) { return finger.id == id; };
    return id == alsoTaken || std::any_of(fingers_.begin(), fingers_.end(), has) ||
           std::any_of(canceled_.begin(), canceled_.end(), has) ||
           std::find(freedThisPoll_.begin(), freedThisPoll_.end(), id) != freedThisPoll_.end() ||
           (wheel_.active && (id == wheel_.ids[0] || id == wheel_.ids[1]));
  };
  int id = 0;
  while (taken(id))
    ++id;
  return id;
}

}  // namespace platform
