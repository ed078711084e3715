/*
 * Plays one lighting attempt as a small state machine: press, drag, hold, release, then idle.
 * begin() starts it, and each beforeFrame() queues one input frame and may move to the next phase.
 * While the lighter, the flame or the camera is absent, the attempt stands still: nothing is
 * queued and no frame is counted.
 */
#include "app/LighterFinger.h"

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "game/SceneNames.h"
#include "game/flow/UIManager.h"
#include "game/play/FlameCollide.h"
#include "game/play/LighterManage.h"
#include "game/play/SetUpParts.h"

namespace app {

void LighterFinger::begin() {
  phase_ = Phase::Press;
  frames_ = 0;
  lit_ = false;
}

engine::SceneObject* fuseOf(engine::Engine& engine) {
  const auto* ui = engine.find<game::UIManager>();
  engine::SceneObject* setUp = ui != nullptr ? ui->Crackersss.get() : nullptr;
  return setUp != nullptr ? game::setup::findTagged(*setUp, game::names::FuseTag) : nullptr;
}

engine::SceneObject* LighterFinger::fuse() const {
  if (aim_.target) return aim_.target();
  return fuseOf(engine_);
}

bool LighterFinger::flameIsLit() const {
  if (aim_.caught) return aim_.caught();
  const auto* flame = engine_.find<game::FlameCollide>();
  return flame != nullptr && flame->lit();
}

// An empty finger list with the pointer not held is what lifts the finger. The pixel is remembered
// because the drag moves relative to it.
void LighterFinger::push(glm::vec2 pixel, bool held) {
  engine::InputFrame frame;
  if (held) frame.fingers.push_back({0, pixel, false});
  frame.pointerPosition = pixel;
  frame.pointerHeld = held;
  input_.push(std::move(frame));
  pointer_ = pixel;
}

void LighterFinger::beforeFrame() {
  const auto* lighter = engine_.find<game::LighterManage>();
  const auto* flame = engine_.find<game::FlameCollide>();
  engine::Camera* camera = engine_.mainCamera();
  if (phase_ == Phase::Idle || lighter == nullptr || flame == nullptr || camera == nullptr) return;
  ++frames_;
  switch (phase_) {
    case Phase::Press: {
      push(glm::vec2(camera->worldToScreenPoint(lighter->transform().position())), true);
      phase_ = Phase::Drag;
      break;
    }
    case Phase::Drag: {
      engine::SceneObject* target = fuse();
      // The drag ends when the flame catches, the target is gone or the frames run out; lit_ tells
      // success from the other two.
      if (flameIsLit() || target == nullptr || frames_ > kMaxDragFrames) {
        lit_ = flameIsLit();
        phase_ = Phase::Hold;
        frames_ = 0;
        push(pointer_, true);
        break;
      }
      // The lighter follows the finger one to one on screen, so moving the finger by the
      // flame's distance from the fuse on screen brings the flame there.
      const glm::vec2 flameOnScreen(camera->worldToScreenPoint(flame->transform().position()));
      const glm::vec2 fuseOnScreen(camera->worldToScreenPoint(target->transform().position()));
      const glm::vec2 gap = fuseOnScreen - flameOnScreen;
      const float length = glm::length(gap);
      // A long gap is shortened without changing its direction: (30, 40) is 50 pixels long, so it
      // is scaled by 28 / 50 to (16.8, 22.4). A zero gap never reaches the division.
      const glm::vec2 step = length > kPixelsPerFrame ? gap * (kPixelsPerFrame / length) : gap;
      push(pointer_ + step, true);
      break;
    }
    case Phase::Hold:
      push(pointer_, true);
      // Once seen, a catch stays recorded even if the flame no longer reports lit later in the
      // hold.
      lit_ = lit_ || flameIsLit();
      if (frames_ >= kHoldFrames) phase_ = Phase::Release;
      break;
    case Phase::Release:
      push(pointer_, false);
      phase_ = Phase::Idle;
      break;
    case Phase::Idle:
      break;
  }
}

}  // namespace app
