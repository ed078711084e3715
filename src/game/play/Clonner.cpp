#include "game/play/Clonner.h"

#include "engine/core/Engine.h"
#include "engine/core/MathUtil.h"
#include "engine/core/SceneObject.h"
#include "game/flow/UIManager.h"
#include "game/play/LighterManage.h"
#include "game/view/RotateManage.h"

namespace game {

namespace {

// The follower moves only while the player may turn the view. A missing peer counts as its
// neutral state: no reset running, no home panel, and no lighter to allow turning.
bool viewMayTurn(const engine::Engine& engine) {
  if (const auto* rig = engine.find<RotateManage>(); rig != nullptr && rig->CameraResetOn) {
    return false;
  }
  if (const auto* ui = engine.find<UIManager>();
      ui != nullptr && ui->GamePlayPop && ui->GamePlayPop->activeSelf()) {
    return false;
  }
  const auto* lighter = engine.find<LighterManage>();
  return lighter != nullptr && lighter->OnCheckRotation;
}

}  // namespace

void Clonner::update() {
  const engine::SceneObject* followed = target.get();
  if (followed == nullptr || !viewMayTurn(engine())) return;
  const engine::Transform& goal = followed->transform();
  engine::Transform& own = transform();
  const auto dt = static_cast<float>(engine().time().deltaTime());
  own.setLocalPosition(
      engine::moveTowards(own.localPosition(), goal.localPosition(), kMoveSpeed * dt));
  // normalizedLerp clamps the factor, so a long frame snaps straight onto the target.
  own.setLocalRotation(
      engine::normalizedLerp(own.localRotation(), goal.localRotation(), kTurnRate * dt));
  own.setLocalScale(goal.localScale());
}

}  // namespace game
