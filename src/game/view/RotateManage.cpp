#include "game/view/RotateManage.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/MathUtil.h"
#include "engine/core/SceneObject.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Image.h"
#include "game/audio/SoundManager.h"
#include "game/courtyard/Courtyard.h"
#include "game/flow/PreferenceKeys.h"
#include "game/flow/UIManager.h"
#include "game/play/LighterManage.h"
#include "game/view/PhotoMode.h"

namespace game {

namespace {

// Rig scales (local z of the main camera's parent) at which a pinch may change the field of
// view, and the field of view each of those views allows.
constexpr float kNearRigMin = 7;
constexpr float kNearRigMax = 15;
constexpr float kFarRigMin = 45;
constexpr float kFarRigMax = 60;
constexpr float kNearFovMin = 67;
constexpr float kNearFovMax = 75;
constexpr float kFarFovMin = 105;
constexpr float kFarFovMax = 120;
// Degrees of field of view that correspond to the whole starting scale of the rig.
constexpr float kFovPerStartScale = 15;

}  // namespace

bool RotateManage::viewMayTurn(engine::Engine& engine) {
  if (engine.events().currentSelection() != nullptr) return false;
  const UIManager* ui = engine.find<UIManager>();
  if (ui == nullptr || !ui->GamePlayPop || ui->GamePlayPop->activeInHierarchy()) return false;
  const LighterManage* lighter = engine.find<LighterManage>();
  return lighter != nullptr && lighter->OnCheckRotation;
}

void RotateManage::retireSwipeHint(engine::Engine& engine) {
  // The hint belongs to the levels; the courtyard leaves every key of theirs alone.
  if (Courtyard::IsOpen(engine)) return;
  engine::PreferenceStore& prefs = engine.prefs();
  if (prefs.getInt(keys::SwipeAnim) != 0) return;
  if (const UIManager* ui = engine.find<UIManager>(); ui != nullptr && ui->SwipePopUp) {
    ui->SwipePopUp->setActive(false);
  }
  prefs.setInt(keys::SwipeAnim, 1);
}

void RotateManage::keepUpWithFingers(const engine::Input& input, bool& isRotating, bool& canTap) {
  const int touches = input.touchCount();
  if (touches == 0) canTap = true;
  if (touches == 2) canTap = false;
  if (input.pointerWentDown()) isRotating = true;
  if (input.pointerWentUp()) isRotating = false;
}

RotateManage::Pinch RotateManage::pinch() const {
  return {subCam ? subCam->fieldOfView : 0, currentVal, ValDiff};
}

void RotateManage::setPinch(const Pinch& pinch) {
  if (subCam) subCam->fieldOfView = pinch.fieldOfView;
  currentVal = pinch.current;
  ValDiff = pinch.change;
}

void RotateManage::start() {
  if (subCam) {
    NativeVal = subCam->fieldOfView;
    currentVal = NativeVal;
  }
  CurScale = transform().localScale().x;
}

void RotateManage::update() {
  // A reset puts the rig back from outside; moving the scale now would undo it.
  if (CameraResetOn) return;

  ScaleVal = withinView(ScaleVal, IsFar);

  engine::Engine& eng = engine();
  if (const UIManager* ui = eng.find<UIManager>(); ui != nullptr && ui->DistanceBtnImage) {
    if (auto* icon = ui->DistanceBtnImage->getComponent<engine::Image>()) {
      icon->setSprite(IsFar ? ui->ZoomIn : ui->ZoomOut);
    }
  }

  scaleVal = glm::vec3(ScaleVal);
  engine::Transform& rig = transform();
  const auto step = static_cast<float>(kScaleSpeed * eng.time().deltaTime());
  rig.setLocalScale(engine::moveTowards(rig.localScale(), scaleVal, step));

  const engine::Input& input = eng.input();
  // The photo mode turns a view of its own, and in the courtyard a finger may hold the lighter
  // or a cracker: the view only keeps up with the fingers then, so that the next finger to land
  // finds no stale flag and turns nothing by its jump.
  if (PhotoMode::IsOpen(eng) || Courtyard::HoldsTheFinger(eng)) {
    keepUpWithFingers(input, _isRotating, canTap);
    return;
  }
  const int touches = input.touchCount();
  if (!viewMayTurn(eng)) return;

  if (touches == 0) {
    canTap = true;
  } else if (touches == 1) {
    if (_isRotating && canTap) {
      rotationYAxis += kYawPerAxisUnit * input.axis("Mouse X");
      rotation = engine::eulerDegrees({0, rotationYAxis, 0});
      rig.setLocalRotation(rotation);
      retireSwipeHint(eng);
    }
  } else if (touches == 2) {
    // After a pinch the remaining finger must lift before it may turn the view again.
    canTap = false;
    if (!pinchStep()) return;
  }

  // Updated after the touches, so the frame a finger lands in does not turn the view yet.
  if (input.pointerWentDown()) _isRotating = true;
  if (input.pointerWentUp()) _isRotating = false;
}

bool RotateManage::pinchStep() {
  const engine::Input& input = engine().input();
  const engine::Touch& first = input.touch(0);
  const engine::Touch& second = input.touch(1);
  if (first.phase == engine::TouchPhase::Ended || second.phase == engine::TouchPhase::Ended) {
    return false;
  }
  const float oldDistance =
      glm::distance(first.position - first.deltaPosition, second.position - second.deltaPosition);
  const float newDistance = glm::distance(first.position, second.position);
  if (oldDistance != newDistance) OnPinch(oldDistance, newDistance);
  return true;
}

void RotateManage::OnPinch(float oldDistance, float newDistance) {
  const LighterManage* lighter = engine().find<LighterManage>();
  if (!subCam || lighter == nullptr || !lighter->cam) return;
  const engine::Transform* cameraRig = lighter->cam->transform().parent();
  if (cameraRig == nullptr) return;

  float& fieldOfView = subCam->fieldOfView;
  fieldOfView =
      pinchedFieldOfView(fieldOfView, oldDistance, newDistance, cameraRig->localScale().z);
  // Between the ranges (the rig still travelling) only the target scale follows the view.
  currentVal = fieldOfView;
  ValDiff = fieldOfView - NativeVal;
  ScaleVal = scaleFor(fieldOfView);
}

float RotateManage::pinchedFieldOfView(float fieldOfView, float oldDistance, float newDistance,
                                       float rigScale) {
  const float pinched = (fieldOfView * oldDistance) / newDistance;
  if (rigScale >= kNearRigMin && rigScale <= kNearRigMax) {
    return std::clamp(pinched, kNearFovMin, kNearFovMax);
  }
  if (rigScale >= kFarRigMin && rigScale <= kFarRigMax) {
    return std::clamp(pinched, kFarFovMin, kFarFovMax);
  }
  return fieldOfView;
}

float RotateManage::scaleFor(float fieldOfView) const {
  return CurScale * ((fieldOfView - NativeVal) / kFovPerStartScale);
}

float RotateManage::withinView(float scale, bool far) const {
  return far ? std::clamp(scale, FarMin, FarMax) : std::clamp(scale, NearMin, NearMax);
}

void RotateManage::CheckDistance() {
  IsFar = !IsFar;
  // A selection means the near/far button was tapped; the hand-over at ignition is silent.
  if (engine().events().currentSelection() == nullptr) return;
  if (SoundManager* sounds = engine().find<SoundManager>()) sounds->OnButtonTap();
}

}  // namespace game
