#include "content/animation/Animations.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/MathUtil.h"

namespace content {

namespace {

using engine::AnimationClip;
using engine::AnimatorController;
using engine::Pose;

constexpr float kPi = glm::pi<float>();

// One full swing -1..1 over the loop, 0 at both ends.
float wave(float t, float length) {
  return std::sin(2 * kPi * t / length);
}
// Two swings in one loop.
float doubleWave(float t, float length) {
  return std::sin(4 * kPi * t / length);
}
// Rises from 0 to 1 and back once over the loop, smooth at both ends.
float swell(float t, float length) {
  const float s = std::sin(kPi * t / length);
  return s * s;
}
// Up and down once over the loop, like a hop: quick off the ground, quick back down.
float hop(float t, float length) {
  return std::sin(kPi * t / length);
}

// The rest pose moved in the spectator's own frame: `offset` along its own axes, turned by
// Euler degrees about them, stretched per axis.
Pose moved(const Pose& rest, glm::vec3 offset, glm::vec3 turnDegrees = {0, 0, 0},
           glm::vec3 stretch = {1, 1, 1}) {
  Pose pose;
  pose.position = rest.position + rest.rotation * offset;
  pose.rotation = rest.rotation * engine::eulerDegrees(turnDegrees);
  pose.scale = rest.scale * stretch;
  return pose;
}

using Motion = std::function<Pose(const Pose&, float)>;

AnimationClip loop(std::string name, float length, Motion motion) {
  AnimationClip clip;
  clip.name = std::move(name);
  clip.length = length;
  clip.loop = true;
  // Every motion writes the whole pose, so switching motions never leaves a part of the last
  // one behind.
  clip.channels = engine::kAnimatePosition | engine::kAnimateRotation | engine::kAnimateScale;
  clip.sample = std::move(motion);
  return clip;
}

std::shared_ptr<const AnimatorController> spectatorSet(std::string name,
                                                       std::vector<AnimationClip> states) {
  auto set = std::make_shared<AnimatorController>();
  set->name = std::move(name);
  set->states = std::move(states);
  // State 0 is the motion the set starts with; triggers "1" to "7" pick states 1 to 7.
  for (int i = 1; i <= 7; ++i)
    set->triggers.push_back({std::to_string(i), i});
  return set;
}

std::shared_ptr<const AnimatorController> buildIdle() {
  std::vector<AnimationClip> states;
  states.push_back(loop("Stand", 4.0F, [](const Pose& rest, float t) {
    const float s = swell(t, 4.0F);
    return moved(rest, {0, 0, 0}, {0, 0, 0}, {1, 1 + 0.01F * s, 1});
  }));
  states.push_back(loop("Breathe", 3.6F, [](const Pose& rest, float t) {
    const float s = swell(t, 3.6F);
    return moved(rest, {0, 0.004F * s, 0}, {0, 0, 0},
                 {1 - 0.008F * s, 1 + 0.02F * s, 1 - 0.008F * s});
  }));
  states.push_back(loop("LookAround", 4.2F, [](const Pose& rest, float t) {
    return moved(rest, {0, 0, 0}, {0, 22 * wave(t, 4.2F), 0});
  }));
  states.push_back(loop("ShiftWeight", 3.0F, [](const Pose& rest, float t) {
    const float w = wave(t, 3.0F);
    return moved(rest, {0.05F * w, 0, 0}, {0, 0, -3 * w});
  }));
  states.push_back(loop("Stretch", 3.4F, [](const Pose& rest, float t) {
    const float s = swell(t, 3.4F);
    return moved(rest, {0, 0, 0}, {5 * s, 0, 0}, {1, 1 + 0.04F * s, 1});
  }));
  states.push_back(loop("TapFoot", 0.5F, [](const Pose& rest, float t) {
    return moved(rest, {0, 0.012F * hop(t, 0.5F), 0});
  }));
  states.push_back(loop("Nod", 1.6F, [](const Pose& rest, float t) {
    return moved(rest, {0, 0, 0}, {-6 * swell(t, 1.6F), 0, 0});
  }));
  states.push_back(loop("Fidget", 5.0F, [](const Pose& rest, float t) {
    const float quick = doubleWave(t, 5.0F);
    return moved(rest, {0.025F * quick, 0, 0}, {0, 8 * wave(t, 5.0F), 2 * quick});
  }));
  return spectatorSet("Idle", std::move(states));
}

std::shared_ptr<const AnimatorController> buildCheering() {
  std::vector<AnimationClip> states;
  states.push_back(loop("Excited", 0.6F, [](const Pose& rest, float t) {
    return moved(rest, {0, 0.12F * hop(t, 0.6F), 0});
  }));
  states.push_back(loop("Jump", 0.7F, [](const Pose& rest, float t) {
    const float h = hop(t, 0.7F);
    return moved(rest, {0, 0.3F * h, 0}, {0, 0, 0}, {1 - 0.02F * h, 1 + 0.04F * h, 1 - 0.02F * h});
  }));
  states.push_back(loop("ArmsUpBounce", 0.5F, [](const Pose& rest, float t) {
    const float s = swell(t, 0.5F);
    return moved(rest, {0, 0.15F * s, 0}, {0, 0, 0}, {1 - 0.02F * s, 1 + 0.05F * s, 1});
  }));
  states.push_back(loop("Spin", 1.2F, [](const Pose& rest, float t) {
    return moved(rest, {0, 0.08F * hop(t, 1.2F), 0}, {0, 360 * t / 1.2F, 0});
  }));
  states.push_back(loop("FistPump", 0.6F, [](const Pose& rest, float t) {
    const float s = swell(t, 0.6F);
    return moved(rest, {0, 0.03F * s, 0}, {-8 * s, 0, 0});
  }));
  states.push_back(loop("SideHop", 1.0F, [](const Pose& rest, float t) {
    const float w = wave(t, 1.0F);
    return moved(rest, {0.15F * w, 0.2F * std::abs(w), 0});
  }));
  states.push_back(loop("ClapSway", 0.45F, [](const Pose& rest, float t) {
    return moved(rest, {0, 0, 0}, {0, 0, 5 * wave(t, 0.45F)}, {1 + 0.03F * swell(t, 0.45F), 1, 1});
  }));
  states.push_back(loop("LeanBack", 1.3F, [](const Pose& rest, float t) {
    const float s = swell(t, 1.3F);
    return moved(rest, {0, 0.04F * s, 0}, {10 * s, 0, 0});
  }));
  return spectatorSet("Cheering", std::move(states));
}

}  // namespace

std::shared_ptr<const AnimatorController> spectatorIdle() {
  static const std::shared_ptr<const AnimatorController> kIdle = buildIdle();
  return kIdle;
}

std::shared_ptr<const AnimatorController> spectatorCheering() {
  static const std::shared_ptr<const AnimatorController> kCheering = buildCheering();
  return kCheering;
}

std::shared_ptr<const AnimatorController> lighterFalse() {
  constexpr float kFall = 1.4F;    // seconds to go over, gathering speed
  constexpr float kSettle = 0.4F;  // a small rock back before it rests
  constexpr float kLying = 78;     // degrees from upright when it rests
  auto set = std::make_shared<AnimatorController>();
  set->name = kLighterFalseAsset;
  AnimationClip clip;
  clip.name = "TipOver";
  clip.length = kFall + kSettle;
  clip.loop = false;
  clip.channels = engine::kAnimateRotation;
  clip.sample = [](const Pose& rest, float t) {
    float angle = 0;
    if (t < kFall) {
      const float u = t / kFall;
      angle = kLying * u * u;
    } else {
      const float u = std::min((t - kFall) / kSettle, 1.0F);
      angle = kLying - 5 * std::sin(kPi * u);
    }
    Pose pose = rest;
    // Away from the square: the top goes toward the lighter's own +x.
    pose.rotation = rest.rotation * glm::angleAxis(glm::radians(-angle), glm::vec3(0, 0, 1));
    return pose;
  };
  set->states.push_back(std::move(clip));
  return set;
}

void registerAnimations(engine::Engine& engine) {
  engine.resources().addAsset<AnimatorController>(kLighterFalseAsset, lighterFalse());
}

}  // namespace content
