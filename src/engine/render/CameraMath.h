#pragma once

#include <glm/glm.hpp>

#include "engine/physics/Shapes.h"

namespace engine {

// Everything needed to map between the world and the game's viewport for one perspective camera.
// The camera looks along its local -Z with +Y up. Screen points are in pixels from the
// bottom-left corner of the viewport, with z the depth: the distance in front of the camera
// measured along its viewing direction (not the straight-line distance to the camera).
struct CameraProjection {
  // The camera object's world matrix. Any scale in it (from the object or its parents) is ignored:
  // only the position and the rotation place the camera. The view direction is taken from the
  // matrix's Z axis and the up from its Y axis, so a mirroring scale cannot flip the image.
  glm::mat4 cameraToWorld{1.0f};
  float verticalFovDegrees = 60.0f;
  float nearPlane = 0.1f;
  float farPlane = 1000.0f;
  glm::vec2 viewportPixels{1, 1};
};

// World to camera space (OpenGL convention: the camera at the origin looking down -Z).
glm::mat4 viewMatrix(const CameraProjection& camera);
// Camera space to clip space; normalised device coordinates run from -1 to 1 on all three axes.
glm::mat4 projectionMatrix(const CameraProjection& camera);

// (x pixels, y pixels, depth). A point behind the camera gets a negative depth and a screen
// position mirrored through the viewport's center; a point in the camera's own plane (depth 0)
// has no screen position and gets non-finite x and y.
glm::vec3 worldToScreenPoint(const CameraProjection& camera, glm::vec3 world);
// The world point seen at pixel (x, y) at depth z in front of the camera; the inverse of
// worldToScreenPoint for any depth other than 0.
glm::vec3 screenToWorldPoint(const CameraProjection& camera, glm::vec3 screen);
// The ray through a pixel, for picking. It starts on the near plane, so whatever the near plane
// clips away (and so is not drawn) cannot be picked either; the direction is unit length.
Ray screenPointToRay(const CameraProjection& camera, glm::vec2 pixel);

}  // namespace engine
