/*
 * Turns the primary pointer's state into presses, drags and clicks on UI objects, one process()
 * call a frame. beginPress raycasts once and settles what the press may click and what it may
 * drag; continuePress and endPress then work from those choices, whatever the pointer passes over
 * later. Targets are held as Refs and read again before use, since handlers and listeners can
 * change the scene between frames. A drag and a click exclude each other: starting the first drops
 * the pressed control.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DragHandler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace engine {

namespace {

// The first enabled match in component order. The cast also finds a T that is not itself a
// Component, such as DragHandler.
template <class T>
T* enabledComponent(const SceneObject& object) {
  for (const auto& component : object.components()) {
    if (!component->isActiveAndEnabled()) continue;
    if (auto* match = dynamic_cast<T*>(component.get())) return match;
  }
  return nullptr;
}

// The object itself or its nearest ancestor with an enabled T.
template <class T>
SceneObject* nearestWith(SceneObject& object) {
  for (Transform* node = &object.transform(); node != nullptr; node = node->parent()) {
    if (enabledComponent<T>(node->object()) != nullptr) return &node->object();
  }
  return nullptr;
}

// Depth first in drawing order, so the last graphic hit is the one on top. Nested canvases
// are walked as trees of their own.
void raycastTree(const SceneObject& object, glm::vec2 point, bool isRoot, Graphic*& top) {
  // Ends the walk for the whole subtree, so children of a hidden object cannot be hit.
  if (!object.activeInHierarchy()) return;
  if (!isRoot && object.getComponent<Canvas>() != nullptr) return;
  for (const auto& component : object.components()) {
    auto* graphic = dynamic_cast<Graphic*>(component.get());
    if (graphic != nullptr && graphic->isHitAt(point)) top = graphic;
  }
  const Transform& transform = object.transform();
  for (std::size_t i = 0; i < transform.childCount(); ++i) {
    raycastTree(transform.child(i).object(), point, false, top);
  }
}

}  // namespace

SceneObject* EventSystem::currentSelection() const {
  SceneObject* selected = selection_.get();
  return selected != nullptr && selected->activeInHierarchy() ? selected : nullptr;
}

void EventSystem::setSelection(SceneObject* object) {
  selection_ = object;
}

Graphic* EventSystem::raycast(glm::vec2 canvasPoint) const {
  canvases_.clear();
  for (Component* component : engine_.world().componentsOf<Canvas>()) {
    if (component->isActiveAndEnabled()) canvases_.push_back(static_cast<Canvas*>(component));
  }
  // Insertion sort by sort order: stable (creation order breaks ties) and allocation-free.
  for (std::size_t i = 1; i < canvases_.size(); ++i) {
    Canvas* canvas = canvases_[i];
    std::size_t j = i;
    // Strictly greater, so equal orders keep their places: A, B, C with orders 1, 0, 1 become B,
    // A, C, and the walk from the back tries C first.
    for (; j > 0 && canvases_[j - 1]->sortOrder() > canvas->sortOrder(); --j) {
      canvases_[j] = canvases_[j - 1];
    }
    canvases_[j] = canvas;
  }
  // The test comes before the decrement, so the unsigned index reaches 0 without wrapping and an
  // empty list is skipped.
  for (std::size_t i = canvases_.size(); i-- > 0;) {
    Graphic* top = nullptr;
    raycastTree(canvases_[i]->object(), canvasPoint, true, top);
    if (top != nullptr) return top;
  }
  return nullptr;
}

bool EventSystem::isPointerOverUi() const {
  return raycast(Canvas::screenToCanvas(engine_.screen(), engine_.input().pointerPosition())) !=
         nullptr;
}

Selectable* EventSystem::pressableFor(const Graphic* hit) {
  if (hit == nullptr) return nullptr;
  SceneObject* owner = nearestWith<Selectable>(hit->object());
  if (owner == nullptr) return nullptr;
  // The nearest selectable decides alone: a locked button does not pass the press upwards.
  Selectable* selectable = enabledComponent<Selectable>(*owner);
  return selectable->interactable() ? selectable : nullptr;
}

bool EventSystem::process() {
  const Input& input = engine_.input();
  const glm::vec2 point = Canvas::screenToCanvas(engine_.screen(), input.pointerPosition());
  if (input.pointerWentDown()) {
    // Passing false still sends a running drag its onEndDrag and releases the control, but runs no
    // click.
    if (pressOpen_) endPress(point, false);  // a release this system never saw
    beginPress(point);
  } else if (pressOpen_) {
    if (input.pointerHeld()) {
      continuePress(point);
    } else {
      // Read before endPress clears it, so the release frame still answers for the press it ends.
      const bool onUi = pressOnUi_;
      endPress(point, true);
      return onUi;
    }
  }
  return pressOpen_ && pressOnUi_;
}

void EventSystem::beginPress(glm::vec2 point) {
  pressOpen_ = true;
  dragging_ = false;
  pressPosition_ = point;
  lastPosition_ = point;

  Graphic* hit = raycast(point);
  pressOnUi_ = hit != nullptr;
  Selectable* selectable = pressableFor(hit);
  pressed_ = selectable;
  if (selectable != nullptr) {
    selectable->setPressed(true);
    selection_ = &selectable->object();
  } else {
    selection_ = nullptr;
  }
  // Searched from the hit itself, not from the selectable, so a drag can start on a locked button
  // or a plain graphic.
  dragTarget_ = hit != nullptr ? nearestWith<DragHandler>(hit->object()) : nullptr;
}

void EventSystem::continuePress(glm::vec2 point) {
  if (dragging_) {
    if (point != lastPosition_) sendDrag(&DragHandler::onDrag, point);
  } else if (dragTarget_ && glm::length(point - pressPosition_) > kDragThreshold) {
    dragging_ = true;
    if (Selectable* selectable = pressed_.get()) selectable->setPressed(false);
    // Without this, a drag that returns to its button would click it on release.
    pressed_ = nullptr;
    sendDrag(&DragHandler::onBeginDrag, point);
  }
  lastPosition_ = point;
}

void EventSystem::endPress(glm::vec2 point, bool mayClick) {
  if (dragging_) {
    // Movement in the release frame is sent as a drag first; onEndDrag then carries the same
    // delta, as lastPosition_ has not moved on.
    if (point != lastPosition_) sendDrag(&DragHandler::onDrag, point);
    sendDrag(&DragHandler::onEndDrag, point);
  }
  Selectable* pressed = pressed_.get();
  if (pressed != nullptr) pressed->setPressed(false);
  pressOpen_ = false;
  pressOnUi_ = false;
  dragging_ = false;
  pressed_ = nullptr;
  dragTarget_ = nullptr;
  if (!mayClick || pressed == nullptr) return;
  // Last: a listener may start anything, even a new scene.
  auto* button = dynamic_cast<Button*>(pressed);
  // A fresh raycast lets the release land on another graphic of the same button, and refuses one
  // locked during the press, for which pressableFor gives null.
  if (button != nullptr && pressableFor(raycast(point)) == pressed) button->click();
}

void EventSystem::sendDrag(DragCallback callback, glm::vec2 point) {
  SceneObject* target = dragTarget_.get();
  if (target == nullptr) return;
  PointerEventData data;
  data.position = point;
  // Measured from the previous frame, not the press: with x at 0, 6, then 14, onBeginDrag gets a
  // delta of 8. Callers must therefore update lastPosition_ only after sending.
  data.delta = point - lastPosition_;
  data.pressPosition = pressPosition_;
  data.unscaledTime = engine_.time().unscaledTime();
  // By index: a handler may add components.
  const auto& components = target->components();
  // The size is read on each pass, so an enabled handler appended during the loop gets this event
  // too.
  for (std::size_t i = 0; i < components.size(); ++i) {
    Component* component = components[i].get();
    if (!component->isActiveAndEnabled()) continue;
    if (auto* handler = dynamic_cast<DragHandler*>(component)) (handler->*callback)(data);
  }
}

}  // namespace engine
