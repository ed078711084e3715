#include "platform/input/Letterbox.h"

#include <gtest/gtest.h>

namespace {

using platform::Letterbox;
using platform::Viewport;

TEST(Letterbox, FitsTheLargestCentredPortraitBox) {
  struct Case {
    int windowWidth, windowHeight;
    int x, y, width, height;
  };
  const Case cases[] = {
      {540, 960, 0, 0, 540, 960},      // exactly 9:16: no bars
      {1080, 1920, 0, 0, 1080, 1920},  //
      {1000, 960, 230, 0, 540, 960},   // wide: bars left and right
      {540, 1200, 0, 120, 540, 960},   // tall: bars above and below
      {1001, 960, 230, 0, 540, 960},   // odd leftover: the left bar is the narrower
      {540, 1201, 0, 120, 540, 960},   // odd leftover: the top bar is the narrower
      {100, 100, 22, 0, 56, 100},      // 56.25 wide rounds down
      {99, 50, 35, 0, 28, 50},         // 28.125 wide rounds down
      {100, 8, 47, 0, 5, 8},           // 4.5 wide rounds half up
      {100, 400, 0, 111, 100, 178},    // 177.8 high rounds up
      {0, 960, 0, 0, 0, 0},            // no window: no box
      {540, -1, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.windowWidth << "x" << c.windowHeight);
    const Letterbox box = Letterbox::fit(c.windowWidth, c.windowHeight);
    EXPECT_EQ(box.x, c.x);
    EXPECT_EQ(box.y, c.y);
    EXPECT_EQ(box.width, c.width);
    EXPECT_EQ(box.height, c.height);
  }
}

TEST(Letterbox, MapsWindowPointsToScreenPixelsFromTheBottomLeft) {
  // 230-unit bars left and right; the screen is twice the box's size.
  const Letterbox box = Letterbox::fit(1000, 960);
  const glm::vec2 screen(1080, 1920);
  struct Case {
    glm::vec2 window;
    glm::vec2 expected;
  };
  const Case cases[] = {
      {{230, 0}, {0, 1920}},      // the box's top-left corner
      {{770, 960}, {1080, 0}},    // its bottom-right corner
      {{500, 480}, {540, 960}},   // the window's centre is the screen's
      {{257, 900}, {54, 120}},    // 27 units right, 60 up from the bottom
      {{100, 480}, {-260, 960}},  // in the left bar: left of the screen
      {{500, -48}, {540, 2016}},  // above the window: above the screen
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.window.x << "," << c.window.y);
    const glm::vec2 at = box.toScreen(c.window, screen);
    EXPECT_FLOAT_EQ(at.x, c.expected.x);
    EXPECT_FLOAT_EQ(at.y, c.expected.y);
  }
}

TEST(Letterbox, ContainsPointsInTheBoxOnly) {
  struct Case {
    Letterbox box;
    glm::vec2 point;
    bool inside;
  };
  const Letterbox wide = Letterbox::fit(1000, 960);
  const Letterbox tall = Letterbox::fit(540, 1200);
  const Case cases[] = {
      {wide, {229.5F, 480}, false}, {wide, {230, 480}, true},    {wide, {769.9F, 480}, true},
      {wide, {770, 480}, false},    {wide, {500, -1}, false},    {wide, {500, 959}, true},
      {tall, {270, 119}, false},    {tall, {270, 120}, true},    {tall, {270, 1079}, true},
      {tall, {270, 1080}, false},   {tall, {-0.5F, 500}, false}, {tall, {539, 500}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.point.x << "," << c.point.y);
    EXPECT_EQ(c.box.contains(c.point), c.inside);
  }
}

TEST(Letterbox, BecomesAGlViewportWithYFromTheBottom) {
  struct Case {
    int windowWidth, windowHeight, drawableHeight;
    Viewport expected;
  };
  const Case cases[] = {
      {1000, 960, 960, {230, 0, 540, 960}},
      // The narrower top bar (120) leaves the wider one (121) at the bottom, where GL starts.
      {540, 1201, 1201, {0, 121, 540, 960}},
      // A drawable of twice the window's pixels doubles every edge.
      {540, 1201, 2402, {0, 242, 1080, 1920}},
      {1001, 960, 1920, {460, 0, 1080, 1920}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << c.windowWidth << "x" << c.windowHeight << " in " << c.drawableHeight);
    const Viewport viewport =
        Letterbox::fit(c.windowWidth, c.windowHeight).toViewport(c.drawableHeight);
    EXPECT_EQ(viewport.x, c.expected.x);
    EXPECT_EQ(viewport.y, c.expected.y);
    EXPECT_EQ(viewport.width, c.expected.width);
    EXPECT_EQ(viewport.height, c.expected.height);
  }
}

}  // namespace
