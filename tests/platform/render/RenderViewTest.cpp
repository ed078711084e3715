/*
 * Compares platform::RenderView with the engine's own camera maths and with geometry worked out by
 * hand. The first test builds a real scene with a camera under a scaled rig and asks both sides
 * for the same pixels, directions and sizes. The second fills in a CameraProjection directly, so
 * that the slopes of the view's edges are known, and tries balls around them. The last checks
 * outlinePixels(), which needs only a spread and a viewport.
 */
#include "platform/render/RenderView.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/EngineFixture.h"
#include "engine/core/MathUtil.h"
#include "engine/render/Camera.h"

namespace {

// Compares axis by axis with a tolerance from the caller, because the values differ in scale:
// world positions, pixels and unit directions all pass through here.
void expectNear(glm::vec3 actual, glm::vec3 expected, float tolerance, const std::string& what) {
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_NEAR(actual[axis], expected[axis], tolerance) << what << " axis " << axis;
  }
}

// The GPU must draw every point at the pixel where picking and the game's screen maths find it,
// including under the game's scaled camera rig, whose scale must not reach the view.
TEST(RenderViewTest, TheGpuDrawsPointsWherePickingFindsThem) {
  struct Case {
    const char* name;
    float rigScale;
    glm::vec3 rigTurn;  // degrees
    // Given in the rig's space: 0.8 along z under a rig scaled by 15 is 12 units in the world.
    glm::vec3 cameraAt;
    glm::vec3 cameraTurn;
    float fieldOfView;
    platform::Viewport viewport;
  };
  const Case cases[] = {
      {"game rig", 15, {0, 0, 0}, {0, 0.1F, 0.8F}, {0, 0, 0}, 70, {0, 0, 540, 960}},
      {"turned rig, tilted camera",
       45,
       {0, 35, 0},
       {0, 0.3F, 0.8F},
       {-12, 0, 0},
       70,
       {90, 0, 1080, 1920}},
      {"plain camera, landscape view",
       1,
       {0, 0, 0},
       {2, 3, 9},
       {-10, 20, 5},
       40,
       {0, 40, 1280, 720}},
  };
  const glm::vec3 points[] = {{0, -0.4F, 0}, {1.45F, 0, 0.35F}, {-6, 2, -5}, {30, 12, -150}};
  for (const Case& c : cases) {
    enginetest::EngineHarness harness;
    engine::Engine& engine = harness.engine();
    // The screen gets the viewport's size but not its offset, so the expected pixels count from
    // the viewport's own corner, also in the cases that start at 90 or 40.
    engine.screen().width = c.viewport.width;
    engine.screen().height = c.viewport.height;
    engine::SceneObject& rig = engine.createObject("rig");
    rig.transform().setLocalScale(glm::vec3(c.rigScale));
    rig.transform().setLocalRotation(engine::eulerDegrees(c.rigTurn));
    engine::SceneObject& holder = engine.createObject("camera", &rig.transform());
    holder.transform().setLocalPosition(c.cameraAt);
    holder.transform().setLocalRotation(engine::eulerDegrees(c.cameraTurn));
    auto& camera = holder.addComponent<engine::Camera>();
    camera.fieldOfView = c.fieldOfView;

    const platform::RenderView view = platform::RenderView::of(camera, c.viewport);
    expectNear(view.position, holder.transform().position(), 1e-3F, c.name);
    for (const glm::vec3& point : points) {
      const glm::vec3 expected = camera.worldToScreenPoint(point);
      // A point at or before the near plane is not drawn, so its pixel is not compared.
      if (expected.z <= camera.nearPlane) continue;
      // The third axis is compared as well, so toPixel() must return the same depth as the camera
      // does.
      expectNear(view.toPixel(point), expected, 0.02F, c.name);
    }
    // Two opposite corners and one point off the centre, where a swapped or mirrored axis would
    // show.
    for (const glm::vec2 pixel : {glm::vec2(0, 0), glm::vec2(c.viewport.width, c.viewport.height),
                                  glm::vec2(0.3F * c.viewport.width, 0.8F * c.viewport.height)}) {
      expectNear(view.directionThrough(pixel), camera.screenPointToRay(pixel).direction, 1e-4F,
                 c.name);
    }
    // One pixel further along the screen is worldPerPixel further at that depth.
    const float depth = 10;
    const glm::vec3 a = camera.screenToWorldPoint({100, 100, depth});
    const glm::vec3 b = camera.screenToWorldPoint({100, 101, depth});
    EXPECT_NEAR(view.worldPerPixel(depth), glm::length(b - a), 1e-4) << c.name;
  }
}

// Balls are kept exactly when some of them is inside the view (away from the view's corners,
// where the test may keep a few that are not).
TEST(RenderViewTest, BallsOutOfSightAreToldApartFromVisibleOnes) {
  engine::CameraProjection camera;
  camera.cameraToWorld = glm::mat4(1);  // at the origin looking down -z
  camera.verticalFovDegrees = 60;
  camera.nearPlane = 0.5F;
  camera.farPlane = 100;
  const platform::RenderView view = platform::RenderView::of(camera, {0, 0, 500, 1000});
  // About 0.577, so at depth 10 the top edge is at y = 5.77 and the right edge at x = 2.89.
  const float up = std::tan(glm::radians(30.0F));  // the top edge's slope
  const float side = up * 0.5F;                    // the right edge's, at half the height
  struct Case {
    const char* name;
    glm::vec3 center;
    float radius;
    bool shows;
  };
  // What counts is the distance square to the slanted edge, which is shorter than the offset
  // written here. A ball 1.5 above the top edge is 1.5 x cos 30 = 1.3 away and hidden at radius 1;
  // at 0.5 above it is 0.43 away and shows. Near and far work along z: from 0.4 a radius of 1
  // reaches -0.6, past the near plane at -0.5.
  const Case cases[] = {
      {"straight ahead", {0, 0, -10}, 0.1F, true},
      {"behind", {0, 0, 10}, 1, false},
      {"behind but reaching past the near plane", {0, 0, 0.4F}, 1, true},
      {"beyond the far plane", {0, 0, -102}, 1, false},
      {"reaching back over the far plane", {0, 0, -100.5F}, 1, true},
      {"just inside the top edge", {0, up * 10 - 0.05F, -10}, 0.01F, true},
      {"above the view", {0, up * 10 + 1.5F, -10}, 1, false},
      {"above, overlapping the top edge", {0, up * 10 + 0.5F, -10}, 1, true},
      {"right of the view", {side * 10 + 1.2F, 0, -10}, 1, false},
      {"right, overlapping the right edge", {side * 10 + 0.8F, 0, -10}, 1, true},
      {"left of the view", {-side * 20 - 2.5F, 0, -20}, 2, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(view.mayShow(c.center, c.radius), c.shows) << c.name;
}

TEST(RenderViewTest, OutlineWidthIsSpreadInPixelsAtTenEightyWide) {
  struct Case {
    float spread;
    int width;
    float pixels;
  };
  // The width scales the spread: 3 x 2160 / 1080 = 6 pixels. A negative spread gives 0, not a
  // negative width.
  const Case cases[] = {{2, 1080, 2}, {2, 540, 1}, {3, 2160, 6}, {0, 540, 0}, {-1, 1080, 0}};
  for (const Case& c : cases) {
    // Multiplying before dividing keeps the whole-number height right: 540 x 16 / 9 = 960.
    EXPECT_FLOAT_EQ(platform::outlinePixels(c.spread, {0, 0, c.width, c.width * 16 / 9}), c.pixels)
        << c.spread << " at " << c.width;
  }
}

}  // namespace
