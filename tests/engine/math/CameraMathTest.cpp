/*
 * Checks the mapping between world points, screen pixels and picking rays, first with values
 * worked out by hand and then by comparing the functions with each other. Screen points hold
 * pixels counted from the bottom left, with the depth along the view direction as z. A placed
 * camera and a copy with scale in its matrix go through the same checks, as scale must change
 * nothing. The view and projection matrices are also held to the same pixels, so that drawing and
 * picking agree.
 */
#include "engine/render/CameraMath.h"

#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {
namespace {

void expectNear(glm::vec3 actual, glm::vec3 expected, float tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The near and far planes are fixed at 0.1 and 500; the checks of the depth range and of the ray
// origins count on these values.
CameraProjection cameraAt(glm::mat4 cameraToWorld, float fovDegrees, glm::vec2 viewport) {
  return CameraProjection{cameraToWorld, fovDegrees, 0.1f, 500.0f, viewport};
}

// Scale applies first, then rotation, then translation, so the scale never moves the camera's
// position.
glm::mat4 placement(glm::vec3 position, glm::quat rotation, glm::vec3 scale = {1, 1, 1}) {
  return glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation) *
         glm::scale(glm::mat4(1.0f), scale);
}

// The axis is normalized because angleAxis expects a unit vector.
glm::quat aboutAxis(float degrees, glm::vec3 axis) {
  return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

TEST(CameraMathWorldToScreen, KnownPointsMapToKnownPixels) {
  struct Case {
    const char* name;
    glm::mat4 cameraToWorld;
    float fov;
    glm::vec2 viewport;
    glm::vec3 world;
    glm::vec3 expected;
  };
  const glm::mat4 origin(1.0f);
  // Turned to look along +X from (1, 2, 3): right is +Z, up stays +Y.
  const glm::mat4 lookingEast = placement({1, 2, 3}, aboutAxis(-90, {0, 1, 0}));
  // The field of view is vertical. At 90 degrees half the view's height equals the depth, so at
  // depth 5 a point 5 to the right lands on x = 100 in a square view, while a view twice as wide
  // reaches 10. For the turned camera, x = 5 is at depth 5 - 1 = 4. A point behind the camera
  // keeps its negative depth.
  const std::vector<Case> cases = {
      {"center", origin, 90, {100, 100}, {0, 0, -5}, {50, 50, 5}},
      {"right edge", origin, 90, {100, 100}, {5, 0, -5}, {100, 50, 5}},
      {"left edge", origin, 90, {100, 100}, {-5, 0, -5}, {0, 50, 5}},
      {"top edge", origin, 90, {100, 100}, {0, 5, -5}, {50, 100, 5}},
      {"quarter down", origin, 90, {100, 100}, {0, -1, -2}, {50, 25, 2}},
      {"wide viewport right edge", origin, 90, {200, 100}, {10, 0, -5}, {200, 50, 5}},
      {"narrow fov top edge",
       origin,
       60,
       {640, 480},
       {0, std::tan(glm::radians(30.0f)) * 8, -8},
       {320, 480, 8}},
      {"turned camera center", lookingEast, 90, {100, 100}, {5, 2, 3}, {50, 50, 4}},
      {"turned camera right edge", lookingEast, 90, {100, 100}, {5, 2, 7}, {100, 50, 4}},
      {"behind the camera", origin, 90, {100, 100}, {0, 0, 3}, {50, 50, -3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CameraProjection camera = cameraAt(c.cameraToWorld, c.fov, c.viewport);
    expectNear(worldToScreenPoint(camera, c.world), c.expected, 1e-3f);
  }
}

// A camera placed the way a game scene would: moved, turned on all axes, and under a scaled
// parent, which must not change what it sees.
class CameraMathPlacedCamera : public testing::Test {
 protected:
  const glm::vec3 position_{4, 1.5f, -7};
  const glm::quat rotation_ =
      aboutAxis(35, {0, 1, 0}) * aboutAxis(-20, {1, 0, 0}) * aboutAxis(10, {0, 0, 1});
  const CameraProjection camera_ = cameraAt(placement(position_, rotation_), 70, {1280, 720});
  // Only the scale differs from the camera above, so any difference in results comes from it.
  const CameraProjection scaled_ =
      cameraAt(placement(position_, rotation_, {2, 0.5f, 3}), 70, {1280, 720});
  // The first and fourth points lie behind the camera, at depths of about -2.7 and -10.2, so
  // negative depths are covered too.
  const std::vector<glm::vec3> worldPoints_ = {
      {0, 0, 0}, {3, 2, -12}, {-6, 0.5f, -20}, {10, -3, 4}, {4, 1.5f, -9}};
  // No depth is zero: there all pixels fall together at the camera's position, and the way back to
  // a pixel is lost.
  const std::vector<glm::vec3> screenPoints_ = {
      {640, 360, 1}, {0, 0, 0.5f}, {1280, 720, 30}, {17.5f, 700, 250}, {900, 100, 0.1f}};
};

TEST_F(CameraMathPlacedCamera, WorldToScreenToWorldRoundTrips) {
  for (const CameraProjection* camera : {&camera_, &scaled_}) {
    for (const glm::vec3& world : worldPoints_) {
      const glm::vec3 screen = worldToScreenPoint(*camera, world);
      expectNear(screenToWorldPoint(*camera, screen), world, 1e-4f);
    }
    for (const glm::vec3& screen : screenPoints_) {
      const glm::vec3 world = screenToWorldPoint(*camera, screen);
      // The tolerance is looser than for world points because these values are in pixels and run
      // up to 1280.
      expectNear(worldToScreenPoint(*camera, world), screen, 2e-3f);
    }
  }
}

TEST_F(CameraMathPlacedCamera, DepthIsDistanceAlongTheViewDirection) {
  // The camera looks along its own negative Z axis, so turning that axis gives the view direction.
  const glm::vec3 forward = rotation_ * glm::vec3(0, 0, -1);
  for (const glm::vec3& world : worldPoints_) {
    const float alongView = glm::dot(world - position_, forward);
    EXPECT_NEAR(worldToScreenPoint(camera_, world).z, alongView, 1e-4f);
    EXPECT_NEAR(worldToScreenPoint(scaled_, world).z, alongView, 1e-4f);
  }
  // Off-center points at one depth share it although their straight-line distances differ.
  const glm::vec3 corner = screenToWorldPoint(camera_, {0, 0, 10});
  const glm::vec3 center = screenToWorldPoint(camera_, {640, 360, 10});
  // The middle pixel lies straight ahead, so here distance and depth are the same.
  EXPECT_NEAR(glm::distance(center, position_), 10.0f, 1e-4f);
  // At depth 10 the corner is about 7 up or down and 12.4 sideways from the center, which makes
  // the distance about 17.4.
  EXPECT_GT(glm::distance(corner, position_), 11.0f);
  EXPECT_NEAR(glm::dot(corner - position_, forward), 10.0f, 1e-4f);
}

TEST_F(CameraMathPlacedCamera, ScaleInTheCameraMatrixIsIgnored) {
  for (const glm::vec3& world : worldPoints_) {
    expectNear(worldToScreenPoint(scaled_, world), worldToScreenPoint(camera_, world), 1e-3f);
  }
  const glm::mat4 view = viewMatrix(scaled_);
  const glm::mat4 unscaled = placement(position_, rotation_);
  for (int column = 0; column < 4; ++column) {
    SCOPED_TRACE(column);
    // The view matrix of the scaled camera must undo the placement without scale, so their product
    // is the identity.
    const glm::vec4 identityColumn = (view * unscaled)[column];
    EXPECT_NEAR(glm::distance(identityColumn, glm::mat4(1.0f)[column]), 0.0f, 1e-5f);
  }
}

TEST_F(CameraMathPlacedCamera, MatricesAgreeWithScreenMapping) {
  // What the renderer draws with the two matrices must land where picking thinks it is.
  const glm::mat4 viewProjection = projectionMatrix(camera_) * viewMatrix(camera_);
  for (const glm::vec3& world : worldPoints_) {
    const glm::vec3 screen = worldToScreenPoint(camera_, world);
    if (screen.z < camera_.nearPlane) {
      continue;  // clipped: the matrices say nothing useful there
    }
    const glm::vec4 clip = viewProjection * glm::vec4(world, 1.0f);
    // Dividing by w gives coordinates from -1 to 1, which the next line maps to 0 to 1 and then to
    // pixels. Y needs no flip, since both run upward.
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    const glm::vec2 pixel = (ndc * 0.5f + 0.5f) * camera_.viewportPixels;
    EXPECT_NEAR(pixel.x, screen.x, 2e-2f);
    EXPECT_NEAR(pixel.y, screen.y, 2e-2f);
    // With this projection w is the depth along the view, the same number as the screen point's z.
    EXPECT_NEAR(clip.w, screen.z, 1e-4f);
  }
  // The near and far planes sit at the ends of the depth range.
  const glm::vec4 nearPoint =
      viewProjection * glm::vec4(screenToWorldPoint(camera_, {0, 720, 0.1f}), 1);
  // The two points use different pixels away from the center, because a plane's depth must not
  // depend on the pixel.
  const glm::vec4 farPoint =
      viewProjection * glm::vec4(screenToWorldPoint(camera_, {90, 5, 500}), 1);
  EXPECT_NEAR(nearPoint.z / nearPoint.w, -1.0f, 1e-3f);
  EXPECT_NEAR(farPoint.z / farPoint.w, 1.0f, 1e-3f);
}

TEST_F(CameraMathPlacedCamera, RayThroughPixelStartsOnNearPlaneAndPassesThePixelsPoints) {
  const glm::vec3 forward = rotation_ * glm::vec3(0, 0, -1);
  const Ray centerRay = screenPointToRay(camera_, {640, 360});
  // The ray starts on the near plane and not at the camera itself, so nothing nearer than that
  // plane can be hit.
  expectNear(centerRay.origin, position_ + forward * camera_.nearPlane, 1e-5f);
  expectNear(centerRay.direction, forward, 1e-5f);

  for (const CameraProjection* camera : {&camera_, &scaled_}) {
    for (const glm::vec3& screen : screenPoints_) {
      const Ray ray = screenPointToRay(*camera, glm::vec2(screen));
      EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
      // It is the depth of the origin that equals the near distance; away from the center its
      // straight distance from the camera is longer.
      EXPECT_NEAR(glm::dot(ray.origin - position_, forward), camera->nearPlane, 1e-5f);
      // Every depth of the pixel lies on the ray, in front of its origin.
      for (float depth : {1.0f, 40.0f}) {
        const glm::vec3 onPixel = screenToWorldPoint(*camera, {screen.x, screen.y, depth});
        const glm::vec3 offset = onPixel - ray.origin;
        // The direction has unit length, so this is the distance along the ray to the point
        // nearest onPixel, and the check below asks that the two coincide.
        const float along = glm::dot(offset, ray.direction);
        EXPECT_GT(along, 0.0f);
        expectNear(ray.origin + ray.direction * along, onPixel, 1e-3f);
      }
    }
  }
}

TEST(CameraMathRay, CornerPixelOfSquareNinetyDegreeView) {
  const CameraProjection camera = cameraAt(glm::mat4(1.0f), 90, {100, 100});
  const Ray ray = screenPointToRay(camera, {100, 100});
  // At 90 degrees the corner is as far right and up as it is ahead, which gives (1, 1, -1) before
  // normalizing. The origin is that vector times the near distance of 0.1.
  expectNear(ray.direction, glm::normalize(glm::vec3(1, 1, -1)), 1e-5f);
  expectNear(ray.origin, glm::vec3(0.1f, 0.1f, -0.1f), 1e-5f);
  // Pixel (0, 0) is the bottom left, so both x and y turn negative.
  const Ray bottomLeft = screenPointToRay(camera, {0, 0});
  expectNear(bottomLeft.direction, glm::normalize(glm::vec3(-1, -1, -1)), 1e-5f);
}

}  // namespace
}  // namespace engine
