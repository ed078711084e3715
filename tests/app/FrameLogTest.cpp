// The per-frame log the benchmarks read (FS_FRAME_LOG): one line per frame of the real runner,
// its work inside the frame's own span, and the scene column leaving the loading scene once, when
// the loading bar ends.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/Command.h"
#include "support/TemporaryDirectory.h"

namespace {

namespace fs = std::filesystem;

struct FrameLine {
  double end = 0;
  double work = 0;
  double gameTime = 0;
  int scene = -1;
};

std::vector<FrameLine> readFrameLog(const fs::path& path) {
  std::vector<FrameLine> frames;
  std::ifstream in(path);
  std::string text;
  while (std::getline(in, text)) {
    std::istringstream fields(text);
    FrameLine line;
    fields >> line.end >> line.work >> line.gameTime >> line.scene;
    EXPECT_TRUE(fields && fields.peek() == std::char_traits<char>::eof()) << "line: " << text;
    frames.push_back(line);
  }
  return frames;
}

// Every frame ends after the previous one, and its work fits between the two ends: the work is
// the frame's own, not the whole run's nor a clock of another origin.
void expectFramesInOrder(const std::vector<FrameLine>& frames) {
  for (std::size_t i = 0; i < frames.size(); ++i) {
    EXPECT_GT(frames[i].work, 0) << "frame " << i + 1;
    if (i == 0) continue;
    const double gap = frames[i].end - frames[i - 1].end;
    EXPECT_GE(gap, 0) << "frame " << i + 1;
    // The printed figures are rounded to the microsecond.
    EXPECT_LE(frames[i].work, gap + 2e-6) << "frame " << i + 1;
  }
}

// The frame that ended the loading bar, counted from 1 (the first after which another scene is
// active: the game scene, with a theme loaded over it at once); 0 when none did.
std::size_t loadingEnd(const std::vector<FrameLine>& frames) {
  constexpr int kLoadingScene = 0;
  std::size_t end = 0;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    if (end == 0 && frames[i].scene != kLoadingScene) end = i + 1;
    if (end != 0) {
      EXPECT_GT(frames[i].scene, kLoadingScene) << "frame " << i + 1 << ": not a game scene";
    }
  }
  return end;
}

TEST(FrameLogTest, HeadlessFramesAreLoggedOneLineEachWithTheLoadingBarsEnd) {
  testsupport::TemporaryDirectory temporary{"firecracker-frame-log"};
  const fs::path log = temporary / "frames.txt";
  const testsupport::CommandRun run = testsupport::runCommand(
      "FS_FRAME_LOG=" + log.string() + " " FS_FIRECRACKER " --headless --frames 600 --seed 4 " +
      "--prefs " + (temporary / "prefs.sqlite3").string() + " 2>&1");
  ASSERT_EQ(run.exitCode, 0) << run.output;

  const std::vector<FrameLine> frames = readFrameLog(log);
  ASSERT_EQ(frames.size(), 600U);
  for (std::size_t i = 0; i < frames.size(); ++i) {
    EXPECT_NEAR(frames[i].gameTime, static_cast<double>(i + 1) / 60.0, 1e-5) << "frame " << i + 1;
  }
  expectFramesInOrder(frames);
  EXPECT_EQ(frames.front().scene, 0);
  // The bar fills at half its length a second at most, so the game scene comes after 2 s.
  const std::size_t end = loadingEnd(frames);
  EXPECT_GT(end, 120U);
  EXPECT_LT(end, 600U) << "the loading bar never ended";
}

TEST(FrameLogTest, EveryDrawnFrameOfTheWindowIsLogged) {
  if (!fs::exists("/usr/bin/xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
  testsupport::TemporaryDirectory temporary{"firecracker-frame-log"};
  const fs::path log = temporary / "frames.txt";
  const testsupport::CommandRun run = testsupport::runCommand(
      "FS_FRAME_LOG=" + log.string() +
      " ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 xvfb-run -a " FS_FIRECRACKER
      " --screenshot " +
      (temporary / "shot.png").string() + " --frames 20 --seed 4 --prefs " +
      (temporary / "prefs.sqlite3").string() + " 2>&1");
  ASSERT_EQ(run.exitCode, 0) << run.output;

  const std::vector<FrameLine> frames = readFrameLog(log);
  ASSERT_EQ(frames.size(), 20U);
  expectFramesInOrder(frames);
  EXPECT_NEAR(frames.back().gameTime, 20.0 / 60.0, 1e-5);
  EXPECT_EQ(frames.back().scene, 0);
}

TEST(FrameLogTest, ALogThatCannotBeWrittenIsReportedAndTheRunGoesOn) {
  testsupport::TemporaryDirectory temporary{"firecracker-frame-log"};
  const std::string log = (temporary / "missing-dir" / "frames.txt").string();
  const testsupport::CommandRun run = testsupport::runCommand(
      "FS_FRAME_LOG=" + log + " " FS_FIRECRACKER " --headless --frames 5 --prefs " +
      (temporary / "prefs.sqlite3").string() + " 2>&1");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("[error] cannot write the frame log " + log), std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("ran 5 frames"), std::string::npos) << run.output;
}

}  // namespace
