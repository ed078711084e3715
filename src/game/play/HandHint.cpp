/*
 * Moves a UI picture so that its fingertip travels from the lighter to the fuse on a repeating
 * timer. Each frame both ends are projected to the screen afresh, so the path follows a moving
 * camera, and the progress blends between them. With either end or the camera absent, the picture
 * stays where it was.
 */
#include "game/play/HandHint.h"

#include <cmath>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/SceneNames.h"
#include "game/flow/UIManager.h"
#include "game/play/LighterManage.h"
#include "game/play/SetUpParts.h"

namespace game {

float HandHint::progressAt(double seconds) {
  const double cycle = kRestSeconds + kDragSeconds + kHoldSeconds;
  // Time is counted from the end of the rest, so it is negative while resting. At 2.8 s the 1.9 s
  // cycle leaves 0.9, less 0.35 is 0.55: halfway through the drag, which eases to 0.5.
  const double t = std::fmod(std::max(0.0, seconds), cycle) - kRestSeconds;
  if (t <= 0) return 0;
  if (t >= kDragSeconds) return 1;
  // Eased in and out, as a finger starts and stops.
  const auto x = static_cast<float>(t / kDragSeconds);
  return x * x * (3 - 2 * x);
}

void HandHint::onEnable() {
  startedAt_ = engine().time().time();
}

engine::SceneObject* HandHint::fuseTip() const {
  const auto* ui = engine().find<UIManager>();
  engine::SceneObject* setUp = ui != nullptr ? ui->Crackersss.get() : nullptr;
  engine::SceneObject* fuse =
      setUp != nullptr ? setup::findTagged(*setUp, names::FuseTag) : nullptr;
  // The spark waits at the fuse's free end.
  if (fuse == nullptr || fuse->transform().childCount() == 0) return fuse;
  return &fuse->transform().child(0).object();
}

void HandHint::update() {
  auto* rect = object().getComponent<engine::RectTransform>();
  const engine::Camera* camera = engine().mainCamera();
  const auto* lighter = engine().find<LighterManage>();
  const engine::SceneObject* tip = fuseTip();
  if (rect == nullptr || camera == nullptr || lighter == nullptr || tip == nullptr) return;
  const glm::vec2 from(camera->worldToScreenPoint(lighter->transform().position()));
  const glm::vec2 to(camera->worldToScreenPoint(tip->transform().position()));
  const float progress = progressAt(engine().time().time() - startedAt_);
  const glm::vec2 pixel = from + (to - from) * progress;
  const glm::vec2 wanted = engine::Canvas::screenToCanvas(engine().screen(), pixel) - fingertip;
  // Shifts by the gap between the wanted and the present centre, so the result does not depend on
  // the anchor or pivot.
  rect->setAnchoredPosition(rect->anchoredPosition() + (wanted - rect->worldRect().center()));
}

}  // namespace game
