/*
 * Turns pointer events into the lighter's movement and flame. A press records the depth and the
 * grab offset that the drag then relies on, and a release sets the flag that makes the update walk
 * the lighter home. Press and release also switch the camera rig's animation and the outline in
 * opposite directions.
 */
#include "game/play/LighterManage.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/MathUtil.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "game/audio/SoundManager.h"
#include "game/flow/PreferenceKeys.h"
#include "game/flow/UIManager.h"

namespace game {

namespace {

// The camera's parent: the rig whose uniform scale is the view's distance.
engine::SceneObject* rigOf(const engine::Camera& camera) {
  engine::Transform* parent = camera.transform().parent();
  return parent != nullptr ? &parent->object() : nullptr;
}

void setRigAnimation(const engine::Camera& camera, bool enabled) {
  if (engine::SceneObject* rig = rigOf(camera)) {
    if (auto* animator = rig->getComponent<engine::Animator>()) animator->setEnabled(enabled);
  }
}

void setOutlineSpread(const engine::Camera& camera, float spread) {
  if (auto* outline = camera.object().getComponent<engine::OutlineEffect>())
    outline->spread = spread;
}

}  // namespace

void LighterManage::awake() {
  uiManager = engine().find<UIManager>();
}

void LighterManage::onEnable() {
  // Taken at each enable, so wherever the lighter stands at that moment becomes the place it
  // returns to.
  nativePos = transform().position();
  if (Flame) Flame->stop();
  if (engine().prefs().getInt(keys::DefaultVals) == 0 || !uiManager) return;
  // Before the first-run defaults exist the level cycle applies skin 1 itself.
  if (transform().childCount() <= kBodyChildIndex) return;
  auto* body = transform().child(kBodyChildIndex).object().getComponent<engine::MeshRenderer>();
  if (body == nullptr) return;
  if (auto skin = uiManager->storedLighterSkin()) body->material = std::move(skin);
}

void LighterManage::update() {
  // A fixed step per frame, not scaled by the frame time; only the game's time scale slows it.
  if (backToPos) {
    const auto slowed = static_cast<float>(engine().time().frameTimeScale());
    // The step is capped at the remaining distance, so the lighter lands exactly on its rest
    // position. At half time scale a frame covers 25 units instead of 50.
    transform().setPosition(
        engine::moveTowards(transform().position(), nativePos, kReturnStepPerFrame * slowed));
  }
}

void LighterManage::onPointerDown() {
  if (!uiManager || !cam) return;
  const auto shown = [](const UIManager::ObjectRef& object) {
    return object && object->activeInHierarchy();
  };
  // An open popup blocks the press before anything has changed, so the flame, rig and outline stay
  // as they were.
  if (shown(uiManager->GamePlayPop) || shown(uiManager->SettingPop)) return;
  engine::SceneObject* rig = rigOf(*cam);
  if (rig == nullptr) return;
  const glm::vec3 scale = rig->transform().localScale();
  if (!engine::approximatelyEqual(scale, glm::vec3(kNearScale)) &&
      !engine::approximatelyEqual(scale, glm::vec3(kNearestScale))) {
    return;
  }
  // Cleared first, or the update would pull the lighter home while it is being dragged.
  backToPos = false;
  screenPoint = cam->worldToScreenPoint(transform().position());
  const glm::vec2 pointer = engine().input().pointerPosition();
  // The gap between the lighter and the pointer's world point at the lighter's own depth. Adding
  // it back during the drag keeps the lighter from jumping to centre itself under the finger.
  offset = transform().position() - cam->screenToWorldPoint({pointer, screenPoint.z});
  if (Flame) Flame->play();
  setRigAnimation(*cam, false);
  setOutlineSpread(*cam, 0);
  if (auto* sound = engine().find<SoundManager>()) sound->From(&object()).OnLighter();
  if (engine().prefs().getInt(keys::HandAnim) == 0 && uiManager->HandPopUp) {
    uiManager->HandPopUp->setActive(false);
  }
}

void LighterManage::onPointerDrag() {
  if (!cam) return;
  const glm::vec2 pointer = engine().input().pointerPosition();
  const glm::vec3 world = cam->screenToWorldPoint({pointer, screenPoint.z});
  // Only the height is limited, to between -1 and 500; x and z follow the pointer freely.
  transform().setPosition({world.x + offset.x,
                           std::clamp(world.y + offset.y, kLowestHeight, kHighestHeight),
                           world.z + offset.z});
}

void LighterManage::onPointerUp() {
  // Set ahead of the camera check, so the lighter goes home even without a camera.
  backToPos = true;
  if (Flame) Flame->stop();
  if (!cam) return;
  setRigAnimation(*cam, true);
  setOutlineSpread(*cam, 2);
}

void LighterManage::BurnString() {
  if (Flame) Flame->stop();
}

}  // namespace game
