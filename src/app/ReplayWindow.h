#pragma once

#include <chrono>
#include <memory>

namespace engine {
class Engine;
}  // namespace engine

namespace platform {
class SceneRenderer;
class SdlWindow;
class UiRenderer;
}  // namespace platform

namespace app {

// The window a replay is watched in: each frame the replay has run is drawn as the game's window
// draws it (letterboxed, the 3D view and the UI), then held for the frame's recorded time, so
// the run plays at the pace it was played. Nothing of the window reaches the game: its input,
// size and clock all come from the recording.
class ReplayWindow {
 public:
  // Opens the window; throws std::runtime_error (suggesting --headless) without a display.
  ReplayWindow();
  ~ReplayWindow();
  ReplayWindow(const ReplayWindow&) = delete;
  ReplayWindow& operator=(const ReplayWindow&) = delete;

  // Shows the frame just run for `frameSeconds`; false once the player has closed the window.
  bool show(engine::Engine& engine, double frameSeconds);

 private:
  std::unique_ptr<platform::SdlWindow> window_;
  std::unique_ptr<platform::SceneRenderer> scene_;
  std::unique_ptr<platform::UiRenderer> ui_;
  std::chrono::steady_clock::time_point due_;
};

}  // namespace app
