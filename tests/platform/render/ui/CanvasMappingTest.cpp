/*
 * Checks the conversions between canvas units, viewport pixels, clip space and drawable pixels.
 * The canvas is 1080 by 1920 units with its origin in the centre, scaled evenly to fit the
 * viewport with bars where the shapes differ. Points are measured from the viewport's own corner,
 * while scissor boxes also include the viewport's offset in the drawable.
 */
#include "platform/render/ui/CanvasMapping.h"

#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"

namespace {

using platform::CanvasMapping;
using platform::Viewport;

void expectNear(glm::vec2 actual, glm::vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3) << "x";
  EXPECT_NEAR(actual.y, expected.y, 1e-3) << "y";
}

void expectBox(const Viewport& actual, const Viewport& expected) {
  EXPECT_EQ(actual.x, expected.x);
  EXPECT_EQ(actual.y, expected.y);
  EXPECT_EQ(actual.width, expected.width);
  EXPECT_EQ(actual.height, expected.height);
}

TEST(CanvasMappingTest, TheCanvasFitsTheViewportCentred) {
  struct Case {
    const char* name;
    Viewport viewport;
    float pixelsPerUnit;
    glm::vec2 topRight;    // where canvas (540, 960) lands, in viewport pixels
    glm::vec2 bottomLeft;  // and canvas (-540, -960)
  };
  // The scale is the smaller of width / 1080 and height / 1920, and what is left over is split
  // evenly. For 1440 by 1920 that is min(1.33, 1) = 1, with bars of (1440 - 1080) / 2 = 180
  // pixels; for 540 by 1200 it is 0.5, with bars of (1200 - 960) / 2 = 120.
  const Case cases[] = {
      {"native", {0, 0, 1080, 1920}, 1, {1080, 1920}, {0, 0}},
      {"half, offset in the drawable", {30, 12, 540, 960}, 0.5F, {540, 960}, {0, 0}},
      {"too wide: bars left and right", {0, 0, 1440, 1920}, 1, {1260, 1920}, {180, 0}},
      {"too tall: bars top and bottom", {0, 0, 540, 1200}, 0.5F, {540, 1080}, {0, 120}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CanvasMapping mapping(c.viewport);
    EXPECT_FLOAT_EQ(mapping.pixelsPerUnit(), c.pixelsPerUnit);
    expectNear(mapping.toViewport({540, 960}), c.topRight);
    expectNear(mapping.toViewport({-540, -960}), c.bottomLeft);
    expectNear(mapping.toViewport({0, 0}), (c.topRight + c.bottomLeft) * 0.5F);
    // Clip space spans the whole viewport, bars included, so its corners don't follow the canvas
    // corners.
    expectNear(mapping.toClip({0, 0}), {-1, -1});
    expectNear(mapping.toClip(
                   {static_cast<float>(c.viewport.width), static_cast<float>(c.viewport.height)}),
               {1, 1});

    // Drawn where the pointer hits: the engine reads the same pixel back as the same point.
    engine::Screen screen;
    screen.width = c.viewport.width;
    screen.height = c.viewport.height;
    for (glm::vec2 point : {glm::vec2(-300, 700), glm::vec2(120, -45)}) {
      expectNear(engine::Canvas::screenToCanvas(screen, mapping.toViewport(point)), point);
    }
  }
}

TEST(CanvasMappingTest, AScissorTakesThePixelsWhoseCentresAreInsideAndStaysInTheViewport) {
  const CanvasMapping mapping({30, 12, 540, 960});
  struct Case {
    const char* name;
    glm::vec2 min;
    glm::vec2 max;
    Viewport box;  // drawable pixels
  };
  // In "centres decide", column 10 has its centre at 10.5, past 10.2, and column 20 at 20.5,
  // before 20.7, so 11 columns count. Row 20 (20.5) is short of 20.6 and row 30 (30.5) is past
  // 30.4, which leaves rows 21 to 29. Adding the offset (30, 12) gives {40, 33, 11, 9}.
  const Case cases[] = {
      {"whole pixels", {10, 20}, {110, 220}, {40, 32, 100, 200}},
      {"centres decide", {10.2F, 20.6F}, {20.7F, 30.4F}, {40, 33, 11, 9}},
      {"cut at the viewport", {-50, 900}, {100, 1000}, {30, 912, 100, 60}},
      {"outside", {600, 10}, {700, 20}, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Viewport box = mapping.scissor(c.min, c.max);
    // An empty box only has to have no width; its position and height are left open.
    if (c.box.width == 0) {
      EXPECT_EQ(box.width, 0);
    } else {
      expectBox(box, c.box);
    }
  }
}

TEST(CanvasMappingTest, IntersectionIsWhatBothCover) {
  struct Case {
    Viewport a;
    Viewport b;
    Viewport both;
  };
  // In the last case the boxes are apart: the left edge is the larger one, 20, and the width 10 -
  // 20 is held at 0 instead of going negative.
  const Case cases[] = {
      {{0, 0, 100, 100}, {50, 20, 100, 30}, {50, 20, 50, 30}},
      {{10, 10, 20, 20}, {0, 0, 100, 100}, {10, 10, 20, 20}},
      {{0, 0, 10, 10}, {20, 0, 10, 10}, {20, 0, 0, 10}},
  };
  for (const Case& c : cases) {
    const Viewport both = CanvasMapping::intersect(c.a, c.b);
    expectBox(both, c.both);
    expectBox(CanvasMapping::intersect(c.b, c.a), both);
  }
}

}  // namespace
