#include "game/play/MultiStringRound.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleEffect.h"
#include "game/audio/SoundManager.h"
#include "game/flow/UIManager.h"
#include "game/play/MultiFlower.h"

namespace game {

namespace {

// A fountain is often several emitters in one hierarchy; all of them stop together, and the
// sparks already in the air live out their lives.
void stopEmitting(engine::SceneObject& root) {
  std::vector<engine::ParticleEffect*> effects;
  root.getComponents(effects);
  for (engine::ParticleEffect* effect : effects) {
    effect->stop();
  }
  const engine::Transform& transform = root.transform();
  for (std::size_t i = 0; i < transform.childCount(); ++i) {
    stopEmitting(transform.child(i).object());
  }
}

}  // namespace

void MultiStringRound::OnHere() {
  FS_INVOKE(disableAfter, 7.0);
}

void MultiStringRound::disableAfter() {
  FS_INVOKE(smokeDisableWait, 1.5);
  if (auto* wheel = engine().find<MultiFlower>()) wheel->isFinished = true;
}

void MultiStringRound::smokeDisableWait() {
  if (engine::SceneObject* fountain = flowerParti.get()) stopEmitting(*fountain);
  FS_INVOKE(OnFireWaiter, 1.2);
  if (auto* sound = engine().find<SoundManager>()) sound->StopString();
}

void MultiStringRound::OnFireWaiter() {
  if (engine::SceneObject* blast = Explosion.get()) blast->setActive(true);
  // The wheel goes with the blast even while it is still turning.
  if (engine::SceneObject* wheel = Chakri.get()) wheel->setActive(false);
  if (engine::SceneObject* stick = Stick.get()) stick->setActive(false);
  FS_INVOKE(clearWait, 2.2);
  if (auto* sound = engine().find<SoundManager>()) sound->From(Explosion.get()).OnGroundExplode();
}

void MultiStringRound::clearWait() {
  if (auto* ui = engine().find<UIManager>()) ui->LevelClear();
}

}  // namespace game
