/*
 * Takes one placed cracker from ignition to the end of its show. Light() only records the ignition
 * and starts spark and hiss; update() then shrinks the fuse's holder frame by frame and calls
 * detonate() once it has burnt down, or after a fixed wait when there is no holder. detonate()
 * branches on the set-up's group and queues the later steps as delayed calls. Timed groups end in
 * finish(), while the volley and the wheel are left to their own controllers, which over() asks.
 */
#include "game/courtyard/CourtyardFuse.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleEffect.h"
#include "game/SceneNames.h"
#include "game/audio/SoundManager.h"
#include "game/play/Abcd.h"
#include "game/play/MultiFlower.h"
#include "game/play/MultiStringRound.h"
#include "game/play/SetUpParts.h"

namespace game {

namespace {

using setup::setRendererEnabled;
using setup::show;

// After the detonation, the time until a ground bang's or a sky shot's show is over; the
// fountain's end comes from its blast, the volley's and the wheel's from their controllers.
constexpr double kBangOver = 2.4;
constexpr double kSkyShotOver = 6.0;
constexpr double kLongSkyShotOver = 7.0;
// The fountain's steps follow one another: 6.5 s burning, 1.0 s until the blast and 2.2 s after
// it, so finish() comes 9.7 s after the detonation.
constexpr double kFountainBurns = 6.5;
constexpr double kFountainToBlast = 1.0;
constexpr double kBlastOver = 2.2;
constexpr double kWaitWithoutHolder = 4.0;

// Set-up 39 gets the longer wait but not the second sound, which only 40 and 41 have.
bool longSkyShot(int setUp) {
  return setUp >= 39 && setUp <= 41;
}
bool glitters(int setUp) {
  return setUp == 40 || setUp == 41;
}

}  // namespace

// setUp is not read here, only from Light() onwards, so it may still be assigned after this has
// run.
void CourtyardFuse::awake() {
  fuse_ = setup::findTagged(object(), names::FuseTag);
  // The set-up's own volley and wheel go off here as in a level, but end no level.
  if (auto* volley = object().getComponent<Abcd>()) volley->partOfLevel = false;
  if (auto* sequence = object().getComponent<MultiStringRound>()) sequence->partOfLevel = false;
}

engine::SceneObject* CourtyardFuse::fuse() const {
  return fuse_.get();
}

SoundManager* CourtyardFuse::sound() const {
  return engine().find<SoundManager>();
}

void CourtyardFuse::Light() {
  if (lit_) return;
  lit_ = true;
  litAt_ = engine().time().time();
  show(setup::sparkOf(fuse_.get()), true);
  // The hiss is kept so that detonate() and onDestroy() can stop this cracker's own one while
  // others still burn.
  if (SoundManager* sounds = sound()) {
    sounds->From(fuse_.get()).OnStringBurn();
    hiss_ = sounds->stringObject();
  }
  // The wheel's controller is handed the hiss, because detonate() does not stop it for that group.
  if (FlameCollide::groupOf(setUp) == Group::SpinningWheel) {
    if (auto* sequence = object().getComponent<MultiStringRound>()) sequence->hiss = hiss_.get();
  }
}

void CourtyardFuse::update() {
  engine::SceneObject* cord = fuse_.get();
  if (!lit_ || decided_ || cord == nullptr) return;
  engine::Transform* holder = cord->transform().parent();
  if (holder == nullptr || holder->object().name() != names::FuseHolder) {
    // Set before the delayed call is queued; otherwise each frame of the wait would queue another
    // detonation.
    decided_ = true;
    FS_INVOKE(fireWithoutHolder, kWaitWithoutHolder);
    return;
  }
  // The same fixed shrink per frame as a level's fuse, so a set-up burns as long here as there.
  const Group group = FlameCollide::groupOf(setUp);
  // The wheel's holder shrinks along y, the others along z.
  const int axis = group == Group::SpinningWheel ? 1 : 2;
  glm::vec3 scale = holder->localScale();
  const auto slowed = static_cast<float>(engine().time().frameTimeScale());
  // Clamped at zero, since a negative scale would mirror the holder.
  scale[axis] = std::max(scale[axis] - FlameCollide::kHolderShrinkPerFrame * slowed, 0.0F);
  holder->setLocalScale(scale);
  if (scale[axis] > FlameCollide::kBurntDown) return;
  decided_ = true;
  if (group == Group::SpinningWheel) {
    if (auto* collider = cord->getComponent<engine::Collider>()) collider->setEnabled(false);
  }
  detonate(group, true);
}

void CourtyardFuse::fireWithoutHolder() {
  const Group group = FlameCollide::groupOf(setUp);
  // A fountain without a holder keeps its fuse in sight, as in a level.
  detonate(group, group != Group::FountainAndBlast);
}

// Runs once per cracker, as decided_ guards both ways in. Sounds come from the body, or from the
// root when the set-up has none.
void CourtyardFuse::detonate(Group group, bool hideFuse) {
  detonatedAt_ = engine().time().time();
  engine::SceneObject* root = &object();
  engine::SceneObject* body = setup::bodyOf(root);
  engine::SceneObject* burst = setup::burstOf(root);
  const engine::SceneObject* place = body != nullptr ? body : root;
  show(setup::sparkOf(fuse_.get()), false);
  SoundManager* sounds = sound();
  if (group != Group::SpinningWheel && sounds != nullptr) sounds->StopStringOf(hiss_.get());
  if (hideFuse && group != Group::SpinningWheel) setRendererEnabled(fuse_.get(), false);
  switch (group) {
    case Group::GroundBang:
    case Group::SutliBomb:
      setRendererEnabled(body, false);
      show(burst, true);
      // Queued before the check for a sound manager, so the cracker still comes to its end when
      // there is none.
      FS_INVOKE(finish, kBangOver);
      if (sounds == nullptr) break;
      if (group == Group::GroundBang) {
        sounds->From(place).OnGroundExplode();
      } else {
        sounds->From(place).OnSutliBombExplode();
      }
      break;
    case Group::FountainAndBlast:
      show(burst, true);
      FS_INVOKE(stopFountain, kFountainBurns);
      if (sounds != nullptr) sounds->From(place).OnFlowrpot();
      break;
    case Group::SkyShot:
      setRendererEnabled(body, false);
      show(burst, true);
      // Set-up 39 is over after 7 s, set-up 38 would be after 6 s if it is in this group.
      FS_INVOKE(finish, longSkyShot(setUp) ? kLongSkyShotOver : kSkyShotOver);
      if (sounds != nullptr) sounds->From(place).OnSkyshot();
      if (glitters(setUp)) FS_INVOKE(skyUpTwo, FlameCollide::kSkyUpTwoDelay);
      FS_INVOKE(skyUp, FlameCollide::kSkyUpDelay);
      break;
    // No finish() is queued for this group or the wheel: finished_ stays false and over() relies
    // on the controller.
    case Group::MultiShot:
      show(burst, true);
      if (auto* volley = object().getComponent<Abcd>()) volley->ExplodeHere();
      break;
    case Group::SpinningWheel:
      if (auto* sequence = object().getComponent<MultiStringRound>()) {
        if (sequence->Chakri) {
          if (auto* wheel = sequence->Chakri->getComponentInChildren<MultiFlower>()) {
            wheel->canRotate = true;
          }
        }
        show(sequence->stringBurn.get(), false);
        show(sequence->flowerParti.get(), true);
        sequence->OnHere();
      }
      break;
  }
}

// The blast is queued even if no effect was found to stop, because finish() is reached only
// through it.
void CourtyardFuse::stopFountain() {
  engine::SceneObject* fountain = setup::burstOf(&object());
  if (fountain != nullptr) {
    if (auto* effect = fountain->getComponentInChildren<engine::ParticleEffect>()) effect->stop();
  }
  FS_INVOKE(blast, kFountainToBlast);
}

void CourtyardFuse::blast() {
  engine::SceneObject* blastObject = setup::blastOf(&object());
  show(blastObject, true);
  show(setup::bodyOf(&object()), false);
  if (SoundManager* sounds = sound()) {
    sounds->From(blastObject != nullptr ? blastObject : &object()).OnGroundExplode();
  }
  FS_INVOKE(finish, kBlastOver);
}

// The shell has climbed to where it bursts: the crack and the glitter come from there.
void CourtyardFuse::skyUp() {
  if (SoundManager* sounds = sound()) sounds->From(setup::burstOf(&object())).OnSkyshotUp();
}

void CourtyardFuse::skyUpTwo() {
  if (SoundManager* sounds = sound()) sounds->From(setup::burstOf(&object())).OnEffect();
}

void CourtyardFuse::finish() {
  finished_ = true;
}

// Before the detonation nothing counts as over, even a volley or wheel set-up lacking its
// controller; after it, such a set-up is over at once. The timed groups fall to the default and
// wait for finished_.
bool CourtyardFuse::over() const {
  if (finished_) return true;
  if (!detonated()) return false;
  switch (FlameCollide::groupOf(setUp)) {
    case Group::MultiShot: {
      const auto* volley = object().getComponent<Abcd>();
      return volley == nullptr || volley->over();
    }
    case Group::SpinningWheel: {
      const auto* sequence = object().getComponent<MultiStringRound>();
      return sequence == nullptr || sequence->over();
    }
    default:
      return false;
  }
}

// A cracker taken away while its fuse burns takes its hiss with it.
void CourtyardFuse::onDestroy() {
  if (!hiss_) return;
  if (SoundManager* sounds = sound()) sounds->StopStringOf(hiss_.get());
}

}  // namespace game
