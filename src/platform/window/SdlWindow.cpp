/*
 * Opens an SDL window with an OpenGL ES 3.0 context, then passes size, swap, full-screen and
 * screen-saver requests on to SDL. The constructor goes from SDL start-up through choosing a place
 * and creating window and context to vsync, and shuts SDL down itself before it throws, since no
 * destructor runs then. windowed_ is shared by the constructor, toggleFullScreen() and
 * placement(): it holds the rectangle to return to while the window fills the screen.
 */
#include "platform/window/SdlWindow.h"

#include <string>
#include <vector>

namespace platform {

namespace {

std::string noWindow(const std::string& why) {
  return "cannot open the game window (" + why +
         "); run with --headless, or start it on a virtual display such as "
         "xvfb-run -a build/release/firecracker";
}

// Must run before SDL_CreateWindow, which already reads these attributes to choose the window's
// pixel format. One sample turns multisampling off; 4 would ask for one buffer with 4 samples.
void requestContext(int samples) {
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 1 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 1 ? samples : 0);
}

std::vector<DesktopRect> displayBounds() {
  std::vector<DesktopRect> displays;
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect bounds;
    // A display that cannot be read is skipped. With none left, fitsOn() fails and the window
    // opens centred.
    if (SDL_GetDisplayBounds(i, &bounds) == 0) {
      displays.push_back({bounds.x, bounds.y, bounds.w, bounds.h});
    }
  }
  return displays;
}

}  // namespace

SdlWindow::SdlWindow(const Options& options) {
  // The game decides about the screen saver (keepScreenAwake), not SDL's default.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    // Copied first, as SDL_GetError points into SDL's own storage.
    const std::string why = SDL_GetError();
    SDL_Quit();
    throw WindowError(noWindow(why));
  }
  // Rumble needs controllers; a machine without them still plays.
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  DesktopRect place{static_cast<int>(SDL_WINDOWPOS_CENTERED),
                    static_cast<int>(SDL_WINDOWPOS_CENTERED), options.width, options.height};
  const std::vector<DesktopRect> displays = displayBounds();
  // A place that no longer fits is dropped whole, its size and full-screen flag included.
  if (options.placement && options.placement->fitsOn(displays)) {
    place = options.placement->rect;
    restored_ = true;
    if (options.placement->fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  }
  windowed_ = place;
  // A plain framebuffer: the 3D view multisamples offscreen as its quality asks, and the UI's
  // pictures carry their own soft edges.
  for (int samples : {1}) {
    requestContext(samples);
    window_ = SDL_CreateWindow(kTitle, place.x, place.y, place.width, place.height, flags);
    if (window_ == nullptr) continue;
    context_ = SDL_GL_CreateContext(window_);
    if (context_ != nullptr) {
      samples_ = samples;
      break;
    }
    SDL_DestroyWindow(window_);
    // Cleared so that the test after the loop does not see a destroyed window.
    window_ = nullptr;
  }
  if (window_ == nullptr || context_ == nullptr) {
    const std::string why = SDL_GetError();
    SDL_Quit();
    throw WindowError(noWindow("no OpenGL ES 3.0 context: " + why));
  }
  SDL_GL_MakeCurrent(window_, context_);
  // Vsync paces the frames; a driver without it leaves the loop's own cap to do so.
  if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
  // awake_ is still empty, which differs from false, so this call does reach SDL.
  keepScreenAwake(false);
}

SdlWindow::~SdlWindow() {
  // The context goes before the window it was made for.
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
  SDL_EnableScreenSaver();
  SDL_Quit();
}

glm::ivec2 SdlWindow::windowSize() const {
  glm::ivec2 size(0);
  SDL_GetWindowSize(window_, &size.x, &size.y);
  return size;
}

glm::ivec2 SdlWindow::drawableSize() const {
  glm::ivec2 size(0);
  SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
  return size;
}

void SdlWindow::swap() {
  SDL_GL_SwapWindow(window_);
}

bool SdlWindow::fullScreen() const {
  // SDL_WINDOW_FULLSCREEN_DESKTOP contains the SDL_WINDOW_FULLSCREEN bit, so either kind of full
  // screen counts.
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void SdlWindow::toggleFullScreen() {
  if (fullScreen()) {
    SDL_SetWindowFullscreen(window_, 0);
    // A window that opened full screen has no windowed size of its own for SDL to go back to.
    SDL_SetWindowSize(window_, windowed_.width, windowed_.height);
    SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    return;
  }
  // Read before the switch: afterwards placement() would only hand back the old windowed_.
  windowed_ = placement().rect;
  SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
}

WindowPlacement SdlWindow::placement() const {
  // SDL knows nothing of the view's level, so quality stays empty in both returns.
  if (fullScreen()) return {windowed_, true, std::nullopt};
  WindowPlacement now;
  SDL_GetWindowPosition(window_, &now.rect.x, &now.rect.y);
  SDL_GetWindowSize(window_, &now.rect.width, &now.rect.height);
  return now;
}

void SdlWindow::keepScreenAwake(bool awake) {
  if (awake_ == awake) return;
  awake_ = awake;
  if (awake) {
    SDL_DisableScreenSaver();
  } else {
    SDL_EnableScreenSaver();
  }
}

}  // namespace platform
