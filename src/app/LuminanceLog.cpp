/*
 * Writes each recorded frame's game time and mean luminance as one line of text.
 */
#include "app/LuminanceLog.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/Log.h"
#include "platform/render/Luminance.h"
#include "platform/render/Screenshot.h"

namespace app {

LuminanceLog::LuminanceLog(engine::Log& log) {
  const char* path = std::getenv(kVariable);
  // An unset variable and an empty one both leave file_ null, which makes record() return before
  // the read-back.
  if (path == nullptr || *path == '\0') return;
  file_.reset(std::fopen(path, "w"));
  if (!file_) {
    log.error(std::string("cannot write the luminance log ") + path + ": " + std::strerror(errno));
  }
}

void LuminanceLog::record(const platform::Viewport& viewport, double gameTime) {
  if (!file_) return;
  platform::readViewport(viewport, pixels_, "the luminance log");
  std::fprintf(file_.get(), "%.6f %.6f\n", gameTime, platform::meanRelativeLuminance(pixels_));
}

}  // namespace app
