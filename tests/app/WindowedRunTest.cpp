#include <gtest/gtest.h>
#include <stb_image.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "app/WindowedRunner.h"
#include "support/Command.h"
#include "support/TemporaryDirectory.h"

namespace {

namespace fs = std::filesystem;

using GameRun = testsupport::CommandRun;

// Runs a command line; its output is stdout and stderr together.
GameRun runCommand(const std::string& command) {
  return testsupport::runCommand(command + " 2>&1");
}

TEST(WindowedRunTest, ScreenshotsGoBesideThePreferencesNamedByTheSecondWithoutOverwriting) {
  testsupport::TemporaryDirectory temporary{"firecracker-shots"};
  using namespace std::chrono;
  const system_clock::time_point at =
      sys_days{year{2024} / 3 / 9} + hours{13} + minutes{5} + seconds{7} + milliseconds{400};
  const fs::path prefs = temporary / "prefs.sqlite3";
  const fs::path first = app::screenshotPathBeside(prefs, at);
  EXPECT_EQ(first, temporary / "screenshot-20240309T130507Z.png");
  std::ofstream(first) << "taken";
  const fs::path second = app::screenshotPathBeside(prefs, at);
  EXPECT_EQ(second, temporary / "screenshot-20240309T130507Z-2.png");
  std::ofstream(second) << "taken";
  EXPECT_EQ(app::screenshotPathBeside(prefs, at), temporary / "screenshot-20240309T130507Z-3.png");
}

// Without a display the game says what to do instead, in one line of its own (the system's
// libraries may add theirs), and exits with 1.
TEST(WindowedRunTest, WithoutADisplayTheGameSuggestsHeadlessOrAVirtualDisplay) {
  const GameRun run =
      runCommand("env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11,wayland " FS_FIRECRACKER
                 " --seed 1 --prefs /nonexistent-dir-for-window-test/prefs.sqlite3");
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(run.output.find("--headless"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("xvfb-run"), std::string::npos) << run.output;
  int ownLines = 0;
  for (std::size_t at = run.output.find("firecracker:"); at != std::string::npos;
       at = run.output.find("firecracker:", at + 1)) {
    ++ownLines;
  }
  EXPECT_EQ(ownLines, 1) << run.output;
}

// The real game in a window on a virtual display: frame N (the home panel over the square)
// lands in the file as the whole letterbox of the default window, not a blank or black picture.
TEST(WindowedRunTest, UnderAVirtualDisplayTheFrameAskedForIsSavedAsAPicture) {
  if (!fs::exists("/usr/bin/xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
  testsupport::TemporaryDirectory temporary{"firecracker-window"};
  const fs::path shot = temporary / "frame.png";
  // The sanitizer build's leak check leaves out only the system libraries (config/lsan.supp).
  const GameRun run = runCommand(
      "xvfb-run -a -s '-screen 0 "
      "1080x1920x24' " FS_FIRECRACKER " --screenshot " +
      shot.string() + " --frames 300 --seed 5 --prefs " + (temporary / "prefs.sqlite3").string());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("saved frame 300 to " + shot.string()), std::string::npos)
      << run.output;

  int width = 0, height = 0, channels = 0;
  stbi_uc* pixels = stbi_load(shot.c_str(), &width, &height, &channels, 3);
  ASSERT_NE(pixels, nullptr) << "not a readable PNG";
  EXPECT_EQ(width, 540);
  EXPECT_EQ(height, 960);
  std::set<int> colours;
  long brightness = 0;
  const long count = static_cast<long>(width) * height;
  for (long i = 0; i < count; ++i) {
    const stbi_uc* p = pixels + i * 3;
    colours.insert((p[0] << 16) | (p[1] << 8) | p[2]);
    brightness += p[0] + p[1] + p[2];
  }
  stbi_image_free(pixels);
  EXPECT_GT(colours.size(), 500U) << "a flat picture";
  EXPECT_GT(brightness / (3 * count), 30) << "a black picture";
}

// A film that could not be saved is refused before the first frame, with the reason; no window
// or display is needed to find out.
TEST(WindowedRunTest, AScreenshotPathThatCannotBeWrittenFailsBeforeTheFirstFrame) {
  testsupport::TemporaryDirectory temporary{"firecracker-noshot"};
  const std::string shot = (temporary / "missing-folder" / "frame.png").string();
  const GameRun run =
      runCommand("env -u DISPLAY -u WAYLAND_DISPLAY " FS_FIRECRACKER " --screenshot " + shot +
                 " --frames 100000 --prefs " + (temporary / "prefs.sqlite3").string());
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(
      run.output.find("cannot save the screenshot to " + shot + ": No such file or directory"),
      std::string::npos)
      << run.output;
  EXPECT_FALSE(fs::exists(temporary / "prefs.sqlite3")) << "refused before the game started";
}

}  // namespace
