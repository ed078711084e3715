#pragma once

#include "engine/core/Component.h"

namespace engine {

class EventSystem;

// A UI control the pointer can press and the event system can select. A press on an
// interactable selectable selects its object; the control shows itself pressed while the press
// lasts (until release, or until the press turns into a drag).
class Selectable : public Component {
 public:
  bool interactable() const { return interactable_; }
  void setInteractable(bool interactable);

  // Press feedback for the renderer.
  bool isPressed() const { return pressed_; }

  // Drawn as unavailable (faded) while it still takes presses, so that a tap can still say why
  // it does nothing yet: a price out of reach, a gift that is not due. A control that is not
  // interactable is drawn the same way.
  bool looksUnavailable() const { return looksUnavailable_ || !interactable_; }
  void setLooksUnavailable(bool unavailable) { looksUnavailable_ = unavailable; }

 protected:
  Selectable() = default;
  void onDisable() override { pressed_ = false; }

 private:
  friend class EventSystem;
  void setPressed(bool pressed) { pressed_ = pressed; }

  bool interactable_ = true;
  bool pressed_ = false;
  bool looksUnavailable_ = false;
};

}  // namespace engine
