#include "app/PauseWhenHidden.h"

namespace app {

void PauseWhenHidden::apply(Change change) {
  using enum Change;
  if (change == Hidden || change == Shown) hidden_ = change == Hidden;
  // A window shown again is no longer minimised either: X11 unmaps a minimised window, and the
  // "restored" may never follow.
  if (change == Minimised || change == Restored || change == Shown) {
    minimised_ = change == Minimised;
  }
  if (change == FocusLost || change == FocusGained) unfocused_ = change == FocusLost;
}

std::string_view PauseWhenHidden::reason() const {
  if (minimised_) return "window minimised";
  if (hidden_) return "window hidden";
  if (unfocused_) return "window lost the focus";
  return {};
}

}  // namespace app
