#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace content::kit {

// Binds a button to a handler of a controller; a click after the controller is gone does
// nothing.
template <class Controller>
void bind(engine::Button& button, Controller& controller, void (Controller::*handler)()) {
  button.onClick().addListener([target = engine::Ref<Controller>(controller), handler] {
    if (Controller* live = target.get()) (live->*handler)();
  });
}

// The same for a handler that takes the button's own number (a card's set-up, a slot).
template <class Controller>
void bind(engine::Button& button, Controller& controller, void (Controller::*handler)(int),
          int number) {
  button.onClick().addListener([target = engine::Ref<Controller>(controller), handler, number] {
    if (Controller* live = target.get()) (live->*handler)(number);
  });
}

}  // namespace content::kit
