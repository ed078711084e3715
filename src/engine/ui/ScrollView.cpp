/*
 * Moves a content rectangle by dragging and lets it glide after release. onBeginDrag() records
 * where pointer and content started, onDrag() places the content from those, and update()
 * estimates the velocity during the drag and spends it afterwards. Dragged and gliding positions
 * both pass through clamped(), which works in canvas units and converts its correction back to the
 * units of the content's parent.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// How fast the drag velocity estimate follows the latest frame: per second of drag.
constexpr float kVelocitySmoothing = 10;
// Below this speed (units per second) a glide stops instead of creeping on.
constexpr float kStopSpeed = 1;

}  // namespace

void ScrollView::setContent(RectTransform* content) {
  content_ = content;
  velocity_ = {0, 0};
  // Seeded here so that the next velocity estimate does not take the change of content for
  // movement.
  if (content != nullptr) previousPosition_ = content->anchoredPosition();
}

glm::vec2 ScrollView::axisMask() const {
  return {horizontal_ ? 1.0F : 0.0F, vertical_ ? 1.0F : 0.0F};
}

glm::vec2 ScrollView::toContentUnits(const RectTransform& content, glm::vec2 canvasDelta) const {
  const Transform* parent = content.transform().parent();
  if (parent == nullptr) return canvasDelta;
  const glm::vec2 scale = glm::abs(glm::vec2(parent->lossyScale()));
  // Under a parent scaled by 2, 10 canvas units are 5 of the content's. A parent scaled to zero
  // yields no movement instead of a division by zero.
  return {scale.x > 0 ? canvasDelta.x / scale.x : 0.0F,
          scale.y > 0 ? canvasDelta.y / scale.y : 0.0F};
}

glm::vec2 ScrollView::clamped(const RectTransform& content, glm::vec2 anchored) const {
  const RectTransform* viewport = object().getComponent<RectTransform>();
  if (viewport == nullptr) return anchored;
  const RectTransform::Rect view = viewport->worldRect();
  RectTransform::Rect rect = content.worldRect();

  // Where the content's rectangle would be at `anchored`, in canvas units.
  const Transform* parent = content.transform().parent();
  const glm::vec2 parentScale =
      parent != nullptr ? glm::abs(glm::vec2(parent->lossyScale())) : glm::vec2(1, 1);
  const glm::vec2 shift = (anchored - content.anchoredPosition()) * parentScale;
  rect.min += shift;
  rect.max += shift;

  glm::vec2 offset(0, 0);  // canvas units
  const glm::vec2 mask = axisMask();
  for (int axis = 0; axis < 2; ++axis) {
    if (mask[axis] == 0) continue;
    if (rect.size()[axis] <= view.size()[axis]) {
      offset[axis] = view.center()[axis] - rect.center()[axis];
    } else if (rect.min[axis] > view.min[axis]) {
      // A view of 0..100 and content at 10..210 give -10, which puts the content at 0..200. The
      // content is longer than the view, so closing one gap cannot open the other.
      offset[axis] = view.min[axis] - rect.min[axis];
    } else if (rect.max[axis] < view.max[axis]) {
      offset[axis] = view.max[axis] - rect.max[axis];
    }
  }
  return anchored + toContentUnits(content, offset);
}

void ScrollView::onBeginDrag(const PointerEventData& data) {
  RectTransform* content = content_.get();
  if (content == nullptr || !isActiveAndEnabled()) return;
  dragging_ = true;
  dragStartPointer_ = data.position;
  dragStartContent_ = content->anchoredPosition();
  velocity_ = {0, 0};
}

void ScrollView::onDrag(const PointerEventData& data) {
  RectTransform* content = content_.get();
  if (!dragging_ || content == nullptr) return;
  // Measured from the start of the drag, not added up per frame: after 50 units past an end,
  // moving back 30 still leaves the content at that end.
  const glm::vec2 moved = toContentUnits(*content, data.position - dragStartPointer_);
  const glm::vec2 current = content->anchoredPosition();
  // Only the allowed axes come from the drag; the others keep what the layout set.
  const glm::vec2 mask = axisMask();
  const glm::vec2 wanted = current * (glm::vec2(1, 1) - mask) + (dragStartContent_ + moved) * mask;
  content->setAnchoredPosition(clamped(*content, wanted));
}

void ScrollView::onEndDrag(const PointerEventData& /*data*/) {
  // The velocity stays, and update() glides on with it.
  dragging_ = false;
}

void ScrollView::onDisable() {
  dragging_ = false;
  velocity_ = {0, 0};
}

void ScrollView::update() {
  RectTransform* content = content_.get();
  if (content == nullptr) return;
  const auto dt = static_cast<float>(engine().time().unscaledDeltaTime());
  const glm::vec2 mask = axisMask();
  glm::vec2 position = content->anchoredPosition();

  if (dragging_) {
    if (inertia_ && dt > 0) {
      const glm::vec2 frameVelocity = (position - previousPosition_) / dt * mask;
      // A frame of 0.016 s moves the estimate 16% of the way. Holding the pointer still lets it
      // fade, so a late release does not fling; the cap stops a frame longer than 0.1 s from
      // overshooting.
      velocity_ = glm::mix(velocity_, frameVelocity, std::min(1.0F, dt * kVelocitySmoothing));
    }
  } else {
    if (!inertia_) velocity_ = {0, 0};
    velocity_ *= mask;
    // The power makes the decay independent of the frame rate: a rate of 0.135 leaves about 0.37
    // after half a second, however many frames that took.
    const float decay = std::pow(decelerationRate_, dt);
    for (int axis = 0; axis < 2; ++axis) {
      if (velocity_[axis] == 0) continue;
      velocity_[axis] *= decay;
      if (std::abs(velocity_[axis]) < kStopSpeed) velocity_[axis] = 0;
      position[axis] += velocity_[axis] * dt;
    }
    // Runs without any velocity too, so content is brought back after its size or the viewport's
    // changes.
    const glm::vec2 kept = clamped(*content, position);
    for (int axis = 0; axis < 2; ++axis) {
      if (kept[axis] != position[axis]) velocity_[axis] = 0;  // glided into an end
    }
    if (kept != content->anchoredPosition()) content->setAnchoredPosition(kept);
  }
  // Taken last on every frame, dragging or not, so that a drag's first estimate covers one frame's
  // movement.
  previousPosition_ = content->anchoredPosition();
}

}  // namespace engine
