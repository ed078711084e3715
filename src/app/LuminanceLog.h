#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "platform/render/Viewport.h"

namespace engine {
class Log;
}  // namespace engine

namespace app {

// The picture's brightness frame by frame, for the check that the game's flashes stay within
// what is safe to look at. When the environment variable FS_LUMINANCE_LOG names a file, the
// window reads back every frame it draws and appends one line to it:
//
//     <game time> <mean relative luminance>
//
// the game's clock after the frame and the mean relative luminance of the game's viewport
// (0 black .. 1 white, letterbox bars left out). The window then steps 1/60 s of game time a
// frame, so the lines are at a fixed step however long a frame takes to draw. Without the
// variable nothing is opened or read back.
class LuminanceLog {
 public:
  static constexpr const char* kVariable = "FS_LUMINANCE_LOG";

  // A file that cannot be created is reported as an error in `log`, and the run goes on.
  explicit LuminanceLog(engine::Log& log);

  bool recording() const { return file_ != nullptr; }
  // Reads back the frame just drawn (before it is swapped); throws std::runtime_error when the
  // picture cannot be read.
  void record(const platform::Viewport& viewport, double gameTime);

 private:
  struct Close {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };
  std::unique_ptr<std::FILE, Close> file_;
  std::vector<std::uint8_t> pixels_;
};

}  // namespace app
