#include "content/animation/SpectatorLimbs.h"

#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "content/animation/Animations.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Animator.h"

namespace content {

namespace {

constexpr float kTwoPi = glm::two_pi<float>();

// A limb turns only forward and back (x) and out to the side (z), as engine::eulerDegrees({x, 0,
// z}) would: the crowd's limbs turn every frame, so each half-angle's sine is taken once.
glm::quat aboutX(float degrees) {
  const float half = glm::radians(degrees) * 0.5F;
  return {std::cos(half), std::sin(half), 0, 0};
}
glm::quat aboutZ(float degrees) {
  const float half = glm::radians(degrees) * 0.5F;
  return {std::cos(half), 0, 0, std::sin(half)};
}
// The same turn the other way.
glm::quat reversed(glm::quat turn) {
  return glm::conjugate(turn);
}

void turn(engine::SceneObject* limb, glm::quat rotation) {
  if (limb != nullptr) limb->transform().setLocalRotation(rotation);
}

}  // namespace

void SpectatorLimbs::update() {
  if (animator_ == nullptr) animator_ = object().getComponent<engine::Animator>();
  // The set lives as long as the process: its address is enough to recognise it.
  static const engine::AnimatorController* const kCheering = spectatorCheering().get();
  time_ += static_cast<float>(engine().time().deltaTime());
  if (!engine().drawn()) return;  // only the picture shows the limbs
  const float t = time_ + phase;
  const bool cheering = animator_ != nullptr && animator_->controller().get() == kCheering;
  if (!cheering) {
    // Hanging, a slow sway as of someone waiting.
    static const glm::quat kArmOut = aboutZ(8);
    const glm::quat sway = aboutX(6 * std::sin(kTwoPi * t / 3.1F));
    turn(leftArm.get(), sway * kArmOut);
    turn(rightArm.get(), reversed(sway) * reversed(kArmOut));
    turn(leftLeg.get(), glm::quat(1, 0, 0, 0));
    turn(rightLeg.get(), glm::quat(1, 0, 0, 0));
    return;
  }
  // Both arms high over the head, waving side to side, out of step with each other.
  turn(leftArm.get(), aboutZ(150 + 25 * std::sin(kTwoPi * t / 0.55F)));
  turn(rightArm.get(), aboutZ(-150 + 25 * std::sin(kTwoPi * t / 0.55F + 1.3F)));
  // The legs bend up while the body is off the ground: far in the jump, a little in the rest.
  constexpr int kJump = 1;
  constexpr float kJumpLength = 0.7F;
  static const glm::quat kLegOut = aboutZ(4);
  const float jumping =
      std::sin(glm::pi<float>() * std::fmod(animator_->stateTime(), kJumpLength) / kJumpLength);
  const float tuck = animator_->currentState() == kJump
                         ? 45 * jumping
                         : 10 * std::abs(std::sin(kTwoPi * t / 1.2F));
  const glm::quat bend = aboutX(-tuck);
  turn(leftLeg.get(), bend * kLegOut);
  turn(rightLeg.get(), bend * reversed(kLegOut));
}

}  // namespace content
