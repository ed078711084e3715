#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Digest.h"

namespace game {

// A coin flying across the UI from a reward's earnings label to the coin counter. It moves each
// physics step and, on the first step that finds it at rest, adds IncreaseVal to the balance
// and removes its own object. Positions are world positions, which on the UI are canvas units.
class CoinMover : public engine::Component {
 public:
  // Flight speed in canvas units per second of physics time.
  static constexpr float kFlightSpeed = 2500;

  glm::vec3 TargetPos{0, 0, 0};  // only x and y are used; set by the launcher

 private:
  float Speed = 0;  // distance of the last step over its length
  glm::vec3 PreviousFramePosition{0, 0, 0};

 public:
  std::int32_t IncreaseVal = 0;  // coins added on arrival; set by the launcher

  // Read by tests.
  float speed() const { return Speed; }
  glm::vec3 previousFramePosition() const { return PreviousFramePosition; }

 protected:
  void fixedUpdate() override;

 private:
  void CheckSpeed();
  // The object (or one above it) is already on its way out: a credited coin keeps getting
  // physics steps until the end of its frame, and must not pay twice.
  bool leaving() const;

 public:
  // What a replay compares besides the transform.
  void digest(engine::Digest& out) const override { out.add("Speed", Speed); }
};

}  // namespace game
