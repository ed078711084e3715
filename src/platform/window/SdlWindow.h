#pragma once

#include <SDL.h>

#include <optional>

#include <glm/glm.hpp>

#include "platform/window/WindowError.h"
#include "platform/window/WindowPlacement.h"

namespace platform {

// The game's window: SDL video, events and game controllers, an OpenGL ES 3.0 context (the
// dialect WebGL2 speaks, so one renderer serves desktop and browser) made current on this
// thread, and vsync. One per process.
class SdlWindow {
 public:
  static constexpr const char* kTitle = "Firecracker Square";

  struct Options {
    int width = 540;
    int height = 960;
    bool hidden = false;
    // Where the player left the window; used when it is still on a screen, else the default
    // size centred.
    std::optional<WindowPlacement> placement;
  };

  // Throws WindowError (message suggests --headless or a virtual display) when no display.
  explicit SdlWindow(const Options& options);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  glm::ivec2 windowSize() const;    // window units (mouse coordinates)
  glm::ivec2 drawableSize() const;  // GL pixels
  void swap();

  // F11: full screen on the window's display, and back to the window as it was.
  void toggleFullScreen();
  bool fullScreen() const;
  // The windowed place and size (the one to come back to while full screen) to remember.
  WindowPlacement placement() const;
  // Whether the window opened where Options::placement said.
  bool restored() const { return restored_; }

  // The screen saver and display sleep stay off while `awake` is true.
  void keepScreenAwake(bool awake);
  // Samples per pixel of the window's framebuffer (1 without multisampling).
  int samples() const { return samples_; }

 private:
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  int samples_ = 1;
  bool restored_ = false;
  DesktopRect windowed_;       // the windowed place while full screen
  std::optional<bool> awake_;  // unknown until first asked
};

}  // namespace platform
