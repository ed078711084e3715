/*
 * Ties the game to its canvas: the constructor makes the WebGL2 context and hooks the page's
 * events, and static callbacks get the object back through their `self` pointer and pass the
 * events to the input source as PageInputEvents. Layout works in two units, CSS pixels for the
 * letterbox and pointer positions, device pixels for the canvas. layOut has to succeed once before
 * offerPicture does anything, since the viewport starts empty. Hiding the page releases held
 * input, suspends audio and then calls onHidden; showing it resumes audio.
 */
#include "platform/web/BrowserPage.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

constexpr const char* kCanvas = "#canvas";

// clang-format off
// Browsers start audio only after a gesture; the gesture's own handler must ask.
EM_JS(void, fs_audio_resume, (), {
  if (typeof AL === "undefined" || !AL.currentCtx) return;
  const audio = AL.currentCtx.audioCtx;
  if (audio.state === "suspended") audio.resume().catch(() => {});
});

// Only a running context is suspended, the mirror of fs_audio_resume. Both do nothing until OpenAL
// has a context.
EM_JS(void, fs_audio_suspend, (), {
  if (typeof AL === "undefined" || !AL.currentCtx) return;
  const audio = AL.currentCtx.audioCtx;
  if (audio.state === "running") audio.suspend().catch(() => {});
});

// The text is allocated on the wasm heap and belongs to the caller, who frees it; audioState does
// so.
EM_JS(char*, fs_audio_state, (), {
  const state = typeof AL === "undefined" || !AL.currentCtx ? "none" : AL.currentCtx.audioCtx.state;
  const size = lengthBytesUTF8(state) + 1;
  const text = _malloc(size);
  stringToUTF8(state, text, size);
  return text;
});
// The canvas's rows run top to bottom, GL's viewport from the bottom-left. The copy is made at
// once, while the frame is still on the canvas; the file is offered when it is encoded. Each
// offer is counted in window.firecrackerPictures, which the page's tests read.
EM_JS(void, fs_offer_picture, (int x, int y, int width, int height, const char* name), {
  const source = Module.canvas;
  const copy = document.createElement("canvas");
  copy.width = width;
  copy.height = height;
  copy.getContext("2d").drawImage(source, x, source.height - y - height, width, height, 0, 0,
                                  width, height);
  const fileName = UTF8ToString(name);
  copy.toBlob(function (blob) {
    // toBlob hands over null when the picture cannot be encoded; then nothing is offered or
    // counted.
    if (!blob) return;
    const link = document.createElement("a");
    link.href = URL.createObjectURL(blob);
    link.download = fileName;
    document.body.appendChild(link);
    link.click();
    link.remove();
    // The download reads the blob through this address after click() has returned, so the address
    // is kept for a minute before it is revoked.
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 60000);
    window.firecrackerPictures = (window.firecrackerPictures || 0) + 1;
    window.firecrackerLastPicture = { name: fileName, bytes: blob.size };
  }, "image/png");
});
// clang-format on

glm::vec2 at(long x, long y) {
  return {static_cast<float>(x), static_cast<float>(y)};
}

}  // namespace

BrowserPage::BrowserPage(WebInputSource& input) : input_(input) {
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  attributes.alpha = EM_FALSE;
  attributes.depth = EM_TRUE;
  attributes.stencil = EM_TRUE;
  attributes.antialias = EM_TRUE;
  // Every frame is drawn whole; nothing reads the canvas back.
  attributes.preserveDrawingBuffer = EM_FALSE;
  // Failure comes back as zero or a negative number. Throwing here leaves no callbacks behind,
  // because they are hooked further down and the destructor does not run for a half-built object.
  context_ = emscripten_webgl_create_context(kCanvas, &attributes);
  if (context_ <= 0) {
    throw PageError("this browser cannot draw the game: it has no WebGL2");
  }
  emscripten_webgl_make_context_current(context_);

  // Every callback is given `this`, so the object must stay at its address until the destructor
  // unhooks them.
  emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, &onTouch);
  emscripten_set_touchmove_callback(kCanvas, this, EM_TRUE, &onTouch);
  emscripten_set_touchend_callback(kCanvas, this, EM_TRUE, &onTouch);
  emscripten_set_touchcancel_callback(kCanvas, this, EM_TRUE, &onTouch);
  emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, &onMouse);
  emscripten_set_mousemove_callback(kCanvas, this, EM_TRUE, &onMouse);
  emscripten_set_mouseup_callback(kCanvas, this, EM_TRUE, &onMouse);
  emscripten_set_wheel_callback(kCanvas, this, EM_TRUE, &onWheel);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &onKey);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &onKey);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &onFocus);
  emscripten_set_visibilitychange_callback(this, EM_TRUE, &onVisibility);
  emscripten_set_beforeunload_callback(this, &onUnload);
  // The event reports changes only, so a page opened in a background tab has to be asked for its
  // state once.
  EmscriptenVisibilityChangeEvent visibility;
  if (emscripten_get_visibility_status(&visibility) == EMSCRIPTEN_RESULT_SUCCESS) {
    visible_ = visibility.hidden == EM_FALSE;
  }
}

BrowserPage::~BrowserPage() {
  // Listeners go first, so that no event reaches an object that is being torn down. The call
  // removes every listener set through emscripten's HTML5 interface, not just those hooked here.
  emscripten_html5_remove_all_event_listeners();
  emscripten_webgl_destroy_context(context_);
}

bool BrowserPage::layOut() {
  double cssWidth = 0;
  double cssHeight = 0;
  emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
  const double ratio = emscripten_get_device_pixel_ratio();
  // Device pixels, rounded to the nearest: 360 by 640 CSS pixels at a ratio of 2.5 make a canvas
  // of 900 by 1600.
  const glm::ivec2 drawable(static_cast<int>(std::lround(cssWidth * ratio)),
                            static_cast<int>(std::lround(cssHeight * ratio)));
  // Setting a canvas's size clears it, even to the size it already has, so it is touched only on a
  // change.
  if (drawable != drawable_) {
    emscripten_set_canvas_element_size(kCanvas, drawable.x, drawable.y);
    drawable_ = drawable;
  }
  // Fitted in CSS pixels, the unit in which the touch and mouse callbacks report positions.
  const Letterbox box = Letterbox::fit(static_cast<int>(std::lround(cssWidth)),
                                       static_cast<int>(std::lround(cssHeight)));
  const Viewport viewport = box.toViewport(drawable_.y);
  // The last usable box, viewport and input mapping stay in force while the page has no area;
  // drawable_ has already taken the new size.
  if (viewport.width <= 0 || viewport.height <= 0) return false;
  box_ = box;
  viewport_ = viewport;
  input_.setLetterbox(box_, glm::vec2(viewport_.width, viewport_.height));
  return true;
}

void BrowserPage::offerPicture(const std::string& fileName) const {
  if (viewport_.width <= 0 || viewport_.height <= 0) return;
  // The viewport's y counts from the bottom and the copy's from the top: on a canvas 900 high, a
  // viewport at y 50 with height 700 is copied from row 900 - 50 - 700 = 150.
  fs_offer_picture(viewport_.x, viewport_.y, viewport_.width, viewport_.height, fileName.c_str());
}

int BrowserPage::onTouch(int type, const EmscriptenTouchEvent* event, void* self) {
  auto& page = *static_cast<BrowserPage*>(self);
  const EmscriptenTouchEvent& touches = *event;
  using Kind = PageInputEvent::Kind;
  // A cancelled touch falls into the last case and ends like a lifted finger, so none stays held.
  const Kind kind = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? Kind::TouchStart
                    : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? Kind::TouchMove
                                                         : Kind::TouchEnd;
  for (int i = 0; i < touches.numTouches; ++i) {
    const EmscriptenTouchPoint& touch = touches.touches[i];
    // The list also carries fingers that did nothing in this event: with two down and one moving,
    // only the moving one is passed on.
    if (touch.isChanged == EM_FALSE) continue;
    page.input_.handle({kind, touch.identifier, at(touch.targetX, touch.targetY), 0});
  }
  if (type == EMSCRIPTEN_EVENT_TOUCHEND) fs_audio_resume();
  // Handled here: no scrolling, no zooming of the page, no mouse events made up from touches.
  return EM_TRUE;
}

int BrowserPage::onMouse(int type, const EmscriptenMouseEvent* event, void* self) {
  auto& page = *static_cast<BrowserPage*>(self);
  const EmscriptenMouseEvent& mouse = *event;
  using Kind = PageInputEvent::Kind;
  // Only the main button plays; presses and releases of the others are left to the browser. Moves
  // are let through whatever their button field says.
  if (type != EMSCRIPTEN_EVENT_MOUSEMOVE && mouse.button != 0) return EM_FALSE;
  const Kind kind = type == EMSCRIPTEN_EVENT_MOUSEDOWN ? Kind::MouseDown
                    : type == EMSCRIPTEN_EVENT_MOUSEUP ? Kind::MouseUp
                                                       : Kind::MouseMove;
  page.input_.handle({kind, 0, at(mouse.targetX, mouse.targetY), 0});
  if (type == EMSCRIPTEN_EVENT_MOUSEUP) fs_audio_resume();
  return EM_TRUE;
}

int BrowserPage::onWheel(int /*type*/, const EmscriptenWheelEvent* event, void* self) {
  auto& page = *static_cast<BrowserPage*>(self);
  const EmscriptenWheelEvent& wheel = *event;
  // A notch is 100 pixels or 3 lines of scrolling; scrolling down moves away (zoom out).
  const double perNotch = wheel.deltaMode == DOM_DELTA_PIXEL  ? 100.0
                          : wheel.deltaMode == DOM_DELTA_LINE ? 3.0
                                                              : 1.0;
  // The sign is turned so that scrolling up is positive: a deltaY of 100 pixels gives -1 notch,
  // and -6 lines give 2.
  const auto notches = static_cast<float>(-wheel.deltaY / perNotch);
  page.input_.handle(
      {PageInputEvent::Kind::Wheel, 0, at(wheel.mouse.targetX, wheel.mouse.targetY), notches});
  return EM_TRUE;
}

int BrowserPage::onKey(int type, const EmscriptenKeyboardEvent* event, void* self) {
  auto& page = *static_cast<BrowserPage*>(self);
  const EmscriptenKeyboardEvent& key = *event;
  if (type == EMSCRIPTEN_EVENT_KEYUP) fs_audio_resume();
  // Key repeats are not filtered, so a held key sends its down event again and again.
  const bool down = type == EMSCRIPTEN_EVENT_KEYDOWN;
  if (std::strcmp(key.key, "Escape") == 0) {
    page.input_.handle(
        {down ? PageInputEvent::Kind::BackDown : PageInputEvent::Kind::BackUp, 0, glm::vec2(0), 0});
    return EM_TRUE;
  }
  // By the key's place, so it is the same key in every layout; the browser keeps its own
  // shortcuts with P (a release always counts, so the key never stays held).
  const bool shortcut = key.ctrlKey || key.metaKey || key.altKey;
  if (std::strcmp(key.code, "KeyP") == 0 && !(down && shortcut)) {
    page.input_.handle({down ? PageInputEvent::Kind::PhotoDown : PageInputEvent::Kind::PhotoUp, 0,
                        glm::vec2(0), 0});
    return EM_TRUE;
  }
  // An unhandled key keeps its browser meaning; the EM_TRUE returned above suppresses it.
  return EM_FALSE;
}

int BrowserPage::onFocus(int /*type*/, const EmscriptenFocusEvent* /*event*/, void* self) {
  // With the focus gone, key releases go elsewhere, so the input source is told at once.
  static_cast<BrowserPage*>(self)->input_.handle({PageInputEvent::Kind::Blur, 0, glm::vec2(0), 0});
  return EM_FALSE;
}

int BrowserPage::onVisibility(int /*type*/, const EmscriptenVisibilityChangeEvent* event,
                              void* self) {
  const EmscriptenVisibilityChangeEvent& visibility = *event;
  static_cast<BrowserPage*>(self)->setVisible(visibility.hidden == EM_FALSE);
  return EM_FALSE;
}

const char* BrowserPage::onUnload(int /*type*/, const void* /*reserved*/, void* self) {
  auto& page = *static_cast<BrowserPage*>(self);
  // Leaving can follow hiding, so onHidden may run more than once and has to bear repeats. It is
  // empty until the owner sets it.
  if (page.onHidden) page.onHidden();
  return nullptr;  // no question to the player
}

void BrowserPage::setVisible(bool visible) {
  visible_ = visible;
  if (visible) {
    fs_audio_resume();
    return;
  }
  // Input is released and audio suspended before onHidden, so the owner's handler runs last.
  input_.handle({PageInputEvent::Kind::Blur, 0, glm::vec2(0), 0});
  fs_audio_suspend();
  if (onHidden) onHidden();
}

std::string BrowserPage::audioState() {
  char* text = fs_audio_state();
  std::string state(text);
  std::free(text);
  return state;
}

}  // namespace platform
