/*
 * Takes a cracker from the touch of the lighter's flame to its explosion and the end of the level.
 * A trigger contact records the fuse in Bomb and raises CallOnce; from then on update either
 * shrinks the fuse's holder frame by frame or, for a fuse without one, starts a timer. Both ways
 * end in detonate, which picks the effects by group and leaves later stages to delayed calls or to
 * the components that run the cracker. OnceTime and blastBombOnce keep a fuse from being lit or
 * fired twice, and OnEnableLighter lowers them for the next level.
 */
#include "game/play/FlameCollide.h"

#include <algorithm>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleEffect.h"
#include "game/SceneNames.h"
#include "game/audio/SoundManager.h"
#include "game/courtyard/Courtyard.h"
#include "game/flow/PreferenceKeys.h"
#include "game/flow/UIManager.h"
#include "game/play/Abcd.h"
#include "game/play/AudianceController.h"
#include "game/play/LighterManage.h"
#include "game/play/MultiFlower.h"
#include "game/play/MultiStringRound.h"
#include "game/play/SetUpParts.h"
#include "game/view/RotateManage.h"

namespace game {

namespace {

// Both ends count: within(41, 31, 41) is true.
bool within(int number, int first, int last) {
  return number >= first && number <= last;
}

using setup::childOf;
using setup::setRendererEnabled;
using setup::show;

}  // namespace

// Numbers outside the listed ranges, such as 12 or 52, fall through to GroundBang. 47 and 48 lie
// between the multi-shots and the wheels but belong to SutliBomb.
FlameCollide::Group FlameCollide::groupOf(int setUpNumber) {
  const int n = setUpNumber;
  if (n == 23 || n == 24 || n == 47 || n == 48) return Group::SutliBomb;
  if (within(n, 25, 30)) return Group::FountainAndBlast;
  if (within(n, 31, 41)) return Group::SkyShot;
  if (within(n, 42, 46)) return Group::MultiShot;
  if (within(n, 49, 51)) return Group::SpinningWheel;
  return Group::GroundBang;
}

// The numbers excluded here, 0 to 4 and 25 to 27, are the ones OnFireWithoutWite fires after a
// fixed delay.
bool FlameCollide::hasFuseHolder(int setUpNumber) {
  return !within(setUpNumber, 0, 4) && !within(setUpNumber, 25, 27);
}

void FlameCollide::start() {
  sManager = engine().find<SoundManager>();
}

// Looked up again on each call, so the delayed steps act on whatever set-up UIManager holds when
// they run.
engine::SceneObject* FlameCollide::setUp() const {
  const UIManager* ui = engine().find<UIManager>();
  return ui != nullptr ? ui->Crackersss.get() : nullptr;
}

engine::SceneObject* FlameCollide::spark() const {
  return childOf(Bomb.get(), 0);
}

// Lights the fuse that was touched. OnceTime lets one fuse through per arming; without it a
// further contact would replace Bomb in mid-burn and schedule the camera steps again.
void FlameCollide::onTriggerEnter(engine::Collider& other) {
  if (!other.object().compareTag(names::FuseTag) || OnceTime) return;
  // The courtyard lights its own crackers; the level's lighter stays armed for the level.
  if (Courtyard::IsOpen(engine())) return;
  engine::Transform* lighterTransform = transform().parent();
  engine::SceneObject* lighter =
      lighterTransform != nullptr ? &lighterTransform->object() : nullptr;
  if (lighter != nullptr) {
    if (auto* animator = lighter->getComponent<engine::Animator>()) {
      // A fresh copy of the spent lighter's animation for this level.
      animator->setController(std::make_shared<engine::AnimatorController>(
          *engine().resources().load<engine::AnimatorController>("LighterFalse")));
    }
  }
  if (auto* flame = object().getComponent<engine::ParticleEffect>()) flame->stop();
  if (lighter != nullptr) {
    // Switched off until OnEnableLighter turns it on again, as is the outline.
    if (auto* collider = lighter->getComponent<engine::Collider>()) collider->setEnabled(false);
    if (auto* outline = lighter->getComponent<engine::OutlineHighlight>())
      outline->setEnabled(false);
  }
  show(childOf(&other.object(), 0), true);
  Bomb = &other.object();
  // From the next update on, the holder shrinks or the timer is started.
  CallOnce = true;
  OnceTime = true;
  FS_INVOKE(OnCameraWaiter, 0.7);
  if (sManager) sManager->From(&other.object()).OnStringBurn();
  engine().prefs().setInt(keys::HandAnim, 1);
  if (UIManager* ui = engine().find<UIManager>()) {
    for (const UIManager::ObjectRef& spectator : ui->Audiance) {
      if (!spectator) continue;
      if (auto* animator = spectator->getComponent<engine::Animator>()) {
        animator->setController(ui->OnCheering);
      }
      // OnChanging makes the spectator fetch its animator again after the controller swap.
      // IsForCheering then selects the shorter or longer cheering hold at its next pick.
      if (auto* controller = spectator->getComponent<AudianceController>()) {
        controller->OnChanging();
        controller->IsForCheering = true;
      }
    }
  }
}

void FlameCollide::OnCameraWaiter() {
  if (auto* lighter = engine().find<LighterManage>()) lighter->OnCheckRotation = true;
  UIManager* ui = engine().find<UIManager>();
  if (ui != nullptr) show(ui->DistanceBtn.get(), true);
  if (auto* view = engine().find<RotateManage>()) view->CheckDistance();
  FS_INVOKE(OnSwipeWaiter, 0.7);
}

void FlameCollide::OnSwipeWaiter() {
  if (UIManager* ui = engine().find<UIManager>()) {
    show(ui->SwipePopUp.get(), engine().prefs().getInt(keys::SwipeAnim) == 0);
  }
}

void FlameCollide::update() {
  engine::SceneObject* fuse = Bomb.get();
  if (fuse == nullptr) return;
  const int firstCracker = engine().prefs().getInt(keys::FirstCracker);
  const int n = CurrentInt;
  engine::Transform* holder = fuse->transform().parent();

  if (CallOnce) {
    if (holder != nullptr && holder->object().name() == names::FuseHolder) {
      // A fixed shrink per frame, not scaled by the frame time: the burn time is a count of
      // frames. Only the game's time scale slows it (the photo mode stops or slows time).
      glm::vec3 scale = holder->localScale();
      // The holders of set-ups 49 to 51 burn down along y, the others along z. The burnt-down
      // checks below read the same axes, so the two must change together.
      const int axis = within(n, 49, 51) ? 1 : 2;
      const auto slowed = static_cast<float>(engine().time().frameTimeScale());
      // At a time scale of 0.5 a frame takes off half the step, at 0 nothing. The clamp keeps the
      // scale from turning negative, which would mirror the holder.
      scale[axis] = std::max(scale[axis] - kHolderShrinkPerFrame * slowed, 0.0F);
      holder->setLocalScale(scale);
    } else if (!blastBombOnce) {
      // blastBombOnce goes up in the same frame, so the timer is started once and the burnt-down
      // check below is skipped; the explosion is then left to OnFireWithoutWite.
      if (firstCracker == 0 || within(n, 0, 41)) FS_INVOKE(OnFireWithoutWite, 4.0);
      blastBombOnce = true;
    }
  }

  if (firstCracker == 0 || holder == nullptr || blastBombOnce) return;
  if (within(n, 49, 51)) {
    if (holder->localScale().y > kBurntDown) return;
    show(spark(), false);
    if (auto* collider = fuse->getComponent<engine::Collider>()) collider->setEnabled(false);
    blastBombOnce = true;
    detonate(Group::SpinningWheel, true);
    return;
  }
  if (holder->localScale().z > kBurntDown) return;
  show(spark(), false);
  blastBombOnce = true;
  // A holder on a set-up whose fuse should have none (0 to 4, 25 to 27) burns out to nothing.
  if (within(n, 5, 24) || within(n, 28, 48)) detonate(groupOf(n), true);
}

void FlameCollide::OnFireWithoutWite() {
  show(spark(), false);
  blastBombOnce = true;
  const int firstCracker = engine().prefs().getInt(keys::FirstCracker);
  // While the FirstCracker key is 0 the cracker goes off as a ground bang, whatever CurrentInt
  // says.
  if (firstCracker == 0 || within(CurrentInt, 0, 4)) {
    detonate(Group::GroundBang, true);
  } else if (within(CurrentInt, 25, 27)) {
    detonate(Group::FountainAndBlast, false);
  }
}

// Relies on the set-up's layout: its child 0 is the body, and the body's child 1 is the burst,
// hidden until now. Reordering those children in the scene changes what appears here.
void FlameCollide::detonate(Group group, bool touchFuseRenderer) {
  detonated_ = true;
  engine::SceneObject* cracker = setUp();
  engine::SceneObject* body = childOf(cracker, 0);
  engine::SceneObject* burst = childOf(body, 1);
  // The cracker is heard from its body, or from where it stands.
  const engine::SceneObject* place = body != nullptr ? body : cracker;
  show(spark(), false);
  switch (group) {
    case Group::GroundBang:
    case Group::SutliBomb:
      setRendererEnabled(body, false);
      show(burst, true);
      setRendererEnabled(Bomb.get(), false);
      FS_INVOKE(OnLevelComplate, 2.4);
      if (sManager) sManager->StopString();
      if (sManager) {
        if (group == Group::GroundBang) {
          sManager->From(place).OnGroundExplode();
        } else {
          sManager->From(place).OnSutliBombExplode();
        }
      }
      break;
    case Group::FountainAndBlast:
      show(burst, true);
      if (touchFuseRenderer) {
        setRendererEnabled(Bomb.get(), false);
        // The fountain plays for 6.5 seconds, fades for 1.0 and blasts, and the level ends 2.2
        // later: 9.7 seconds after this call. The body stays visible until the blast.
        FS_INVOKE(OnDadamWithWite, 6.5);
      } else {
        FS_INVOKE(OnDadamWithoutWite, 6.5);
      }
      if (sManager) sManager->StopString();
      if (sManager) sManager->From(place).OnFlowrpot();
      break;
    case Group::SkyShot:
      setRendererEnabled(body, false);
      show(burst, true);
      setRendererEnabled(Bomb.get(), false);
      if (within(CurrentInt, 39, 41)) {
        FS_INVOKE(OnLevelComplate, 7.0);
      } else {
        FS_INVOKE(OnLevelComplate, 6.0);
      }
      if (sManager) sManager->StopString();
      // The lift charge is heard from the tube; the crack comes later, from the shell.
      if (sManager) sManager->From(place).OnSkyshot();
      if (CurrentInt == 40 || CurrentInt == 41) FS_INVOKE(OnSkyUpTwoWaiter, kSkyUpTwoDelay);
      FS_INVOKE(OnSkyUpWaiter, kSkyUpDelay);
      break;
    case Group::MultiShot:
      show(burst, true);
      setRendererEnabled(Bomb.get(), false);
      // No OnLevelComplate here: Abcd ends the level itself. Ten shells at its default 0.2 second
      // spacing and 4 second wait finish 9 * 0.2 + 4 = 5.8 seconds after this call.
      if (auto* shells = engine().find<Abcd>()) shells->ExplodeHere();
      if (sManager) sManager->StopString();
      break;
    case Group::SpinningWheel:
      if (auto* wheel = engine().find<MultiFlower>()) wheel->canRotate = true;
      if (auto* sequence = engine().find<MultiStringRound>()) {
        show(sequence->stringBurn.get(), false);
        show(sequence->flowerParti.get(), true);
        sequence->OnHere();
      }
      break;
  }
}

// Stops the effect under the same object that detonate showed as the burst.
void FlameCollide::stopFountain() {
  engine::SceneObject* fountain = childOf(childOf(setUp(), 0), 1);
  if (fountain == nullptr) return;
  if (auto* effect = fountain->getComponentInChildren<engine::ParticleEffect>()) effect->stop();
}

void FlameCollide::OnDadamWithoutWite() {
  stopFountain();
  FS_INVOKE(OnDadamBlastWaiter, 1.0);
}

void FlameCollide::OnDadamWithWite() {
  stopFountain();
  FS_INVOKE(OnDadamBlastWithWaiter, 1.0);
}

// The blast object is child 1 of the set-up itself, not the body's child 1. It therefore stays
// visible when the body is hidden.
void FlameCollide::blast() {
  engine::SceneObject* cracker = setUp();
  engine::SceneObject* blastObject = childOf(cracker, 1);
  show(blastObject, true);
  show(childOf(cracker, 0), false);
  if (sManager) sManager->From(blastObject != nullptr ? blastObject : cracker).OnGroundExplode();
  FS_INVOKE(OnLevelComplate, 2.2);
}

void FlameCollide::OnDadamBlastWaiter() {
  blast();
}
void FlameCollide::OnDadamBlastWithWaiter() {
  blast();
}

engine::SceneObject* FlameCollide::shell() const {
  return childOf(childOf(setUp(), 0), 1);
}

// The shell has climbed to where it bursts by now: the crack and the glitter come from there.
void FlameCollide::OnSkyUpWaiter() {
  if (sManager) sManager->From(shell()).OnSkyshotUp();
}

void FlameCollide::OnSkyUpTwoWaiter() {
  if (sManager) sManager->From(shell()).OnEffect();
}

void FlameCollide::OnLevelComplate() {
  if (UIManager* ui = engine().find<UIManager>()) ui->LevelClear();
}

// Undoes what onTriggerEnter did to the lighter. DisavleRewardPop calls it after loading the
// theme.
void FlameCollide::OnEnableLighter() {
  engine::Transform* lighterTransform = transform().parent();
  engine::SceneObject* lighter =
      lighterTransform != nullptr ? &lighterTransform->object() : nullptr;
  if (lighter != nullptr) {
    if (auto* collider = lighter->getComponent<engine::Collider>()) collider->setEnabled(true);
  }
  OnceTime = false;
  CallOnce = false;
  // Left raised, this flag would make update return before the next fuse could go off.
  blastBombOnce = false;
  detonated_ = false;
  // Holds the view's follower still until OnCameraWaiter allows turning after the next ignition.
  if (auto* manage = engine().find<LighterManage>()) manage->OnCheckRotation = false;
  if (lighter != nullptr) {
    if (auto* animator = lighter->getComponent<engine::Animator>())
      animator->setController(nullptr);
    if (auto* outline = lighter->getComponent<engine::OutlineHighlight>())
      outline->setEnabled(true);
  }
}

}  // namespace game
