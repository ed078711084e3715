#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/ReplayReader.h"
#include "engine/core/Log.h"
#include "platform/SqlitePreferenceBackend.h"
#include "support/Command.h"
#include "support/TemporaryDirectory.h"

namespace {

namespace fs = std::filesystem;

// The monkey's clicks, drags, wheel turns and back keys go into the real window through the X
// server, each run of the game recording itself; every recording then replays headless to the
// same digests and the same store (the first also in a window), and the stores chain: each run ends
// where the next one begins, and the last ends as the file on disk.
TEST(WindowedReplayTest, AWindowedRunDrivenThroughTheXServerReplaysHeadless) {
  if (!fs::exists("/usr/bin/xvfb-run") || !fs::exists("/usr/bin/xdotool")) {
    GTEST_SKIP() << "xvfb-run or xdotool is not installed";
  }
  testsupport::TemporaryDirectory temporary{"firecracker-windowreplay"};
  const fs::path store = temporary / "prefs.sqlite3";
  const auto [code, output] =
      testsupport::runCommand("RECORD_DIR=" + temporary.path().string() +
                              " xvfb-run -a -s '-screen 0 540x960x24' " FS_SOURCE_DIR
                              "/scripts/window-monkey " FS_FIRECRACKER " " +
                              store.string() + " 7 120 2>&1");
  ASSERT_EQ(code, 0) << output;

  engine::PreferenceMap before;
  int held = 0;
  int run = 1;
  for (; fs::exists(temporary / ("run-" + std::to_string(run) + ".fcreplay")); ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    const fs::path file = temporary / ("run-" + std::to_string(run) + ".fcreplay");
    const app::ReadRecording read = app::readRecordingFile(file);
    ASSERT_TRUE(read.recording) << read.error;
    const app::Recording& recording = *read.recording;
    EXPECT_TRUE(recording.profile.adOverlay) << "a window draws the adverts itself";
    EXPECT_EQ(recording.storeAtStart, before);
    before = recording.storeAtEnd;
    for (const app::RecordedFrame& frame : recording.frames)
      held += frame.input.pointerHeld ? 1 : 0;

    const auto [replayed, said] = testsupport::runCommand(
        std::string(FS_FIRECRACKER) + " --replay " + file.string() + " --headless 2>&1");
    EXPECT_EQ(replayed, 0) << said;
    EXPECT_NE(said.find("the same world at all " + std::to_string(recording.digests.size()) +
                        " digests and the same store at the end"),
              std::string::npos)
        << said;
  }
  EXPECT_GT(run, 1) << "no run was recorded";
  // Watched in a window, at its own pace, the first run comes out the same as well.
  const auto [watched, said] =
      testsupport::runCommand("xvfb-run -a -s '-screen 0 540x960x24' " FS_FIRECRACKER " --replay " +
                              (temporary / "run-1.fcreplay").string() + " --log-level error 2>&1");
  EXPECT_EQ(watched, 0) << said;
  EXPECT_NE(said.find("digests and the same store at the end"), std::string::npos) << said;
  EXPECT_GT(held, 0) << "no click of the X server reached the game";
  engine::Log log;
  platform::SqlitePreferenceBackend onDisk(store, log);
  EXPECT_EQ(onDisk.loadAll(), before);
}

}  // namespace
