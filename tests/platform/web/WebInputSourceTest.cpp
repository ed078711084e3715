#include "platform/web/WebInputSource.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/input/Input.h"

namespace platform {
namespace {

using engine::TouchPhase;
using Kind = PageInputEvent::Kind;

// A 400 x 400 CSS-pixel canvas: the 9:16 box is 225 x 400 with bars of 87 and 88 beside it, and
// the engine's screen is the box at 450 x 800 pixels (a pixel ratio of 2).
class WebInputTest : public ::testing::Test {
 protected:
  WebInputTest() { source.setLetterbox(Letterbox::fit(400, 400), {450, 800}); }

  // One frame: polls the source into the engine's input model.
  void frame() {
    source.poll(raw);
    input.beginFrame(raw, 450.0F / 1080.0F);
  }
  void touch(Kind kind, long id, float x, float y) { source.handle({kind, id, {x, y}, 0}); }

  WebInputSource source;
  engine::InputFrame raw;
  engine::Input input;
};

TEST_F(WebInputTest, TwoFingersAreTwoTouchesWithIdsOfTheirOwnInScreenPixels) {
  touch(Kind::TouchStart, 17, 100, 100);
  touch(Kind::TouchStart, 42, 350, 300);  // the right bar: not the game's
  touch(Kind::TouchStart, 43, 250, 300);
  frame();
  ASSERT_EQ(input.touchCount(), 2);
  EXPECT_EQ(input.touch(0).phase, TouchPhase::Began);
  EXPECT_EQ(input.touch(0).fingerId, 0);
  EXPECT_EQ(input.touch(1).fingerId, 1);
  // x from the box's left edge, y up from its bottom, both doubled.
  EXPECT_FLOAT_EQ(input.touch(0).position.x, (100 - 87) * 2.0F);
  EXPECT_FLOAT_EQ(input.touch(0).position.y, (400 - 100) * 2.0F);
  EXPECT_TRUE(input.pointerHeld());

  // A pinch: both move apart in one frame.
  touch(Kind::TouchMove, 17, 95, 100);
  touch(Kind::TouchMove, 43, 260, 300);
  touch(Kind::TouchMove, 17, 90, 100);  // only the latest position of a finger counts
  frame();
  ASSERT_EQ(input.touchCount(), 2);
  EXPECT_EQ(input.touch(0).phase, TouchPhase::Moved);
  EXPECT_FLOAT_EQ(input.touch(0).deltaPosition.x, -20);
  EXPECT_FLOAT_EQ(input.touch(1).deltaPosition.x, 20);

  touch(Kind::TouchEnd, 17, 90, 100);
  frame();
  EXPECT_EQ(input.touch(0).phase, TouchPhase::Ended);
  touch(Kind::TouchStart, 99, 150, 150);
  frame();
  ASSERT_EQ(input.touchCount(), 2) << "the ended finger is gone, a new one came";
  bool reused = false;
  for (int i = 0; i < input.touchCount(); ++i)
    reused = reused || (input.touch(i).phase == TouchPhase::Began && input.touch(i).fingerId == 0);
  EXPECT_TRUE(reused) << "the lowest free id goes to the next finger";
}

TEST_F(WebInputTest, TheQuickestTapIsHeldForOneFrame) {
  // The page may deliver a whole tap between two animation frames.
  touch(Kind::TouchStart, 5, 200, 200);
  touch(Kind::TouchEnd, 5, 200, 200);
  frame();
  EXPECT_TRUE(input.pointerWentDown());
  ASSERT_EQ(input.touchCount(), 1);
  frame();
  EXPECT_TRUE(input.pointerWentUp());
  EXPECT_EQ(input.touch(0).phase, TouchPhase::Ended);
  frame();
  EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(WebInputTest, PIsThePhotoKeyBesideTheBackKey) {
  source.handle({Kind::PhotoDown, 0, {0, 0}, 0});
  source.handle({Kind::PhotoDown, 0, {0, 0}, 0});  // a held key repeats
  source.handle({Kind::BackDown, 0, {0, 0}, 0});
  frame();
  EXPECT_TRUE(input.photoWentDown());
  EXPECT_TRUE(input.backWentDown());
  source.handle({Kind::PhotoUp, 0, {0, 0}, 0});
  source.handle({Kind::PhotoDown, 0, {0, 0}, 0});  // waits: one change a frame
  frame();
  EXPECT_FALSE(input.photoWentDown());
  frame();
  EXPECT_TRUE(input.photoWentDown());
  source.handle({Kind::Blur, 0, {0, 0}, 0});
  frame();
  source.handle({Kind::PhotoDown, 0, {0, 0}, 0});
  frame();
  EXPECT_TRUE(input.photoWentDown()) << "a blur lets go of the key";
}

TEST_F(WebInputTest, MouseIsOneFingerEscapeIsTheBackKeyAndABlurCancelsEverything) {
  source.handle({Kind::MouseDown, 0, {200, 200}, 0});
  source.handle({Kind::BackDown, 0, {0, 0}, 0});
  source.handle({Kind::BackDown, 0, {0, 0}, 0});  // a held key repeats
  frame();
  EXPECT_TRUE(input.pointerWentDown());
  EXPECT_TRUE(input.backWentDown());
  touch(Kind::TouchStart, 8, 150, 150);
  frame();
  ASSERT_EQ(input.touchCount(), 2);

  source.handle({Kind::Blur, 0, {0, 0}, 0});
  frame();
  ASSERT_EQ(input.touchCount(), 2);
  EXPECT_EQ(input.touch(0).phase, TouchPhase::Canceled);
  EXPECT_EQ(input.touch(1).phase, TouchPhase::Canceled);
  EXPECT_TRUE(input.backWentUp());
  frame();
  EXPECT_EQ(input.touchCount(), 0);
  EXPECT_FALSE(input.pointerHeld());
  // The release that comes after the blur finds nothing to release.
  source.handle({Kind::MouseUp, 0, {200, 200}, 0});
  frame();
  EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(WebInputTest, AWheelNotchSpreadsTwoFingersAboutTheCentreThenLiftsThem) {
  source.handle({Kind::Wheel, 0, {200, 200}, 1});
  frame();
  ASSERT_EQ(input.touchCount(), 2);
  const float start = input.touch(1).position.x - input.touch(0).position.x;
  EXPECT_FLOAT_EQ(input.touch(0).position.y, 400);
  EXPECT_FLOAT_EQ((input.touch(0).position.x + input.touch(1).position.x) / 2, 225);
  float spread = start;
  int frames = 1;
  while (input.touchCount() == 2 && input.touch(0).phase != TouchPhase::Ended && frames < 20) {
    frame();
    ++frames;
    if (input.touch(0).phase != TouchPhase::Ended) {
      spread = input.touch(1).position.x - input.touch(0).position.x;
    }
  }
  EXPECT_GT(spread, start) << "a notch away from the player spreads them (zoom in)";
  EXPECT_LE(frames, WebInputSource::kWheelPinchFrames + 3);
  frame();
  EXPECT_EQ(input.touchCount(), 0);
}

}  // namespace
}  // namespace platform
