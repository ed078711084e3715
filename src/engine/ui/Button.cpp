#include "engine/ui/Button.h"

namespace engine {

void Button::ClickEvent::invoke() {
  // A listener may add or remove listeners (a popup closing itself rewires its buttons), so
  // the click runs the ones that were there when it began, from a copy.
  const std::vector<std::function<void()>> listeners = listeners_;
  for (const auto& listener : listeners) {
    if (listener) listener();
  }
}

bool Button::click() {
  if (!interactable() || !isActiveAndEnabled()) return false;
  onClick_.invoke();
  return true;
}

}  // namespace engine
