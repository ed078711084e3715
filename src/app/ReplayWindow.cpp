/*
 * Draws an engine's current state into a window and sleeps until the frame's time is over, so the
 * caller's loop runs at the recorded pace. due_ carries the schedule from one show to the next.
 */
#include "app/ReplayWindow.h"

#include <SDL.h>

#include <thread>

#include "platform/KeepLibrariesMapped.h"
#include "platform/input/Letterbox.h"
#include "platform/render/FrameDrawing.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/ui/UiRenderer.h"
#include "platform/window/SdlWindow.h"

namespace app {

ReplayWindow::ReplayWindow()
    : window_(std::make_unique<platform::SdlWindow>(platform::SdlWindow::Options{})),
      scene_(std::make_unique<platform::SceneRenderer>()),
      ui_(std::make_unique<platform::UiRenderer>()),
      due_(std::chrono::steady_clock::now()) {
  platform::keepLoadedLibrariesMapped();  // the window's plugins are in now
}

// Defined here because the unique_ptr members need their complete types. They go in reverse order,
// so both renderers are destroyed before the window.
ReplayWindow::~ReplayWindow() = default;

bool ReplayWindow::show(engine::Engine& engine, double frameSeconds) {
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    if (event.type == SDL_QUIT) return false;
  }
  const glm::ivec2 windowSize = window_->windowSize();
  const glm::ivec2 drawable = window_->drawableSize();
  const platform::Viewport viewport =
      platform::Letterbox::fit(windowSize.x, windowSize.y).toViewport(drawable.y);
  // With no area to draw in, the frame is skipped but its time still passes.
  if (viewport.width > 0 && viewport.height > 0) {
    platform::drawFrame(engine, *scene_, *ui_, drawable, viewport);
    window_->swap();
  }
  // Added to the previous due time, not to now, so drawing time is absorbed: after 5 ms of
  // drawing, a 16 ms frame sleeps about 11.
  due_ += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
      std::chrono::duration<double>(frameSeconds));
  // A machine slower than the recording's shows the frames as they come, never racing after.
  const auto now = std::chrono::steady_clock::now();
  if (due_ < now) due_ = now;
  std::this_thread::sleep_until(due_);
  return true;
}

}  // namespace app
