/*
 * Detects new trigger contacts and routes pointer events to scene objects. A step gathers the live
 * colliders, tests them pair by pair and looks each contact up in the sorted list left by the
 * previous step; those not found there are announced. Pointer handling picks an object by raycast
 * on the press and remembers it, so later drag and release events go to that object without
 * another ray.
 */
#include "engine/physics/Physics.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"

namespace engine {

namespace {

template <class Callback>
void sendToComponents(SceneObject& object, Callback&& callback) {
  // By index: a callback may add components.
  const auto& components = object.components();
  for (std::size_t i = 0; i < components.size(); ++i) {
    if (components[i]->isActiveAndEnabled()) callback(*components[i]);
  }
}

}  // namespace

void Physics::step() {
  live_.clear();
  for (Component* component : engine_.world().componentsOf<Collider>()) {
    if (component->isActiveAndEnabled()) live_.push_back(static_cast<Collider*>(component));
  }
  nextContacts_.clear();
  entered_.clear();
  for (std::size_t i = 0; i < live_.size(); ++i) {
    for (std::size_t j = i + 1; j < live_.size(); ++j) {
      Collider& a = *live_[i];
      Collider& b = *live_[j];
      if (!a.isTrigger && !b.isTrigger) continue;
      if (&a.object() == &b.object() || !a.overlaps(b)) continue;
      // The smaller serial comes first, so serials 7 and 3 give (3, 7) whichever collider is
      // listed first. Naming the type Contact copies the numbers; with auto, the references
      // std::minmax returns would outlive the temporaries.
      const Contact contact = std::minmax(a.serial(), b.serial());
      nextContacts_.push_back(contact);
      // contacts_ still holds the previous step here; it is replaced only after the loops.
      if (!std::binary_search(contacts_.begin(), contacts_.end(), contact)) {
        entered_.emplace_back(&a, &b);
      }
    }
  }
  // The next step's binary_search depends on this order.
  std::sort(nextContacts_.begin(), nextContacts_.end());
  contacts_.swap(nextContacts_);
  // Events go out after the whole step is known, so a callback that switches a collider off
  // cannot change which contacts this step saw.
  for (const auto& pair : entered_) {
    // Named copies, not a structured binding: the browser build's compiler cannot capture those.
    Collider* const a = pair.first;
    Collider* const b = pair.second;
    sendToComponents(a->object(), [&](Component& c) { c.onTriggerEnter(*b); });
    sendToComponents(b->object(), [&](Component& c) { c.onTriggerEnter(*a); });
  }
}

std::optional<RaycastHit> Physics::raycast(const Ray& ray) const {
  std::optional<RaycastHit> best;
  for (Component* component : engine_.world().componentsOf<Collider>()) {
    auto* collider = static_cast<Collider*>(component);
    if (!collider->isActiveAndEnabled() || collider->isTrigger) continue;
    const auto distance = collider->raycast(ray);
    // The strict comparison keeps the collider found first when two are equally far.
    if (distance && (!best || *distance < best->distance)) {
      best = RaycastHit{collider, *distance, ray.origin + ray.direction * *distance};
    }
  }
  return best;
}

void Physics::processPointer(bool pressOnUi) {
  const Input& input = engine_.input();
  if (input.pointerWentDown()) {
    // Cleared before the tests below, so a press on the UI or on empty space leaves no earlier
    // object to receive drags.
    pressed_ = nullptr;
    Camera* camera = engine_.mainCamera();
    if (!pressOnUi && camera != nullptr) {
      if (const auto hit = raycast(camera->screenPointToRay(input.pointerPosition()))) {
        pressed_ = &hit->collider->object();
        sendToComponents(*pressed_, [](Component& c) { c.onPointerDown(); });
      }
    }
    return;
  }
  SceneObject* pressed = pressed_.get();
  if (pressed == nullptr) return;
  if (input.pointerHeld()) {
    sendToComponents(*pressed, [](Component& c) { c.onPointerDrag(); });
  } else if (input.pointerWentUp()) {
    // Cleared before the callbacks run, so they already see no pressed object; the local pointer
    // still names the receiver.
    pressed_ = nullptr;
    sendToComponents(*pressed, [](Component& c) { c.onPointerUp(); });
  }
}

}  // namespace engine
