/*
 * Feeds hand-made SDL events to an input source and checks the touches, pointer and keys that the
 * engine's input then reports. In each frame the fixture hands over the events, polls the source
 * into a raw frame and gives that frame to the input, so both layers are tested together. Mouse,
 * touch screen, wheel and ctrl-drag all come out as fingers, placed in screen pixels with y
 * counted from the bottom. Presses and pinches can outlast the frame in which their events arrive,
 * so the tests depend on the order of events and run empty frames to let them play out.
 */
#include "platform/input/SdlInputSource.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "engine/input/Input.h"

namespace {

using engine::TouchPhase;
using platform::Letterbox;
using platform::SdlInputSource;

// Positions are in window units with y counted down from the top. Passing SDL_TOUCH_MOUSEID as
// `which` marks an event that SDL made up from a touch.
SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.which = which;
  event.motion.x = x;
  event.motion.y = y;
  return event;
}

SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event event{};
  event.type = type;
  event.button.which = which;
  event.button.button = button;
  event.button.x = x;
  event.button.y = y;
  return event;
}

// The whole-number field drops any fraction: 0.5 notches would give y = 0 while preciseY keeps
// 0.5.
SDL_Event wheel(float notches, Uint32 direction = SDL_MOUSEWHEEL_NORMAL) {
  SDL_Event event{};
  event.type = SDL_MOUSEWHEEL;
  event.wheel.y = static_cast<Sint32>(notches);
  event.wheel.preciseY = notches;
  event.wheel.direction = direction;
  return event;
}

// x and y are shares of the whole window, bars included, not of the box: in a window 1000 wide, x
// = 0.257 is 257 units from the left.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event event{};
  event.type = type;
  event.tfinger.fingerId = id;
  event.tfinger.x = x;
  event.tfinger.y = y;
  return event;
}

// A nonzero `repeat` marks the key-down events that come while a key stays held.
SDL_Event key(Uint32 type, SDL_Keycode code, Uint8 repeat = 0) {
  SDL_Event event{};
  event.type = type;
  event.key.keysym.sym = code;
  event.key.repeat = repeat;
  return event;
}

SDL_Event windowEvent(Uint8 what) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = what;
  return event;
}

// A 1000 x 960 window: 230-unit bars left and right of a 540 x 960 box, shown on a 1080 x 1920
// screen, so one window unit in the box is two screen pixels.
class SdlInputSourceTest : public ::testing::Test {
 protected:
  static constexpr glm::vec2 kScreen{1080, 1920};

  void SetUp() override { source.setLetterbox(Letterbox::fit(1000, 960), kScreen); }

  // Hands the events to the source, then runs one engine frame of input.
  void frame(std::initializer_list<SDL_Event> events = {}) {
    for (const SDL_Event& event : events)
      source.handle(event);
    // Polled once, after all the events of the frame. Whatever cannot be shown in this frame has
    // to wait in the source for a later call.
    source.poll(raw);
    input.beginFrame(raw, 1);
  }

  // Looks a touch up by finger id, since its place in the list need not match the id. The result
  // is null when no touch has that id, so it may be dereferenced only where the finger is known to
  // be there.
  const engine::Touch* touchWithId(int id) const {
    for (int i = 0; i < input.touchCount(); ++i) {
      if (input.touch(i).fingerId == id) return &input.touch(i);
    }
    return nullptr;
  }
  // Needs at least two touches, as does the midpoint below, so tests check the count first.
  float fingerDistance() const {
    return glm::distance(input.touch(0).position, input.touch(1).position);
  }
  glm::vec2 fingerMidpoint() const {
    return (input.touch(0).position + input.touch(1).position) * 0.5F;
  }
  // Allows a thousandth of a pixel for rounding in the mapping from window to screen.
  static void expectNear(glm::vec2 actual, glm::vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3);
    EXPECT_NEAR(actual.y, expected.y, 1e-3);
  }
  static void expectAtCentre(glm::vec2 point) { expectNear(point, kScreen * 0.5F); }

  // The source and the input keep their state from frame to frame, so the frames of one test form
  // a single continuous session.
  SdlInputSource source;
  engine::InputFrame raw;
  engine::Input input;
};

TEST_F(SdlInputSourceTest, TellsWhichEventsItUses) {
  struct Case {
    const char* what;
    SDL_Event event;
    bool used;
  };
  // The flag tells whether the source claims the event, not whether the event has an effect: a
  // focus loss gives false and still cancels the touches, as a later test shows.
  const Case cases[] = {
      {"mouse motion", mouseMotion(1, 2), true},
      {"left press", mouseButton(SDL_MOUSEBUTTONDOWN, 500, 480), true},
      {"left release", mouseButton(SDL_MOUSEBUTTONUP, 500, 480), true},
      {"right press", mouseButton(SDL_MOUSEBUTTONDOWN, 500, 480, SDL_BUTTON_RIGHT), false},
      {"press made from a touch",
       mouseButton(SDL_MOUSEBUTTONDOWN, 500, 480, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID), false},
      {"motion made from a touch", mouseMotion(1, 2, SDL_TOUCH_MOUSEID), false},
      {"wheel", wheel(1), true},
      {"finger down", finger(SDL_FINGERDOWN, 7, 0.5F, 0.5F), true},
      {"finger motion", finger(SDL_FINGERMOTION, 7, 0.5F, 0.5F), true},
      {"finger up", finger(SDL_FINGERUP, 7, 0.5F, 0.5F), true},
      {"escape", key(SDL_KEYDOWN, SDLK_ESCAPE), true},
      {"p, the photo-mode key", key(SDL_KEYDOWN, SDLK_p), true},
      {"left ctrl", key(SDL_KEYDOWN, SDLK_LCTRL), true},
      {"right ctrl up", key(SDL_KEYUP, SDLK_RCTRL), true},
      {"another key", key(SDL_KEYDOWN, SDLK_a), false},
      {"focus loss (the window needs it too)", windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), false},
      {"resize", windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED), false},
  };
  for (const Case& c : cases) {
    // A new source for each case keeps a press or a held key from carrying over into the next.
    SdlInputSource fresh;
    EXPECT_EQ(fresh.handle(c.event), c.used) << c.what;
  }
}

TEST_F(SdlInputSourceTest, PointerFollowsTheMouseThroughTheLetterboxWithNoButtonHeld) {
  struct Case {
    int x, y;
    glm::vec2 expected;
  };
  // Each result is twice the distance from the box's left and bottom edges. The point (257, 900)
  // gives (257 - 230) * 2 = 54 and (960 - 900) * 2 = 120; in the left bar, x = 100 gives (100 -
  // 230) * 2 = -260.
  const Case cases[] = {
      {500, 480, {540, 960}},   // the window's centre
      {230, 0, {0, 1920}},      // the box's top-left corner
      {257, 900, {54, 120}},    // near the bottom-left
      {100, 480, {-260, 960}},  // in a bar: off the screen
  };
  for (const Case& c : cases) {
    frame({mouseMotion(c.x, c.y)});
    EXPECT_FLOAT_EQ(input.pointerPosition().x, c.expected.x) << c.x << "," << c.y;
    EXPECT_FLOAT_EQ(input.pointerPosition().y, c.expected.y) << c.x << "," << c.y;
    EXPECT_FALSE(input.pointerHeld());
    EXPECT_EQ(input.touchCount(), 0);
  }
}

TEST_F(SdlInputSourceTest, LeftButtonIsOneFingerThroughDownMoveAndUp) {
  frame({mouseMotion(500, 480), mouseButton(SDL_MOUSEBUTTONDOWN, 500, 480)});
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.touch(0).fingerId, 0);
  EXPECT_EQ(input.touch(0).phase, TouchPhase::Began);
  expectNear(input.touch(0).position, {540, 960});
  EXPECT_TRUE(input.pointerWentDown());

  frame({mouseMotion(520, 470), mouseMotion(527, 460)});
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.touch(0).phase, TouchPhase::Moved);
  // Both motions of the frame count as one move, from (500, 480) to (527, 460): 27 units right and
  // 20 up, doubled to screen pixels.
  expectNear(input.touch(0).deltaPosition, {54, 40});
  EXPECT_EQ(input.pointerPosition(), input.touch(0).position);

  // A frame without events leaves the finger down, so it is reported as stationary and does not
  // vanish.
  frame();
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.touch(0).phase, TouchPhase::Stationary);
  EXPECT_TRUE(input.pointerHeld());

  frame({mouseButton(SDL_MOUSEBUTTONUP, 527, 460)});
  // A lifted finger is still listed for the frame in which it ends and is gone in the next.
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.touch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(input.pointerWentUp());

  frame();
  EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(SdlInputSourceTest, ClicksWithinOneFrameEachGetAFrameHeld) {
  // Two whole clicks arrive before the first frame: each press and each release is kept.
  for (int i = 0; i < 2; ++i) {
    source.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 500, 480));
    source.handle(mouseButton(SDL_MOUSEBUTTONUP, 500, 480));
  }
  // The four button changes are played out one a frame: down, up, down, up. The fifth frame finds
  // nothing left to play.
  const bool expectedHeld[] = {true, false, true, false, false};
  for (bool held : expectedHeld) {
    frame();
    EXPECT_EQ(input.pointerHeld(), held);
    EXPECT_EQ(input.pointerWentDown(), held);
  }
}

TEST_F(SdlInputSourceTest, PressInTheBarsStartsNoTouch) {
  // Both presses miss the box, which spans x = 230 to 770: the mouse is at 100, and the finger at
  // 0.9 * 1000 = 900.
  frame({mouseButton(SDL_MOUSEBUTTONDOWN, 100, 480), finger(SDL_FINGERDOWN, 3, 0.9F, 0.5F)});
  EXPECT_EQ(input.touchCount(), 0);
  EXPECT_FALSE(input.pointerHeld());
  // The pointer still follows the mouse into the bar, though no touch begins there.
  EXPECT_FLOAT_EQ(input.pointerPosition().x, -260);

  // A press inside that is dragged into a bar goes on, off the screen.
  frame({mouseButton(SDL_MOUSEBUTTONUP, 100, 480), mouseButton(SDL_MOUSEBUTTONDOWN, 240, 480)});
  // Only the place of the press decides: x = 240 is inside the box, so the drag to 200 carries on
  // at (200 - 230) * 2 = -60.
  frame({mouseMotion(200, 480)});
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.touch(0).phase, TouchPhase::Moved);
  EXPECT_FLOAT_EQ(input.touch(0).position.x, -60);
}

TEST_F(SdlInputSourceTest, TouchScreenFingersKeepIdsOfTheirOwn) {
  // Normalised over the whole window: 0.5 is the window's centre.
  frame({finger(SDL_FINGERDOWN, 9001, 0.5F, 0.5F),
         mouseButton(SDL_MOUSEBUTTONDOWN, 500, 480, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)});
  // The second finger is at 0.257 * 1000 = 257 and 0.9375 * 960 = 900 in window units, which is
  // (54, 120) on the screen.
  frame({finger(SDL_FINGERDOWN, 42, 0.257F, 0.9375F)});
  ASSERT_EQ(input.touchCount(), 2);
  // The engine sees small ids given out from 0, not SDL's 9001 and 42.
  ASSERT_NE(touchWithId(0), nullptr);
  ASSERT_NE(touchWithId(1), nullptr);
  expectNear(touchWithId(0)->position, {540, 960});
  EXPECT_EQ(touchWithId(1)->phase, TouchPhase::Began);
  expectNear(touchWithId(1)->position, {54, 120});
  // The pointer is the first finger, held; the made-up mouse press changed nothing.
  EXPECT_EQ(input.pointerPosition(), glm::vec2(540, 960));
  EXPECT_TRUE(input.pointerHeld());

  // A motion and a lift of the same finger in one frame are reported as the end of the touch.
  frame({finger(SDL_FINGERMOTION, 9001, 0.52F, 0.5F), finger(SDL_FINGERUP, 9001, 0.52F, 0.5F)});
  ASSERT_NE(touchWithId(0), nullptr);
  EXPECT_EQ(touchWithId(0)->phase, TouchPhase::Ended);
  EXPECT_EQ(touchWithId(1)->phase, TouchPhase::Stationary);
  // Lifting the first finger does not release the pointer while another is down; the pointer
  // passes to that one.
  EXPECT_TRUE(input.pointerHeld());
  EXPECT_NEAR(input.pointerPosition().x, 54, 1e-3);  // now the remaining finger

  // A new finger takes the lowest free id again.
  frame({finger(SDL_FINGERDOWN, 77, 0.6F, 0.5F)});
  ASSERT_NE(touchWithId(0), nullptr);
  EXPECT_EQ(touchWithId(0)->phase, TouchPhase::Began);
}

TEST_F(SdlInputSourceTest, FingerLiftedAndAnotherPressedInOneFrameAreTwoFingers) {
  frame({finger(SDL_FINGERDOWN, 1, 0.5F, 0.5F)});
  frame({finger(SDL_FINGERUP, 1, 0.5F, 0.5F), finger(SDL_FINGERDOWN, 2, 0.6F, 0.2F)});
  ASSERT_EQ(input.touchCount(), 2);
  EXPECT_EQ(input.touch(0).fingerId, 0);
  EXPECT_EQ(input.touch(0).phase, TouchPhase::Ended);
  // Id 0 still belongs to the finger that ends in this frame. Reusing it at once would give one id
  // both an end and a beginning.
  EXPECT_NE(input.touch(1).fingerId, 0);
  EXPECT_EQ(input.touch(1).phase, TouchPhase::Began);
}

TEST_F(SdlInputSourceTest, WheelNotchesPinchAboutTheCentreThenLift) {
  struct Case {
    const char* what;
    float notches;
    Uint32 direction;
    bool spreads;
  };
  const Case cases[] = {
      {"away from the player zooms in", 1, SDL_MOUSEWHEEL_NORMAL, true},
      {"towards the player zooms out", -1, SDL_MOUSEWHEEL_NORMAL, false},
      {"natural scrolling turns it round", 1, SDL_MOUSEWHEEL_FLIPPED, false},
      {"two notches at once", 2, SDL_MOUSEWHEEL_NORMAL, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases run one after another on the same source: each ends with the fingers lifted.
    frame({mouseMotion(300, 100), wheel(c.notches, c.direction)});
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Began);
    // The pinch is centred on the screen, not on the mouse, which is well away from the centre at
    // (300, 100).
    expectAtCentre(fingerMidpoint());
    EXPECT_FALSE(input.pointerHeld());  // the pointer stays with the mouse
    const float start = fingerDistance();

    float last = start;
    int moving = 0;
    // The limit keeps a pinch that never ends from hanging the test; the check after the loop then
    // reports it.
    for (; moving < 20; ++moving) {
      frame();
      ASSERT_EQ(input.touchCount(), 2);
      if (input.touch(0).phase == TouchPhase::Ended) break;
      const float now = fingerDistance();
      // When zooming out this only asks that the distance does not grow. How far the fingers
      // travel in all is checked after the loop.
      EXPECT_EQ(now > last, c.spreads) << "frame " << moving;
      expectAtCentre(fingerMidpoint());
      last = now;
    }
    EXPECT_GT(moving, 1);  // a glide over a few frames, not a jump
    EXPECT_LT(moving, 20);
    EXPECT_EQ(input.touch(1).phase, TouchPhase::Ended);
    // The change is a share of the starting distance and adds up by notch: two notches move the
    // fingers by twice kWheelNotchShare of `start`, with no compounding. `last` is the distance in
    // the final frame before the lift.
    EXPECT_NEAR(std::abs(last - start) / start,
                std::abs(c.notches) * SdlInputSource::kWheelNotchShare, 1e-4);
    // The ended fingers leave in this frame, so that the next case begins with none.
    frame();
    EXPECT_EQ(input.touchCount(), 0);
  }
}

TEST_F(SdlInputSourceTest, WheelDuringAPressDoesNotPinch) {
  frame({mouseButton(SDL_MOUSEBUTTONDOWN, 500, 480), wheel(1)});
  // A second frame shows that the notch was not just put off until after the one with the press.
  frame();
  EXPECT_EQ(input.touchCount(), 1);
}

TEST_F(SdlInputSourceTest, PressDuringAWheelPinchLiftsThePinchFirst) {
  frame({wheel(1)});
  // Both pinch fingers end in this frame, and the press waits for the next one, so the two
  // gestures do not overlap.
  frame({mouseButton(SDL_MOUSEBUTTONDOWN, 400, 300)});
  ASSERT_EQ(input.touchCount(), 2);
  EXPECT_EQ(input.touch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(input.touch(1).phase, TouchPhase::Ended);
  frame();
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.touch(0).phase, TouchPhase::Began);
  EXPECT_TRUE(input.pointerWentDown());
}

TEST_F(SdlInputSourceTest, CtrlDragIsTwoFingersMirroredAboutTheCentre) {
  frame({key(SDL_KEYDOWN, SDLK_LCTRL), mouseButton(SDL_MOUSEBUTTONDOWN, 450, 430)});
  ASSERT_EQ(input.touchCount(), 2);
  // The press maps to ((450 - 230) * 2, (960 - 430) * 2) = (440, 1060). Mirroring about the centre
  // gives the second finger: (1080 - 440, 1920 - 1060) = (640, 860).
  expectNear(touchWithId(0)->position, {440, 1060});
  expectNear(touchWithId(1)->position, {640, 860});
  const float start = fingerDistance();

  // Away from the centre spreads the fingers; letting go of ctrl mid-drag keeps the pinch.
  frame({key(SDL_KEYUP, SDLK_LCTRL), mouseMotion(400, 380)});
  ASSERT_EQ(input.touchCount(), 2);
  EXPECT_EQ(touchWithId(1)->phase, TouchPhase::Moved);
  expectAtCentre(fingerMidpoint());
  // The fingers are now at (340, 1160) and (740, 760), so the distance has doubled from about 283
  // pixels to about 566.
  EXPECT_GT(fingerDistance(), start);
  EXPECT_EQ(input.pointerPosition(), touchWithId(0)->position);

  // The one button holds both fingers, so releasing it ends both.
  frame({mouseButton(SDL_MOUSEBUTTONUP, 400, 380)});
  ASSERT_EQ(input.touchCount(), 2);
  EXPECT_EQ(input.touch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(input.touch(1).phase, TouchPhase::Ended);

  // Without ctrl the next drag is one finger again.
  frame({mouseButton(SDL_MOUSEBUTTONDOWN, 450, 430)});
  EXPECT_EQ(input.touchCount(), 1);
}

TEST_F(SdlInputSourceTest, EscapeHeldIsTheBackKey) {
  frame({key(SDL_KEYDOWN, SDLK_ESCAPE)});
  EXPECT_TRUE(input.backWentDown());
  frame({key(SDL_KEYDOWN, SDLK_ESCAPE, 1)});  // the key repeating
  // The repeat neither counts as a new press nor releases the key.
  EXPECT_FALSE(input.backWentDown());
  EXPECT_FALSE(input.backWentUp());
  frame({key(SDL_KEYUP, SDLK_ESCAPE)});
  EXPECT_TRUE(input.backWentUp());

  // A tap quicker than a frame still gives a frame with the key held.
  frame({key(SDL_KEYDOWN, SDLK_ESCAPE), key(SDL_KEYUP, SDLK_ESCAPE)});
  // The press is shown now and the release held back for the next, empty frame; otherwise the tap
  // would go unseen.
  EXPECT_TRUE(input.backWentDown());
  frame();
  EXPECT_TRUE(input.backWentUp());
}

TEST_F(SdlInputSourceTest, PHeldIsThePhotoKeyApartFromTheBackKey) {
  frame({key(SDL_KEYDOWN, SDLK_p)});
  EXPECT_TRUE(input.photoWentDown());
  EXPECT_FALSE(input.backWentDown());
  frame({key(SDL_KEYDOWN, SDLK_p, 1)});  // the key repeating
  EXPECT_FALSE(input.photoWentDown());
  // Each key changes once a frame on its own, so both can change in one.
  frame({key(SDL_KEYUP, SDLK_p), key(SDL_KEYDOWN, SDLK_ESCAPE)});
  // The release of p in the same frame does not delay the escape press.
  EXPECT_TRUE(input.backWentDown());
  frame({key(SDL_KEYDOWN, SDLK_p), key(SDL_KEYUP, SDLK_p)});
  EXPECT_TRUE(input.photoWentDown()) << "a quick tap still gives a frame with the key held";
  frame();
  EXPECT_FALSE(input.photoWentDown());

  // A focus loss lets go of it, as of every key.
  frame({key(SDL_KEYDOWN, SDLK_p), windowEvent(SDL_WINDOWEVENT_FOCUS_LOST)});
  frame({key(SDL_KEYDOWN, SDLK_p)});
  // This counts as a new press only because the focus loss released the key; had p still been
  // taken as held, nothing would have gone down.
  EXPECT_TRUE(input.photoWentDown());
}

TEST_F(SdlInputSourceTest, FocusLossCancelsEveryFingerOnce) {
  // One finger comes from the mouse and one from the touch screen, at window point (600, 576)
  // inside the box, so the cancel has to reach both kinds.
  frame({key(SDL_KEYDOWN, SDLK_ESCAPE), mouseButton(SDL_MOUSEBUTTONDOWN, 500, 480),
         finger(SDL_FINGERDOWN, 5, 0.6F, 0.6F)});
  ASSERT_EQ(input.touchCount(), 2);

  frame({windowEvent(SDL_WINDOWEVENT_FOCUS_LOST)});
  ASSERT_EQ(input.touchCount(), 2);
  EXPECT_EQ(input.touch(0).phase, TouchPhase::Canceled);
  EXPECT_EQ(input.touch(1).phase, TouchPhase::Canceled);
  EXPECT_TRUE(input.pointerWentUp());
  EXPECT_TRUE(input.backWentUp());

  // Gone without ending a second time; their releases, arriving later, change nothing.
  frame({mouseButton(SDL_MOUSEBUTTONUP, 500, 480), finger(SDL_FINGERUP, 5, 0.6F, 0.6F)});
  // The cancel has already finished these touches, so the late releases must not bring them back
  // as ended.
  EXPECT_EQ(input.touchCount(), 0);
  EXPECT_FALSE(input.pointerHeld());

  // Both fingers of a ctrl pinch and of a wheel pinch go the same way.
  const std::initializer_list<SDL_Event> pinches[] = {
      {key(SDL_KEYDOWN, SDLK_RCTRL), mouseButton(SDL_MOUSEBUTTONDOWN, 450, 430)},
      {wheel(1)},
  };
  for (const auto& pinch : pinches) {
    frame(pinch);
    frame({windowEvent(SDL_WINDOWEVENT_FOCUS_LOST)});
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Canceled);
    EXPECT_EQ(input.touch(1).phase, TouchPhase::Canceled);
    // An empty frame shows that the cancelled pinch leaves nothing to play out, not even a lift.
    frame();
    EXPECT_EQ(input.touchCount(), 0);
  }
}

}  // namespace
