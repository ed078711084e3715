/*
 * Builds the matrices, axes and field-of-view slopes of one view, then answers questions about
 * points, pixels and balls from them. A scene camera first has its offset applied, then goes
 * through the same construction as a bare projection. The queries only read those stored values,
 * so the fields must stay consistent with each other.
 */
#include "platform/render/RenderView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Screen.h"
#include "engine/render/Camera.h"

namespace platform {

RenderView RenderView::of(engine::CameraProjection camera, const Viewport& viewport) {
  // At least one pixel each way, so the aspect ratio below never divides by zero.
  camera.viewportPixels = glm::vec2(std::max(viewport.width, 1), std::max(viewport.height, 1));
  RenderView view;
  view.view = engine::viewMatrix(camera);
  view.projection = engine::projectionMatrix(camera);
  view.viewProjection = view.projection * view.view;
  // The rows of the view's rotation are the camera's axes in the world.
  const glm::mat3 toWorld = glm::transpose(glm::mat3(view.view));
  view.right = toWorld[0];
  view.up = toWorld[1];
  view.forward = -toWorld[2];
  // The view's last column is the eye's position rotated and negated; rotating back and negating
  // again recovers it.
  view.position = -(toWorld * glm::vec3(view.view[3]));
  const float tanHalf = std::tan(glm::radians(camera.verticalFovDegrees) * 0.5F);
  view.viewportPixels = camera.viewportPixels;
  view.tanHalfFov = {tanHalf * camera.viewportPixels.x / camera.viewportPixels.y, tanHalf};
  view.nearPlane = camera.nearPlane;
  view.farPlane = camera.farPlane;
  return view;
}

RenderView RenderView::of(const engine::Camera& camera, const Viewport& viewport) {
  engine::CameraProjection placed = camera.projection();
  // The axes carry the rig's scale; the offset is in world units along their directions.
  glm::mat4& toWorld = placed.cameraToWorld;
  const glm::vec3 offset = glm::normalize(glm::vec3(toWorld[0])) * camera.viewOffset.x +
                           glm::normalize(glm::vec3(toWorld[1])) * camera.viewOffset.y +
                           glm::normalize(glm::vec3(toWorld[2])) * camera.viewOffset.z;
  toWorld[3] += glm::vec4(offset, 0);
  return of(placed, viewport);
}

glm::vec3 RenderView::toPixel(glm::vec3 world) const {
  const glm::vec4 clip = viewProjection * glm::vec4(world, 1);
  const glm::vec2 ndc = glm::vec2(clip) / clip.w;
  return {(ndc + 1.0F) * 0.5F * viewportPixels, clip.w};
}

glm::vec3 RenderView::directionThrough(glm::vec2 pixel) const {
  const glm::vec2 ndc = pixel / viewportPixels * 2.0F - 1.0F;
  return glm::normalize(forward + right * (ndc.x * tanHalfFov.x) + up * (ndc.y * tanHalfFov.y));
}

// With a vertical half-angle tangent of 1, a 1000-pixel-high view at depth 10 spans 20 units, so
// 0.02 a pixel.
float RenderView::worldPerPixel(float depth) const {
  return 2 * tanHalfFov.y * depth / viewportPixels.y;
}

bool RenderView::mayShow(glm::vec3 center, float radius) const {
  const glm::vec3 at(view * glm::vec4(center, 1));
  const float depth = -at.z;
  if (depth + radius < nearPlane || depth - radius > farPlane) return false;
  // Each side plane leans out by its half angle: a ball wholly beyond one is out of sight.
  for (int axis = 0; axis < 2; ++axis) {
    const float slope = tanHalfFov[axis];
    // The square root turns the radius into its reach along the axis: at slope 1, depth 10 and
    // radius 1, the limit is about 11.41, not 11.
    if (std::abs(at[axis]) > depth * slope + radius * std::sqrt(1 + slope * slope)) return false;
  }
  return true;
}

// Scales with the viewport's width alone; a negative spread counts as none.
float outlinePixels(float spread, const Viewport& viewport) {
  return std::max(spread, 0.0F) * static_cast<float>(viewport.width) / engine::Screen::kCanvasWidth;
}

}  // namespace platform
