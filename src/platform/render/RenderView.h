#pragma once

#include <glm/glm.hpp>

#include "engine/render/CameraMath.h"
#include "platform/render/Viewport.h"

namespace engine {
class Camera;
}

namespace platform {

// One camera's view of one frame as the GPU draws it: the same placement and projection the
// engine picks with (CameraMath), for the viewport being drawn, and the camera's frame for
// passes that work per pixel (the sky, billboards, outline widths).
struct RenderView {
  glm::mat4 view{1};
  glm::mat4 projection{1};
  glm::mat4 viewProjection{1};
  glm::vec3 position{0};
  glm::vec3 right{1, 0, 0};
  glm::vec3 up{0, 1, 0};
  glm::vec3 forward{0, 0, -1};
  glm::vec2 tanHalfFov{1, 1};  // horizontal, vertical
  glm::vec2 viewportPixels{1, 1};
  float nearPlane = 0.1F;
  float farPlane = 1000;

  static RenderView of(engine::CameraProjection camera, const Viewport& viewport);
  static RenderView of(const engine::Camera& camera, const Viewport& viewport);

  // Pixels from the viewport's bottom-left and the depth along the view, through the matrices
  // the GPU gets.
  glm::vec3 toPixel(glm::vec3 world) const;
  // The unit direction seen at a pixel, as the sky pass reconstructs it per fragment.
  glm::vec3 directionThrough(glm::vec2 pixel) const;
  // World units one pixel covers at `depth` in front of the camera.
  float worldPerPixel(float depth) const;
  // Whether any of a ball may show in the view. Conservative: beside a corner of the view a ball
  // can pass that is just out of sight, never the other way round.
  bool mayShow(glm::vec3 center, float radius) const;
};

// The outline's width in viewport pixels for a spread given in pixels at 1080 wide.
float outlinePixels(float spread, const Viewport& viewport);

}  // namespace platform
