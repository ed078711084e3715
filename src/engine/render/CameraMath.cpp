#include "engine/render/CameraMath.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

namespace {

// The camera's placement without scale: a right-handed orthonormal frame and a position.
struct CameraFrame {
  glm::mat3 rotation;  // columns: right, up, back (world directions of local +X, +Y, +Z)
  glm::vec3 position;
};

CameraFrame frameOf(const glm::mat4& cameraToWorld) {
  // The view direction is kept exactly; up is straightened against it (a non-uniform parent scale
  // can shear the axes) and right completes a right-handed frame.
  const glm::vec3 back = glm::normalize(glm::vec3(cameraToWorld[2]));
  const glm::vec3 rawUp = glm::vec3(cameraToWorld[1]);
  const glm::vec3 up = glm::normalize(rawUp - glm::dot(rawUp, back) * back);
  const glm::vec3 right = glm::cross(up, back);
  return CameraFrame{glm::mat3(right, up, back), glm::vec3(cameraToWorld[3])};
}

float aspectOf(const CameraProjection& camera) {
  const glm::vec2 size = camera.viewportPixels;
  return size.y > 0.0f ? size.x / size.y : 1.0f;
}

// Half the view's height and width at depth 1.
glm::vec2 halfExtentAtUnitDepth(const CameraProjection& camera) {
  const float halfHeight = std::tan(glm::radians(camera.verticalFovDegrees) * 0.5f);
  return {halfHeight * aspectOf(camera), halfHeight};
}

// Pixels to the camera-space direction whose depth component is 1 (z = -1).
glm::vec3 cameraDirectionAtUnitDepth(const CameraProjection& camera, glm::vec2 pixel) {
  const glm::vec2 ndc = pixel / camera.viewportPixels * 2.0f - 1.0f;
  const glm::vec2 xy = ndc * halfExtentAtUnitDepth(camera);
  return {xy.x, xy.y, -1.0f};
}

}  // namespace

glm::mat4 viewMatrix(const CameraProjection& camera) {
  const CameraFrame frame = frameOf(camera.cameraToWorld);
  const glm::mat3 worldToCamera = glm::transpose(frame.rotation);
  glm::mat4 view(worldToCamera);
  view[3] = glm::vec4(-(worldToCamera * frame.position), 1.0f);
  return view;
}

glm::mat4 projectionMatrix(const CameraProjection& camera) {
  return glm::perspective(glm::radians(camera.verticalFovDegrees), aspectOf(camera),
                          camera.nearPlane, camera.farPlane);
}

glm::vec3 worldToScreenPoint(const CameraProjection& camera, glm::vec3 world) {
  const CameraFrame frame = frameOf(camera.cameraToWorld);
  const glm::vec3 local = glm::transpose(frame.rotation) * (world - frame.position);
  const float depth = -local.z;
  const glm::vec2 ndc = glm::vec2(local.x, local.y) / (depth * halfExtentAtUnitDepth(camera));
  const glm::vec2 pixel = (ndc + 1.0f) * 0.5f * camera.viewportPixels;
  return {pixel, depth};
}

glm::vec3 screenToWorldPoint(const CameraProjection& camera, glm::vec3 screen) {
  const CameraFrame frame = frameOf(camera.cameraToWorld);
  const glm::vec3 local = cameraDirectionAtUnitDepth(camera, glm::vec2(screen)) * screen.z;
  return frame.position + frame.rotation * local;
}

Ray screenPointToRay(const CameraProjection& camera, glm::vec2 pixel) {
  const CameraFrame frame = frameOf(camera.cameraToWorld);
  const glm::vec3 local = cameraDirectionAtUnitDepth(camera, pixel);
  return Ray{frame.position + frame.rotation * (local * camera.nearPlane),
             glm::normalize(frame.rotation * local)};
}

}  // namespace engine
