/*
 * Answers the game's platform questions from the browser: small JavaScript functions return plain
 * numbers, which the methods turn into engine and chrono types. The methods do not depend on one
 * another. Only keepScreenAwake carries state from call to call, partly in askedAwake_ and partly
 * in the lock record that fs_wake_lock keeps on Module.
 */
#include "platform/web/BrowserAppServices.h"

#include <emscripten.h>

#include <string>

namespace platform {

namespace {

// clang-format off
EM_JS(int, fs_open_tab, (const char* url, int length), {
  const opened = window.open(UTF8ToString(url, length), "_blank", "noopener");
  return opened === null ? 0 : 1;
});

// Only a plain false counts as offline; a browser that does not report the state passes as online.
EM_JS(int, fs_online, (), {
  return navigator.onLine === false ? 0 : 1;
});

// getTimezoneOffset is UTC minus local time, so the sign is turned: two hours ahead of UTC gives
// -120 there, 120 here and 7200 seconds from utcOffset. It is asked for the given instant, so
// daylight saving on that date counts.
EM_JS(double, fs_utc_offset_minutes, (double millis), {
  return -new Date(millis).getTimezoneOffset();
});

// The lock is released by the browser when the page hides; `awake` 0 releases it at once.
EM_JS(void, fs_wake_lock, (int awake), {
  const state = Module.fsWakeLock || (Module.fsWakeLock = { lock: null, pending: false });
  if (!awake) {
    if (state.lock) state.lock.release().catch(() => {});
    state.lock = null;
    return;
  }
  if (state.pending || (state.lock && !state.lock.released) || !navigator.wakeLock) return;
  state.pending = true;
  navigator.wakeLock.request("screen").then((lock) => {
    state.lock = lock;
    state.pending = false;
  }).catch(() => {
    state.pending = false;
  });
});
// clang-format on

}  // namespace

void BrowserAppServices::openUrl(std::string_view url) {
  const bool web = url.starts_with("https://") || url.starts_with("http://");
  if (!web) {
    log_.warning("not opening \"" + std::string(url) + "\": only http and https addresses open");
    return;
  }
  if (fs_open_tab(url.data(), static_cast<int>(url.size())) == 0) {
    log_.warning("the browser did not open a tab for " + std::string(url));
  }
}

engine::Reachability BrowserAppServices::reachability() const {
  return fs_online() != 0 ? engine::Reachability::ViaLocalAreaNetwork
                          : engine::Reachability::NotReachable;
}

std::chrono::system_clock::time_point BrowserAppServices::utcNow() const {
  return std::chrono::system_clock::now();
}

std::chrono::seconds BrowserAppServices::utcOffset(std::chrono::system_clock::time_point at) const {
  const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(at.time_since_epoch());
  return std::chrono::seconds(
      static_cast<long long>(fs_utc_offset_minutes(static_cast<double>(millis.count()))) * 60);
}

void BrowserAppServices::keepScreenAwake(bool awake, bool pageVisible) {
  // Calling this every frame does not pile up requests: fs_wake_lock returns early while one is
  // pending or a lock is held, and asks anew once the browser has released it.
  if (awake && pageVisible) {
    fs_wake_lock(1);
  } else if (askedAwake_ && !awake) {
    fs_wake_lock(0);
  }
  askedAwake_ = awake;
}

}  // namespace platform
