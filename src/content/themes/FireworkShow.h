#pragma once

#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Resources.h"

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace game {
class particle_controller;
}

namespace content {

// The looks a shell can burst into. Each reads differently in the sky: a round ball of stars, a
// ball that leaves streaks, a drooping golden rain, a shell within a shell, a ball that
// crackles into glitter, and a few heavy fronds that fall like palm leaves.
enum class BurstKind { Peony, Chrysanthemum, Willow, DoubleShell, Crackle, Palm };

struct BurstStyle {
  BurstKind kind = BurstKind::Peony;
  glm::vec4 color{1, 1, 1, 1};
  glm::vec4 accent{1, 1, 1, 1};  // streak head, inner shell or glitter, by kind
};

// One theme's self-running display, in the theme's own space (its root sits at the origin).
struct FireworkShow {
  std::vector<glm::vec3> targets;  // where the tracers head, high over the square
  glm::vec3 launchPoint{0, 0, -60};
  glm::vec4 tracerColor{1, 0.9F, 0.6F, 1};
  std::vector<BurstStyle> bursts;  // used one per volley, in turn
  int rangeOfRandom = 4;           // scatter of each point, whole units per axis
  float climbSeconds = 3;          // how long a volley takes from the ground to its points
};

// A rising spark that leaves a fading trail behind it; it emits until stopped.
engine::TemplateBuilder tracerTemplate(glm::vec4 color);
// A burst that goes off by itself when created and has faded out within a few seconds.
engine::TemplateBuilder burstTemplate(const BurstStyle& style);

// Throws engine::ConfigurationFault, naming `owner` and the fault, for a show that could not
// run: no points, no bursts, a point that could scatter down to the launch height (its tracer
// would burst on the ground), or a climb that never ends.
void checkFireworkShow(const FireworkShow& show, std::string_view owner);

// Places the launch point, the target points and the controller under `parent`.
game::particle_controller& buildFireworkShow(engine::Engine& engine, engine::SceneObject& parent,
                                             const FireworkShow& show, std::string_view owner);

}  // namespace content
