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

// A limb turns only forward and back (x) and out to the side (z): the pitch and roll of
// engine::eulerDegrees({x, 0, z}), without the yaw's sines and cosines of nothing, for every
// limb of the crowd every frame.
void turn(engine::SceneObject* limb, float pitchDegrees, float rollDegrees) {
  if (limb == nullptr) return;
  const float pitch = glm::radians(pitchDegrees) * 0.5F;
  const float roll = glm::radians(rollDegrees) * 0.5F;
  const glm::quat aboutX(std::cos(pitch), std::sin(pitch), 0, 0);
  const glm::quat aboutZ(std::cos(roll), 0, 0, std::sin(roll));
  limb->transform().setLocalRotation(aboutX * aboutZ);
}

}  // namespace

void SpectatorLimbs::update() {
  if (animator_ == nullptr) animator_ = object().getComponent<engine::Animator>();
  // The set lives as long as the process: its address is enough to recognise it.
  static const engine::AnimatorController* const kCheering = spectatorCheering().get();
  time_ += static_cast<float>(engine().time().deltaTime());
  const float t = time_ + phase;
  const bool cheering = animator_ != nullptr && animator_->controller().get() == kCheering;
  if (!cheering) {
    // Hanging, a slow sway as of someone waiting.
    const float sway = 6 * std::sin(kTwoPi * t / 3.1F);
    turn(leftArm.get(), sway, 8);
    turn(rightArm.get(), -sway, -8);
    turn(leftLeg.get(), 0, 0);
    turn(rightLeg.get(), 0, 0);
    return;
  }
  // Both arms high over the head, waving side to side, out of step with each other.
  const float wave = std::sin(kTwoPi * t / 0.55F);
  turn(leftArm.get(), 0, 150 + 25 * wave);
  turn(rightArm.get(), 0, -150 + 25 * std::sin(kTwoPi * t / 0.55F + 1.3F));
  // The legs bend up while the body is off the ground: far in the jump, a little in the rest.
  constexpr int kJump = 1;
  constexpr float kJumpLength = 0.7F;
  const float jumping =
      std::sin(glm::pi<float>() * std::fmod(animator_->stateTime(), kJumpLength) / kJumpLength);
  const float tuck = animator_->currentState() == kJump
                         ? 45 * jumping
                         : 10 * std::abs(std::sin(kTwoPi * t / 1.2F));
  turn(leftLeg.get(), -tuck, 4);
  turn(rightLeg.get(), -tuck, -4);
}

}  // namespace content
