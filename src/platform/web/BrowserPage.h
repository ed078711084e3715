#pragma once

#include <functional>
#include <stdexcept>
#include <string>

#include <glm/glm.hpp>

#include "platform/input/Letterbox.h"
#include "platform/render/Viewport.h"
#include "platform/web/WebInputSource.h"

struct EmscriptenTouchEvent;
struct EmscriptenMouseEvent;
struct EmscriptenWheelEvent;
struct EmscriptenKeyboardEvent;
struct EmscriptenFocusEvent;
struct EmscriptenVisibilityChangeEvent;

namespace platform {

// Thrown when the page cannot give the game what it needs (no WebGL2).
class PageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The page around the game: the canvas "#canvas", which fills the page and is drawn at the
// device's pixel ratio, its WebGL2 context, and the page's input and visibility. Letterboxed to
// 9:16 as the desktop window is.
class BrowserPage {
 public:
  // Creates the WebGL2 context and hooks the page's events; throws PageError without WebGL2.
  explicit BrowserPage(WebInputSource& input);
  ~BrowserPage();
  BrowserPage(const BrowserPage&) = delete;
  BrowserPage& operator=(const BrowserPage&) = delete;

  // Fits the canvas to its size on the page and the pixel ratio; false while it has no area.
  bool layOut();
  const Letterbox& letterbox() const { return box_; }
  const Viewport& viewport() const { return viewport_; }
  glm::ivec2 drawableSize() const { return drawable_; }
  bool visible() const { return visible_; }

  // Offers the game's picture on the canvas (the letterbox, without the bars) to the player as
  // the download `fileName`. Only right after a frame is drawn: the browser clears the canvas
  // once the frame is shown.
  void offerPicture(const std::string& fileName) const;

  // Called when the page is hidden or left (the moment to store what is pending).
  std::function<void()> onHidden;

  // The page's audio (emscripten's OpenAL runs on one Web Audio context): "running",
  // "suspended" or "none".
  static std::string audioState();

 private:
  static int onTouch(int type, const EmscriptenTouchEvent* event, void* self);
  static int onMouse(int type, const EmscriptenMouseEvent* event, void* self);
  static int onWheel(int type, const EmscriptenWheelEvent* event, void* self);
  static int onKey(int type, const EmscriptenKeyboardEvent* event, void* self);
  static int onFocus(int type, const EmscriptenFocusEvent* event, void* self);
  static int onVisibility(int type, const EmscriptenVisibilityChangeEvent* event, void* self);
  static const char* onUnload(int type, const void* reserved, void* self);
  void setVisible(bool visible);

  WebInputSource& input_;
  int context_ = 0;
  Letterbox box_;
  Viewport viewport_{0, 0, 0, 0};
  glm::ivec2 drawable_{0, 0};
  bool visible_ = true;
};

}  // namespace platform
