#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Digest.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEffect.h"

namespace game {

class UIManager;

// The lighter in the square: pressing it lights its flame, dragging moves it at the depth where
// it was picked up, letting go puts the flame out and sends it straight back to rest.
//
// On the lighter's object: a collider for presses, an animator, an outline highlight, the body
// with the skin's mesh renderer as child index 3, and the flame child (particle effect, trigger
// volume, FlameCollide).
class LighterManage : public engine::Component {
 public:
  // The lighter responds only while the camera rig's scale is exactly one of these.
  static constexpr float kNearScale = 15;
  static constexpr float kNearestScale = 7;
  static constexpr float kReturnStepPerFrame = 50;
  static constexpr float kLowestHeight = -1;
  static constexpr float kHighestHeight = 500;
  static constexpr int kBodyChildIndex = 3;

  engine::Ref<engine::Camera> cam;
  bool OnCheckRotation = false;
  engine::Ref<engine::ParticleEffect> Flame;

  // Puts the flame out without letting go. Nothing in the game calls it: it is the lighter's
  // handle for a control or an animation event that should put the flame out, kept so that such
  // a binding needs no change to the lighter.
  void BurnString();

  void onPointerDown() override;
  void onPointerDrag() override;
  void onPointerUp() override;

  glm::vec3 restPosition() const { return nativePos; }
  bool returning() const { return backToPos; }

 protected:
  void awake() override;
  void onEnable() override;
  void update() override;

 private:
  glm::vec3 screenPoint{0, 0, 0};
  glm::vec3 offset{0, 0, 0};
  glm::vec3 nativePos{0, 0, 0};
  engine::Ref<UIManager> uiManager;
  bool backToPos = true;

 public:
  // What a replay compares besides the transform.
  void digest(engine::Digest& out) const override {
    out.add("OnCheckRotation", OnCheckRotation);
    out.add("backToPos", backToPos);
  }
};

}  // namespace game
