#include "app/FrameLog.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/Log.h"

namespace app {

namespace {

double seconds(FrameLog::Clock::duration duration) {
  return std::chrono::duration<double>(duration).count();
}

}  // namespace

FrameLog::FrameLog(engine::Log& log) {
  const char* path = std::getenv(kVariable);
  if (path == nullptr || *path == '\0') return;
  file_.reset(std::fopen(path, "w"));
  if (!file_) {
    log.error(std::string("cannot write the frame log ") + path + ": " + std::strerror(errno));
    return;
  }
  // A long headless run writes tens of thousands of lines; a large buffer keeps that to a few
  // writes instead of one per frame.
  constexpr std::size_t kBuffer = std::size_t{1} << 20U;
  buffer_ = std::make_unique_for_overwrite<char[]>(kBuffer);
  std::setvbuf(file_.get(), buffer_.get(), _IOFBF, kBuffer);
}

void FrameLog::record(Clock::time_point start, Clock::time_point end, double gameTime, int scene) {
  if (!file_) return;
  // Written with to_chars, not printf: a headless run ends a frame every few microseconds, and
  // printf's parsing of the format took a tenth of such a run. The text is the same.
  char line[kLineLength];
  char* at = line;
  char* const last = line + sizeof line;
  bool fits = true;
  // Each field and the space after it; the last space becomes the line's end.
  const auto put = [&](auto value, auto... format) {
    fits = fits && at < last - 1;
    if (!fits) return;
    const std::to_chars_result written = std::to_chars(at, last - 1, value, format...);
    fits = written.ec == std::errc();
    if (!fits) return;
    at = written.ptr;
    *at++ = ' ';
  };
  put(seconds(end.time_since_epoch()), std::chars_format::fixed, 6);
  put(seconds(end - start), std::chars_format::fixed, 7);
  put(gameTime, std::chars_format::fixed, 6);
  put(scene);
  if (fits) {
    at[-1] = '\n';
    std::fwrite(line, 1, static_cast<std::size_t>(at - line), file_.get());
  } else {  // a clock or game time too long for the line: printf has no limit
    std::fprintf(file_.get(), "%.6f %.7f %.6f %d\n", seconds(end.time_since_epoch()),
                 seconds(end - start), gameTime, scene);
  }
  if (!flushed_ || scene != scene_) {
    std::fflush(file_.get());
    flushed_ = true;
    scene_ = scene;
  }
}

}  // namespace app
