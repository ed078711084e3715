/*
 * Runs a picture-taking view over a level, on a camera of its own. Opening saves the time scale,
 * the UI selection and the visible canvases, then swaps the main camera out; closing puts them
 * back. While closed, the per-frame update keeps the button's visibility current and waits for the
 * key; while open, it handles closing, brings the controls back after a picture and steers. Yaw,
 * pitch and target scale are plain numbers, seeded from the view by placeAtTheView and changed by
 * steer and pinch, so the view's own controllers are only read.
 */
#include "game/view/PhotoMode.h"

#include "engine/core/Engine.h"
#include "engine/core/MathUtil.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/render/Outline.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/SoundManager.h"
#include "game/flow/UIManager.h"
#include "game/view/CamRot.h"
#include "game/view/RotateManage.h"

namespace game {

namespace {

// An empty reference counts as hidden, so levelInPlay passes over a popup that is not set but
// still needs BasicUiCanvas to exist.
bool shown(const engine::Ref<engine::SceneObject>& object) {
  return object && object->activeInHierarchy();
}

void tapSound(engine::Engine& engine) {
  if (SoundManager* sounds = engine.find<SoundManager>()) sounds->OnButtonTap();
}

}  // namespace

bool PhotoMode::IsOpen(const engine::Engine& engine) {
  const PhotoMode* photo = engine.find<PhotoMode>();
  return photo != nullptr && photo->open_;
}

bool PhotoMode::levelInPlay() const {
  const UIManager* ui = engine().find<UIManager>();
  return ui != nullptr && shown(ui->BasicUiCanvas) && !shown(ui->GamePlayPop) &&
         !shown(ui->SettingPop) && !shown(ui->StoreObj) && !shown(ui->LevelComplatePop);
}

bool PhotoMode::photoKeyOpens() const {
  const engine::Input& input = engine().input();
  if (input.touchCount() > 0 || input.pointerHeld() || !shown(PhotoBtn)) return false;
  const auto* rect = PhotoBtn->getComponent<engine::RectTransform>();
  const auto* face = PhotoBtn->getComponent<engine::Image>();
  // The button counts as uncovered only if a raycast at its centre hits its own image.
  return rect != nullptr && face != nullptr &&
         engine().events().raycast(rect->worldRect().center()) == face;
}

void PhotoMode::update() {
  engine::Engine& eng = engine();
  const engine::Input& input = eng.input();
  if (!open_) {
    const bool play = levelInPlay();
    // Compared with the button's own flag, not activeInHierarchy, which a hidden parent could hold
    // at false and so repeat the call every frame. Done before the key is read, because
    // photoKeyOpens needs the button's current state.
    if (PhotoBtn && PhotoBtn->activeSelf() != play) PhotoBtn->setActive(play);
    if (input.photoWentDown() && photoKeyOpens()) OnPhotoBtn();
    return;
  }
  // The closed branch above has already been passed, so the press that closes cannot reopen the
  // mode in the same frame.
  if (input.backWentDown() || input.photoWentDown()) {
    OnClosePhoto();
    return;
  }
  // Opened by a tap, before the view's own update of this frame: the view has moved on since
  // (its frame's time had begun), and the photo camera starts from where it came to.
  if (eng.time().frameCount() == openedFrame_ && mainCamera_) placeAtTheView(*mainCamera_);
  // The comparison is strict: with the shutter pressed in frame 200, the controls stay hidden
  // through 200 and return in 201.
  if (Controls && !Controls->activeSelf() && eng.time().frameCount() > shutterFrame_) {
    Controls->setActive(true);
  }
  steer(input);
}

void PhotoMode::OnPhotoBtn() {
  engine::Engine& eng = engine();
  engine::Camera* main = eng.mainCamera();
  // Everything needed is checked before the first change, so a refused opening leaves nothing half
  // switched. steer and pinch rely on this and use PhotoRig and PhotoCam without testing them.
  if (open_ || main == nullptr || !PhotoRig || !PhotoCam || !PhotoCanvas) return;
  engine::Transform* viewRig = main->transform().parent();
  if (viewRig == nullptr) return;
  tapSound(eng);
  open_ = true;
  slowMotion_ = false;
  timeScaleBefore_ = eng.time().timeScale();
  eng.time().setTimeScale(0);
  selectionBefore_ = eng.events().currentSelection();

  // Everything the player sees of the interface goes, and comes back as it was.
  hiddenCanvases_.clear();
  for (engine::Component* component : eng.world().componentsOf<engine::Canvas>()) {
    // Canvases that are already off are not recorded, so closing does not switch them on.
    if (!component->isActiveAndEnabled() || component == PhotoCanvas.get()) continue;
    component->setEnabled(false);
    hiddenCanvases_.emplace_back(static_cast<engine::Canvas*>(component));
  }

  openedFrame_ = eng.time().frameCount();
  placeAtTheView(*main);
  // When a tap opens the mode its finger may still be down; turning then waits until steer sees no
  // touches.
  canTurn_ = eng.input().touchCount() == 0;
  pressOnControl_ = false;
  mainCamera_ = main;
  main->setEnabled(false);
  PhotoRig->setActive(true);

  PhotoCanvas->object().setActive(true);
  if (Controls) Controls->setActive(true);
  shutterFrame_ = -1;
  showSlowMotion();
}

// Copies local transforms, so the pictures match only while both rigs sit under equivalent
// parents. Called on opening, and again by update if that frame is still running.
void PhotoMode::placeAtTheView(const engine::Camera& main) {
  const engine::Transform* viewRig = main.transform().parent();
  if (viewRig == nullptr) return;
  engine::Transform& rig = PhotoRig->transform();
  rig.setLocalPosition(viewRig->localPosition());
  rig.setLocalRotation(viewRig->localRotation());
  rig.setLocalScale(viewRig->localScale());
  engine::Transform& eye = PhotoCam->transform();
  eye.setLocalPosition(main.transform().localPosition());
  eye.setLocalRotation(main.transform().localRotation());
  PhotoCam->fieldOfView = main.fieldOfView;
  PhotoCam->nearPlane = main.nearPlane;
  PhotoCam->farPlane = main.farPlane;
  PhotoCam->clearColor = main.clearColor;
  const auto* outline = main.object().getComponent<engine::OutlineEffect>();
  auto* photoOutline = PhotoCam->object().getComponent<engine::OutlineEffect>();
  if (outline != nullptr && photoOutline != nullptr) photoOutline->spread = outline->spread;
  const RotateManage* view = engine().find<RotateManage>();
  const CamRot* tilt = engine().find<CamRot>();
  // steer rebuilds both rotations from these angles, so without the seeding the first drag would
  // jump to another direction.
  yaw_ = view != nullptr ? view->rotationYAxis : 0;
  pitch_ = tilt != nullptr ? tilt->rotationXAxis : 0;
  scaleTarget_ = viewRig->localScale().x;
}

void PhotoMode::OnClosePhoto() {
  if (!open_) return;
  engine::Engine& eng = engine();
  tapSound(eng);
  open_ = false;
  slowMotion_ = false;
  eng.time().setTimeScale(timeScaleBefore_);
  for (const engine::Ref<engine::Canvas>& canvas : hiddenCanvases_) {
    if (canvas) canvas->setEnabled(true);
  }
  hiddenCanvases_.clear();
  if (PhotoRig) PhotoRig->setActive(false);
  if (mainCamera_) mainCamera_->setEnabled(true);
  mainCamera_ = nullptr;
  if (PhotoCanvas) PhotoCanvas->object().setActive(false);
  // The control tapped to close is gone; what was selected before is again, so the view's
  // gates read as they did.
  eng.events().setSelection(selectionBefore_.get());
  selectionBefore_ = nullptr;
}

void PhotoMode::OnShutter() {
  if (!open_) return;
  // This frame is drawn without the controls and kept; the next one shows them again.
  if (Controls) Controls->setActive(false);
  shutterFrame_ = engine().time().frameCount();
  engine().app().takePicture();
}

void PhotoMode::OnSlowMotion() {
  if (!open_) return;
  tapSound(engine());
  slowMotion_ = !slowMotion_;
  // The fraction applies to the scale found on opening: 1 gives 0.25 and 0.5 gives 0.125.
  // Switching off returns to a standstill, not to the earlier scale.
  engine().time().setTimeScale(slowMotion_ ? kSlowMotionScale * timeScaleBefore_ : 0.0);
  showSlowMotion();
}

void PhotoMode::showSlowMotion() {
  if (SlowMotionImage) SlowMotionImage->setSprite(slowMotion_ ? SlowMotionOn : SlowMotionOff);
}

void PhotoMode::steer(const engine::Input& input) {
  const int touches = input.touchCount();
  if (touches == 0) canTurn_ = true;
  if (input.pointerWentDown()) {
    // A press on the shutter or a switch is not a turn of the view.
    const glm::vec2 point =
        engine::Canvas::screenToCanvas(engine().screen(), input.pointerPosition());
    // Decided at the press and kept for the whole drag, so a finger that slides off a button still
    // turns nothing.
    pressOnControl_ = engine().events().raycast(point) != PressCatcher.get();
  }
  if (touches == 1 && canTurn_ && !pressOnControl_ &&
      input.touch(0).phase != engine::TouchPhase::Began) {
    yaw_ += RotateManage::kYawPerAxisUnit * input.axis("Mouse X");
    // At pitch 15 an axis value of -8 gives 23, which is clamped to 20. The yaw above has no
    // bounds.
    pitch_ = CamRot::ClampAngle(pitch_ - input.axis("Mouse Y"), CamRot::kLowestPitch,
                                CamRot::kHighestPitch);
    // Yaw goes on the rig and tilt on the camera inside it, so the tilt axis turns along with the
    // view and no roll creeps in.
    PhotoRig->transform().setLocalRotation(engine::eulerDegrees({0, yaw_, 0}));
    PhotoCam->transform().setLocalRotation(engine::eulerDegrees({pitch_, 0, 0}));
  } else if (touches == 2) {
    canTurn_ = false;
    pinch(input);
  }
  // The zoom travels as the view's does, by the real clock: the game's may stand still.
  engine::Transform& rig = PhotoRig->transform();
  // At 100 units per second, a frame of 0.02 seconds moves the scale by at most 2 towards its
  // target.
  const auto step =
      static_cast<float>(RotateManage::kScaleSpeed * engine().time().unscaledDeltaTime());
  rig.setLocalScale(engine::moveTowards(rig.localScale(), glm::vec3(scaleTarget_), step));
}

void PhotoMode::pinch(const engine::Input& input) {
  const engine::Touch& first = input.touch(0);
  const engine::Touch& second = input.touch(1);
  if (first.phase == engine::TouchPhase::Ended || second.phase == engine::TouchPhase::Ended) {
    return;
  }
  // The earlier distance is rebuilt from each touch's movement in this frame, so no state is
  // carried between frames.
  const float oldDistance =
      glm::distance(first.position - first.deltaPosition, second.position - second.deltaPosition);
  const float newDistance = glm::distance(first.position, second.position);
  const RotateManage* view = engine().find<RotateManage>();
  // newDistance is the divisor in pinchedFieldOfView, so fingers on the same point must stop here.
  if (oldDistance == newDistance || newDistance <= 0 || view == nullptr) return;
  float& fieldOfView = PhotoCam->fieldOfView;
  // Spreading the fingers narrows the view: from 70 degrees, 300 to 310 apart gives about 67.7.
  fieldOfView = RotateManage::pinchedFieldOfView(fieldOfView, oldDistance, newDistance,
                                                 PhotoRig->transform().localScale().z);
  // Only the target is set; steer moves the rig there over the following frames. With a start
  // scale of 15 and a native field of view of 60, 70 degrees asks for 15 * (10 / 15) = 10.
  scaleTarget_ = view->withinView(view->scaleFor(fieldOfView), view->IsFar);
}

}  // namespace game
