#include "app/PauseWhenHidden.h"

namespace app {

void PauseWhenHidden::apply(Change change) {
  switch (change) {
    case Change::Shown:
      // A window shown again is no longer minimised either: X11 unmaps minimised windows, and
      // its "restored" may not follow.
      hidden_ = false;
      minimised_ = false;
      break;
    case Change::Hidden:
      hidden_ = true;
      break;
    case Change::Minimised:
      minimised_ = true;
      break;
    case Change::Restored:
      minimised_ = false;
      break;
    case Change::FocusGained:
      unfocused_ = false;
      break;
    case Change::FocusLost:
      unfocused_ = true;
      break;
  }
}

std::string_view PauseWhenHidden::reason() const {
  if (minimised_) return "window minimised";
  if (hidden_) return "window hidden";
  if (unfocused_) return "window lost the focus";
  return {};
}

}  // namespace app
