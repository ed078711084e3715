/*
 * Plays a haptic request as one browser vibration, taking only the duration from the preset's
 * rumble pattern, as a whole number of milliseconds.
 */
#include "platform/web/BrowserHaptics.h"

#include <emscripten.h>

#include "platform/haptics/RumblePattern.h"

namespace platform {

namespace {

// clang-format off
EM_JS(void, fs_vibrate, (int millis), {
  if (typeof navigator.vibrate === "function") navigator.vibrate(millis);
});
// clang-format on

}  // namespace

void BrowserHaptics::play(const engine::HapticRequest& request) {
  fs_vibrate(static_cast<int>(rumblePattern(request.preset).durationMs));
}

}  // namespace platform
