#include "app/FrameLog.h"

#include <cerrno>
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
  std::fprintf(file_.get(), "%.6f %.7f %.6f %d\n", seconds(end.time_since_epoch()),
               seconds(end - start), gameTime, scene);
  if (!flushed_ || scene != scene_) {
    std::fflush(file_.get());
    flushed_ = true;
    scene_ = scene;
  }
}

}  // namespace app
