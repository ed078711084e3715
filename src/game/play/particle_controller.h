#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Digest.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"

namespace engine {
class SceneObject;
}

namespace game {

// A self-running firework display: one rising tracer per target point, each bursting at its
// point; four seconds after the last burst the sky is cleared and the next volley flies to new
// scattered points with the next explosion effect.
class particle_controller : public engine::Component {
 public:
  std::vector<engine::Ref<engine::SceneObject>> targets;
  engine::Ref<engine::SceneObject> startpos;
  engine::TemplateBuilder preftracer;
  std::vector<engine::TemplateBuilder> PrefOfExpl;
  float speed = 0.1F;
  std::int32_t rangeOfRandom = 0;

  static constexpr float kVolleyPause = 4;

  int currentExplosion() const { return currentexp; }
  const std::vector<glm::vec3>& targetPoints() const { return arrayOfTarget; }

 protected:
  void start() override;
  void update() override;

 private:
  void GenerTargets();

  engine::Ref<engine::SceneObject> tracer;
  float timeLerped = 0;
  float timeToLerp = 2;
  glm::vec3 startingPosition{0, 0, 0};
  std::vector<glm::vec3> arrayOfTarget;
  std::vector<engine::Ref<engine::SceneObject>> arrayOfTracers;
  std::vector<engine::Ref<engine::SceneObject>> arrayOfExplos;
  std::vector<std::uint8_t> played;
  std::int32_t amount = 0;
  float timer = 0;
  std::int32_t currentexp = 0;

 public:
  // What a replay compares besides the transform.
  void digest(engine::Digest& out) const override {
    out.add("timeLerped", timeLerped);
    out.add("timeToLerp", timeToLerp);
    out.add("timer", timer);
  }
};

}  // namespace game
