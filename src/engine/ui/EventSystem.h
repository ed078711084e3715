#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class Canvas;
class DragHandler;
class Engine;
class Graphic;
class SceneObject;
class Selectable;

// UI pointer events for the primary pointer, and the current selection.
//
// - Hit: among enabled raycast-target graphics on shown objects of enabled canvases, the one
//   under the pointer that is drawn last (the canvas with the highest sort order; within a
//   canvas depth first, a child above its parent, later siblings above earlier ones).
// - Press: the nearest enabled Selectable at or above the hit is pressed if it is
//   interactable, and a press on it selects its object; any other press, on a graphic or on
//   nothing, clears the selection. The nearest object at or above the hit with an enabled
//   DragHandler becomes the drag target.
// - Drag: once the held pointer is more than kDragThreshold from the press point the drag
//   target's handlers get onBeginDrag, onDrag on later frames with movement, onEndDrag on
//   release. A drag cancels the press: the control no longer shows pressed and will not click.
// - Release: with no drag, a Button clicks if the release's hit resolves to the same button.
class EventSystem {
 public:
  // Canvas units the pointer must travel from the press point before a drag begins.
  static constexpr float kDragThreshold = 10;

  explicit EventSystem(Engine& engine) : engine_(engine) {}
  EventSystem(const EventSystem&) = delete;
  EventSystem& operator=(const EventSystem&) = delete;

  // Frame function only. Answers whether the pointer's current press began on a UI graphic
  // (also in the frame of its release), so colliders ignore it.
  bool process();

  // The selected object; nullptr once it is destroyed, and also while it is hidden (inactive
  // in the hierarchy). A hidden selection is not forgotten: shown again before another press
  // changes the selection, it reads as selected again.
  SceneObject* currentSelection() const;
  void setSelection(SceneObject* object);

  // The topmost graphic the pointer would hit at a canvas point; nullptr when none.
  Graphic* raycast(glm::vec2 canvasPoint) const;
  // Whether the pointer, where it is now, is over a UI graphic.
  bool isPointerOverUi() const;
  bool isDragging() const { return dragging_; }

 private:
  using DragCallback = void (DragHandler::*)(const PointerEventData&);

  void beginPress(glm::vec2 point);
  void continuePress(glm::vec2 point);
  void endPress(glm::vec2 point, bool mayClick);
  void sendDrag(DragCallback callback, glm::vec2 point);
  // The interactable selectable a hit belongs to, if any.
  static Selectable* pressableFor(const Graphic* hit);

  Engine& engine_;
  Ref<SceneObject> selection_;
  Ref<Selectable> pressed_;
  Ref<SceneObject> dragTarget_;
  glm::vec2 pressPosition_{0, 0};
  glm::vec2 lastPosition_{0, 0};
  bool pressOpen_ = false;
  bool pressOnUi_ = false;
  bool dragging_ = false;
  mutable std::vector<Canvas*> canvases_;  // scratch for raycast, kept to avoid reallocating
};

}  // namespace engine
