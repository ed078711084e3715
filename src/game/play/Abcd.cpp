#include "game/play/Abcd.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "game/audio/SoundManager.h"
#include "game/flow/CountUp.h"
#include "game/flow/PreferenceKeys.h"
#include "game/flow/UIManager.h"

namespace game {

void Abcd::start() {
  engine::SceneObject* body = bodyParent.get();
  if (body == nullptr) return;
  const engine::Transform& shells = body->transform();
  bodyObjs.clear();
  for (std::size_t i = 0; i < shells.childCount(); ++i) {
    bodyObjs.emplace_back(shells.child(i).object());
  }
  shotCounts = static_cast<std::int32_t>(bodyObjs.size());
  fired_.clear();
  fired_.reserve(bodyObjs.size());
  cracked_ = 0;
  for (const auto& shell : bodyObjs) {
    shell->setActive(false);
  }
}

void Abcd::ExplodeHere() {
  // Once every shell has fired the chain is over; a stray extra call must not start a chain of
  // steps that never ends.
  if (shotCounts < 1) return;

  // The successor is scheduled before this shell fires, so the interval between shells is
  // exactly delayBetweenExplosn whatever this step costs.
  if (shotCounts == 1) {
    FS_INVOKE(clearWait, clrWait);
  } else {
    FS_INVOKE(ExplodeHere, delayBetweenExplosn);
  }

  const std::int32_t index = antiSequence ? shotCounts - 1 : countInt;
  engine::SceneObject* shell = nullptr;
  if (index >= 0 && static_cast<std::size_t>(index) < bodyObjs.size()) {
    shell = bodyObjs[static_cast<std::size_t>(index)].get();
  }
  if (shell != nullptr) {
    if (DestroySubCracker) {
      // A shell drawn as a picture carries an Image; content builds most shells as meshes, and
      // for those the mesh is what has to disappear.
      if (auto* image = shell->getComponent<engine::Image>()) {
        image->setEnabled(false);
      } else if (auto* mesh = shell->getComponent<engine::MeshRenderer>()) {
        mesh->setEnabled(false);
      }
      const engine::Transform& own = transform();
      if (own.childCount() >= 2) own.child(1).object().setActive(false);
    }
    shell->setActive(true);
  }

  --shotCounts;
  ++countInt;
  fired_.emplace_back(shell);

  // The lift charge is heard from the shell's tube, its crack from where it has climbed to.
  if (auto* sound = engine().find<SoundManager>()) sound->From(shell).OnStaticExplode();
  FS_INVOKE(skyshotSound, kSkyshotSoundDelay);
}

void Abcd::skyshotSound() {
  const engine::SceneObject* shell = cracked_ < fired_.size() ? fired_[cracked_].get() : nullptr;
  ++cracked_;
  if (auto* sound = engine().find<SoundManager>()) sound->From(shell).OnSkyshotUp();
}

void Abcd::clearWait() {
  over_ = true;
  if (!partOfLevel) return;
  engine::PreferenceStore& prefs = engine().prefs();
  CountUp(prefs, keys::MultiSkyShotExplodInt);
  if (auto* ui = engine().find<UIManager>()) ui->LevelClear();
}

}  // namespace game
