#pragma once

#include <string_view>

namespace app {

// The window's part in pausing: the game stops, as a phone game does when sent to the
// background, while its window is hidden, minimised or without the keyboard focus, and goes on
// once it is shown, restored and focused again. The window starts out counted as shown and
// focused: a display without a window manager never says that it gave the focus.
class PauseWhenHidden {
 public:
  enum class Change { Shown, Hidden, Minimised, Restored, FocusGained, FocusLost };

  void apply(Change change);
  bool paused() const { return hidden_ || minimised_ || unfocused_; }
  // The first reason it is paused, for the log; empty while it runs.
  std::string_view reason() const;

 private:
  bool hidden_ = false;
  bool minimised_ = false;
  bool unfocused_ = false;
};

}  // namespace app
