#pragma once

#include <chrono>
#include <cstdio>
#include <memory>

namespace engine {
class Log;
}  // namespace engine

namespace app {

// Per-frame times for the benchmarks in bench/. When the environment variable FS_FRAME_LOG names
// a file, every frame of the run appends one line to it:
//
//     <end> <work> <game time> <scene>
//
// the steady clock at the frame's end and the frame's own work (both in seconds; the pacing
// sleep is not work), the game's clock after the frame, and the build index of the scene the
// frame left active. The first line, and each line whose scene differs from the one before, is
// flushed at once, so a watcher sees the first frame and the end of the loading bar; the rest go
// out in large writes. Without the variable nothing is opened and recording costs a
// branch.
class FrameLog {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr const char* kVariable = "FS_FRAME_LOG";

  // A file that cannot be created is reported as an error in `log`, and the run goes on.
  explicit FrameLog(engine::Log& log);

  void record(Clock::time_point start, Clock::time_point end, double gameTime, int scene);

 private:
  static constexpr std::size_t kLineLength = 96;  // a line of ordinary clocks is under 50

  struct Close {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };
  // The file's buffer, ours: the C library sizes one it allocates itself by the file system's
  // block, whatever size it is asked for. Declared first, so that it outlives the file.
  std::unique_ptr<char[]> buffer_;
  std::unique_ptr<std::FILE, Close> file_;
  bool flushed_ = false;
  int scene_ = 0;
};

}  // namespace app
