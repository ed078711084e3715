#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

// What stands on the horizon, painted by the sky beyond everything in the scene.
enum class Backdrop { None, Hills, Mountains, Skyline };

// The sky and the light of a scene: the renderer takes them from the active Environment with
// the highest priority.
class Environment : public Component {
 public:
  int priority = 0;
  glm::vec3 skyTop{0.25F, 0.5F, 0.9F};
  glm::vec3 skyHorizon{0.7F, 0.85F, 1.0F};
  glm::vec3 ground{0.35F, 0.3F, 0.25F};
  glm::vec3 lightDirection{-0.4F, -1.0F, -0.3F};  // the way the sun's or moon's light travels
  glm::vec3 lightColor{1, 0.95F, 0.85F};
  glm::vec3 ambient{0.35F, 0.38F, 0.45F};
  bool night = false;
  float starDensity = 0;                    // 0..1
  glm::vec3 moonDirection{0.3F, 0.6F, -1};  // where the moon stands in the sky (night)
  float moonRadius = 0;                     // its disc's radius in radians; 0: no moon
  float moonPhase = 0;                      // 0 full .. 1 a thin crescent
  float cloudCover = 0;                     // 0..1
  float aurora = 0;                         // 0..1: soft moving ribbons of light at night
  glm::vec3 auroraColor{0.25F, 1.0F, 0.6F};
  Backdrop backdrop = Backdrop::None;
  glm::vec3 backdropColor{0.3F, 0.45F, 0.3F};  // of the nearest ridge or the towers
  glm::vec3 windowGlow{0};                     // a night skyline's lit windows; 0: unlit
};

}  // namespace engine
