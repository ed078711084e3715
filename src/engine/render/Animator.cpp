/*
 * Plays a set of pose functions on the object's transform, one state at a time. Installing a set
 * undoes the old one's channels, captures the rest pose and enters state 0. After that, each
 * advance consumes at most one trigger, moves the clock, follows a finished clip to its successor
 * and writes the sampled pose. Every sample starts from the stored rest pose, not the current
 * transform, so poses do not accumulate from frame to frame.
 */
#include "engine/render/Animator.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace engine {

void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
  // Must run before controller_ and animatedChannels_ change, since it reads both. It also has to
  // precede the capture of rest_ below, or the new set would take a half-played pose as its rest.
  restoreRestPose();
  controller_ = std::move(controller);
  triggersSet_.assign(controller_ ? controller_->triggers.size() : 0, false);
  animatedChannels_ = 0;
  if (!controller_) return;
  // The union over all states, because any of them may have played by the time the rest pose is
  // put back.
  for (const AnimationClip& clip : controller_->states)
    animatedChannels_ |= clip.channels;
  const Transform& own = transform();
  rest_ = {own.localPosition(), own.localRotation(), own.localScale()};
  enterState(0);
  apply();
}

int Animator::triggerIndex(std::string_view name) const {
  if (!controller_) return -1;
  const auto& triggers = controller_->triggers;
  const auto found =
      std::find_if(triggers.begin(), triggers.end(),
                   [&](const AnimatorController::Trigger& t) { return t.name == name; });
  return found == triggers.end() ? -1 : static_cast<int>(found - triggers.begin());
}

void Animator::setTrigger(std::string_view name) {
  if (!controller_) return;
  const int index = triggerIndex(name);
  if (index < 0) {
    engine().log().warning("animation set \"" + controller_->name + "\" has no trigger \"" +
                           std::string(name) + "\"");
    return;
  }
  triggersSet_[static_cast<std::size_t>(index)] = true;
}

void Animator::resetTrigger(std::string_view name) {
  const int index = triggerIndex(name);
  if (index >= 0) triggersSet_[static_cast<std::size_t>(index)] = false;
}

bool Animator::isTriggerSet(std::string_view name) const {
  const int index = triggerIndex(name);
  return index >= 0 && triggersSet_[static_cast<std::size_t>(index)];
}

void Animator::enterState(int state) {
  const int count = controller_ ? static_cast<int>(controller_->states.size()) : 0;
  // Out-of-range states are clamped: with 3 states, 7 becomes 2 and -1 becomes 0.
  state_ = std::clamp(state, 0, std::max(count - 1, 0));
  stateTime_ = 0;
}

void Animator::advance(float deltaSeconds) {
  if (!controller_ || controller_->states.empty()) return;
  // The lowest trigger index wins; others that are set stay set for later frames.
  for (std::size_t i = 0; i < triggersSet_.size(); ++i) {
    if (triggersSet_[i]) {
      triggersSet_[i] = false;
      enterState(controller_->triggers[i].state);
      break;  // one transition per frame
    }
  }
  stateTime_ += deltaSeconds;
  const AnimationClip& clip = controller_->states[static_cast<std::size_t>(state_)];
  // Time past the end is not carried over, as the next state starts at 0.
  if (!clip.loop && stateTime_ >= clip.length && clip.next >= 0) {
    enterState(clip.next);
  }
  apply();
}

void Animator::apply() {
  if (!controller_ || controller_->states.empty()) return;
  if (cosmetic && !engine().drawn()) return;
  const AnimationClip& clip = controller_->states[static_cast<std::size_t>(state_)];
  if (!clip.sample) return;
  float time = stateTime_;
  if (clip.length > 0)
    time = clip.loop ? std::fmod(time, clip.length) : std::min(time, clip.length);
  const Pose pose = clip.sample(rest_, time);
  Transform& own = transform();
  if ((clip.channels & kAnimatePosition) != 0) own.setLocalPosition(pose.position);
  if ((clip.channels & kAnimateRotation) != 0) own.setLocalRotation(pose.rotation);
  if ((clip.channels & kAnimateScale) != 0) own.setLocalScale(pose.scale);
}

void Animator::restoreRestPose() {
  if (!controller_) return;
  Transform& own = transform();
  if ((animatedChannels_ & kAnimatePosition) != 0) own.setLocalPosition(rest_.position);
  if ((animatedChannels_ & kAnimateRotation) != 0) own.setLocalRotation(rest_.rotation);
  if ((animatedChannels_ & kAnimateScale) != 0) own.setLocalScale(rest_.scale);
}

}  // namespace engine
