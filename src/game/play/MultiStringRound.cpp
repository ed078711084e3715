/*
 * Runs the wheel's ending as a chain of delayed calls, each step scheduling the next, so OnHere is
 * the single entry and a changed delay shifts everything after it. Parts that are not set are
 * skipped without breaking the chain.
 */
#include "game/play/MultiStringRound.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleEffect.h"
#include "game/audio/SoundManager.h"
#include "game/flow/UIManager.h"
#include "game/play/MultiFlower.h"
#include "game/play/SetUpParts.h"

namespace game {

void MultiStringRound::OnHere() {
  FS_INVOKE(disableAfter, 7.0);
}

void MultiStringRound::disableAfter() {
  FS_INVOKE(smokeDisableWait, 1.5);
  // The flag only begins the slow-down: from the top speed of 55, at 0.035 a frame, stopping takes
  // about 1570 frames, so the wheel is normally still turning at the blast.
  if (MultiFlower* spinner = wheel()) spinner->isFinished = true;
}

void MultiStringRound::smokeDisableWait() {
  setup::stopEmitting(flowerParti.get());
  FS_INVOKE(OnFireWaiter, 1.2);
  if (auto* sound = engine().find<SoundManager>()) {
    if (hiss) {
      sound->StopStringOf(hiss.get());
    } else {
      sound->StopString();
    }
  }
}

void MultiStringRound::OnFireWaiter() {
  if (engine::SceneObject* blast = Explosion.get()) blast->setActive(true);
  // The wheel goes with the blast even while it is still turning.
  if (engine::SceneObject* wheel = Chakri.get()) wheel->setActive(false);
  if (engine::SceneObject* stick = Stick.get()) stick->setActive(false);
  FS_INVOKE(clearWait, 2.2);
  if (auto* sound = engine().find<SoundManager>()) sound->From(Explosion.get()).OnGroundExplode();
}

MultiFlower* MultiStringRound::wheel() const {
  if (engine::SceneObject* chakri = Chakri.get()) {
    if (auto* own = chakri->getComponentInChildren<MultiFlower>()) return own;
  }
  return engine().find<MultiFlower>();
}

void MultiStringRound::clearWait() {
  // Set before the level check, so a wheel outside a level also reports its end.
  over_ = true;
  if (!partOfLevel) return;
  if (auto* ui = engine().find<UIManager>()) ui->LevelClear();
}

}  // namespace game
