/*
 * Copies the camera rigs' transforms and the view controllers' fields out of the engine, and later
 * writes them back. Both directions look the objects up afresh and must stay mirror images: a
 * value added to take needs its line in restore. Whatever is absent at either time is skipped
 * without an error.
 */
#include "game/courtyard/ViewSnapshot.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "game/flow/UIManager.h"
#include "game/view/CamRot.h"

namespace game {

namespace {

// An empty reference gives null, which the read and write lambdas below take as nothing to do.
engine::Transform* transformOf(const UIManager::ObjectRef& object) {
  return object ? &object->transform() : nullptr;
}

}  // namespace

ViewSnapshot ViewSnapshot::take(engine::Engine& engine) {
  ViewSnapshot snapshot;
  if (const UIManager* ui = engine.find<UIManager>()) {
    const auto read = [](const engine::Transform* from, Placement& into) {
      // A missing rig leaves its Placement at the defaults: origin, no rotation, scale 1.
      if (from == nullptr) return;
      // Position is in world space, rotation and scale relative to the parent; restore must use
      // the matching setters.
      into = {from->position(), from->localRotation(), from->localScale()};
    };
    const engine::Transform* rig = transformOf(ui->CameraParent1);
    read(rig, snapshot.rig_);
    read(transformOf(ui->CameraParent2), snapshot.secondRig_);
    // The first child turns separately from the rig, so restoring the rig's local rotation alone
    // would not undo it.
    if (rig != nullptr && rig->childCount() > 0) snapshot.eye_ = rig->child(0).localRotation();
  }
  if (const RotateManage* view = engine.find<RotateManage>()) {
    snapshot.yaw_ = view->rotation;
    snapshot.yawAngle_ = view->rotationYAxis;
    snapshot.scale_ = view->ScaleVal;
    snapshot.far_ = view->IsFar;
    snapshot.resetOn_ = view->CameraResetOn;
    snapshot.pinch_ = view->pinch();
  }
  if (const CamRot* tilt = engine.find<CamRot>()) {
    snapshot.pitch_ = tilt->rotation;
    snapshot.pitchAngle_ = tilt->rotationXAxis;
  }
  return snapshot;
}

void ViewSnapshot::restore(engine::Engine& engine) const {
  if (const UIManager* ui = engine.find<UIManager>()) {
    const auto write = [](engine::Transform* to, const Placement& from) {
      if (to == nullptr) return;
      to->setPosition(from.position);
      to->setLocalRotation(from.rotation);
      to->setLocalScale(from.scale);
    };
    engine::Transform* rig = transformOf(ui->CameraParent1);
    write(rig, rig_);
    write(transformOf(ui->CameraParent2), secondRig_);
    // The child is checked again because the rig is looked up anew here.
    if (rig != nullptr && rig->childCount() > 0) rig->child(0).setLocalRotation(eye_);
  }
  if (RotateManage* view = engine.find<RotateManage>()) {
    view->rotation = yaw_;
    view->rotationYAxis = yawAngle_;
    view->ScaleVal = scale_;
    view->IsFar = far_;
    view->CameraResetOn = resetOn_;
    view->setPinch(pinch_);
  }
  if (CamRot* tilt = engine.find<CamRot>()) {
    tilt->rotation = pitch_;
    tilt->rotationXAxis = pitchAngle_;
  }
}

}  // namespace game
