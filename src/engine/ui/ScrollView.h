#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Digest.h"
#include "engine/core/Ref.h"
#include "engine/ui/DragHandler.h"

namespace engine {

class RectTransform;

// Scrolls a content rectangle inside a viewport: the object's own RectTransform is the viewport,
// the content is usually its child. A drag moves the content with the pointer along the allowed
// axes (counted from where the drag began, so the threshold's few units are not a jump); after
// release the content glides on with the estimated velocity, which decays by the deceleration
// rate per second.
//
// On every allowed axis the content is kept covering the viewport: it never shows a gap at
// either end, and content shorter than the viewport stays centred in it. Axes that do not
// scroll are left to whoever lays the content out.
//
// Scrolling runs on unscaled time, so lists keep moving while the game is paused.
class ScrollView : public Component, public DragHandler {
 public:
  static constexpr float kDefaultDecelerationRate = 0.135F;

  RectTransform* content() const { return content_.get(); }
  void setContent(RectTransform* content);

  bool horizontal() const { return horizontal_; }
  void setHorizontal(bool scrolls) { horizontal_ = scrolls; }
  bool vertical() const { return vertical_; }
  void setVertical(bool scrolls) { vertical_ = scrolls; }

  bool inertia() const { return inertia_; }
  void setInertia(bool inertia) { inertia_ = inertia; }
  // The share of the velocity left after one second of gliding.
  float decelerationRate() const { return decelerationRate_; }
  void setDecelerationRate(float rate) { decelerationRate_ = rate; }

  // Of the content's anchored position, in its parent's units per second.
  glm::vec2 velocity() const { return velocity_; }
  void setVelocity(glm::vec2 velocity) { velocity_ = velocity; }

  bool isDragging() const { return dragging_; }

  void onBeginDrag(const PointerEventData& data) override;
  void onDrag(const PointerEventData& data) override;
  void onEndDrag(const PointerEventData& data) override;

 protected:
  void update() override;
  void onDisable() override;

 private:
  glm::vec2 axisMask() const;
  // Pointer movement in canvas units as movement of the content's anchored position.
  glm::vec2 toContentUnits(const RectTransform& content, glm::vec2 canvasDelta) const;
  // `anchored` moved, on every allowed axis, just enough to keep the content over the viewport.
  glm::vec2 clamped(const RectTransform& content, glm::vec2 anchored) const;

  Ref<RectTransform> content_;
  bool horizontal_ = true;
  bool vertical_ = true;
  bool inertia_ = true;
  float decelerationRate_ = kDefaultDecelerationRate;
  glm::vec2 velocity_{0, 0};
  bool dragging_ = false;
  glm::vec2 dragStartPointer_{0, 0};
  glm::vec2 dragStartContent_{0, 0};
  glm::vec2 previousPosition_{0, 0};  // content's anchored position after the last update

 public:
  // What a replay compares besides the transform.
  void digest(Digest& out) const override {
    out.add("velocity", velocity_);
    out.add("dragging", dragging_);
  }
};

}  // namespace engine
