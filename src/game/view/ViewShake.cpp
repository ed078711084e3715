#include "game/view/ViewShake.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"

namespace game {

namespace {

constexpr float kNearScale = 15;

}  // namespace

void ViewShake::Push(float metres) {
  push_ = std::max(metres, pushAge_ < kPushSeconds ? push_ : 0.0F);
  pushAge_ = 0;
}

void ViewShake::Shake(float metres) {
  shake_ = std::max(metres, shakeAge_ < kShakeSeconds ? shake_ : 0.0F);
  shakeAge_ = 0;
}

void ViewShake::update() {
  if (camera_ == nullptr) camera_ = object().getComponent<engine::Camera>();
  if (camera_ == nullptr) return;
  const auto dt = static_cast<float>(engine().time().deltaTime());
  pushAge_ = std::min(pushAge_ + dt, kPushSeconds);
  shakeAge_ = std::min(shakeAge_ + dt, kShakeSeconds);
  const engine::Transform* rig = transform().parent();
  const float reach = rig != nullptr ? rig->localScale().x / kNearScale : 1.0F;
  // In quickly, out slowly: a quarter of the time to its peak, the rest to ease back.
  const float p = pushAge_ / kPushSeconds;
  const float in = p < 0.25F ? std::sin(p / 0.25F * 1.5707964F) : 1 - (p - 0.25F) / 0.75F;
  // A player who asked for a still view gets neither; calmed flashes leave out the shake, whose
  // fast swings flicker every bright thing in the picture.
  const engine::ViewComfort& comfort = engine().comfort();
  const float forward = comfort.stillView ? 0.0F : push_ * reach * in * in;
  // A sway of a few fast, unrelated swings that dies away; from the clock, not the random
  // source, so the game's draws stay where they were.
  const float fade = 1 - shakeAge_ / kShakeSeconds;
  const auto t = static_cast<float>(engine().time().time());
  const float sway = comfort.stillView || comfort.calmFlashes ? 0.0F : shake_ * reach * fade * fade;
  camera_->viewOffset = {sway * std::sin(t * 71.0F), sway * std::sin(t * 53.0F + 1.7F), -forward};
}

}  // namespace game
