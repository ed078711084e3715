#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Digest.h"

namespace engine {

// The part of a transform an animation writes.
struct Pose {
  glm::vec3 position{0, 0, 0};
  glm::quat rotation{1, 0, 0, 0};
  glm::vec3 scale{1, 1, 1};
};

enum AnimationChannel : std::uint8_t {
  kAnimatePosition = 1U << 0U,
  kAnimateRotation = 1U << 1U,
  kAnimateScale = 1U << 2U,
};

// A procedural animation: a function of the time in the state and of the rest pose (the local
// pose the object had when the animation set was given to it). Only the listed channels are
// written, so an animation of the rotation leaves the position free for the game to move.
struct AnimationClip {
  std::string name;
  float length = 1;
  bool loop = true;
  std::uint8_t channels = kAnimateRotation;
  std::function<Pose(const Pose& rest, float time)> sample;
  int next = -1;  // for a clip that does not loop: the state that follows it (-1: hold the end)
};

// An animation set (an asset): states, and named triggers that switch to a state from any state.
struct AnimatorController {
  std::string name;
  std::vector<AnimationClip> states;  // state 0 plays first
  struct Trigger {
    std::string name;
    int state;
  };
  std::vector<Trigger> triggers;
};

// Plays an animation set on its object. Triggers stay set until a transition consumes them.
// Giving it another set (or none) first puts back what the old set animated.
class Animator : public Component {
 public:
  void setController(std::shared_ptr<const AnimatorController> controller);
  const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }

  // Unknown names are ignored with a warning, as a set without that trigger cannot use it.
  void setTrigger(std::string_view name);
  void resetTrigger(std::string_view name);
  bool isTriggerSet(std::string_view name) const;

  int currentState() const { return state_; }
  float stateTime() const { return stateTime_; }

  // Set where no rule of the game reads the poses this plays, only the picture shows them (a
  // spectator's cheer): an engine that draws nothing then runs the states and their clock as
  // ever but leaves the transform alone.
  bool cosmetic = false;

  // Frame function only.
  void advance(float deltaSeconds);

 private:
  int triggerIndex(std::string_view name) const;
  void enterState(int state);
  void restoreRestPose();
  void apply();

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<bool> triggersSet_;
  Pose rest_;
  std::uint8_t animatedChannels_ = 0;
  int state_ = 0;
  float stateTime_ = 0;

 public:
  // What a replay compares besides the transform.
  void digest(Digest& out) const override {
    out.add("state", state_);
    out.add("stateTime", stateTime_);
  }
};

}  // namespace engine
