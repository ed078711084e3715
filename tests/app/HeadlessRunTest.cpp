#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/Command.h"
#include "support/Process.h"
#include "support/TemporaryDirectory.h"

namespace {

namespace fs = std::filesystem;

using GameRun = testsupport::CommandRun;

// Runs the game; its output is stdout and stderr together, or stdout alone.
GameRun runGame(const std::string& arguments, const std::string& environment = "",
                bool withStderr = true) {
  return testsupport::runCommand(environment + " " FS_FIRECRACKER " " + arguments +
                                 (withStderr ? " 2>&1" : " 2>/dev/null"));
}

class HeadlessRunTest : public ::testing::Test {
 protected:
  testsupport::TemporaryDirectory temporary{"firecracker-run"};
  fs::path dir = temporary.path();

  static unsigned modeOf(const fs::path& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 ? (info.st_mode & 07777U) : 0U;
  }
};

TEST_F(HeadlessRunTest, StepsTheFramesAndKeepsItsStoreInTheXdgDataDirectory) {
  const GameRun run = runGame("--headless --frames 90 --seed 7", "XDG_DATA_HOME=" + dir.string());
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("ran 90 frames"), std::string::npos) << run.output;
  const fs::path store = dir / "firecracker-square" / "prefs.sqlite3";
  ASSERT_TRUE(fs::exists(store)) << run.output;
  EXPECT_EQ(modeOf(dir / "firecracker-square"), 0700U);
  EXPECT_EQ(modeOf(store), 0600U);
}

TEST_F(HeadlessRunTest, TheBotPrintsOneLinePerCompletedLevel) {
  const GameRun run =
      runGame("--headless --autoplay --levels 2 --seed 3 --prefs " + (dir / "bot.sqlite3").string(),
              "", false);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  // Each line: level K setup N group G ignite T1 clear T2 reward R coins C.
  std::istringstream lines(run.output);
  std::string text;
  int count = 0;
  while (std::getline(lines, text)) {
    ++count;
    std::istringstream words(text);
    std::string level, setup, group, ignite, clear, reward, coins, groupName, t1, t2;
    int k = 0, n = -1, r = 0, c = 0;
    words >> level >> k >> setup >> n >> group >> groupName >> ignite >> t1 >> clear >> t2 >>
        reward >> r >> coins >> c;
    EXPECT_EQ(level + setup + group + ignite + clear + reward + coins,
              "levelsetupgroupigniteclearrewardcoins")
        << text;
    EXPECT_EQ(k, count);
    EXPECT_TRUE(n >= 0 && n < 52) << text;
    EXPECT_EQ(t1.size() - t1.find('.'), 3U) << "two decimals: " << t1;
    EXPECT_EQ(r, 100);
    EXPECT_EQ(c, 100 * count);
    if (count == 1) {
      // Set-up 0, a ground bang without a holder, completes 6.4 s after its ignition (and a
      // frame or two for its waits): the line's ignition is the frame the fuse caught.
      const double burning = std::stod(t2) - std::stod(t1);
      EXPECT_GE(burning, 6.4 - 0.01) << text;
      EXPECT_LE(burning, 6.45 + 0.01) << text;
    }
  }
  EXPECT_EQ(count, 2) << run.output;
}

TEST_F(HeadlessRunTest, OfflineTheBotGetsNoAdvertAndTakesTheBaseRewards) {
  const auto count = [](const std::string& text, const std::string& what) {
    int found = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
      ++found;
    return found;
  };
  const std::string failed =
      "HandleFailedToReceiveAd event received with message: Network error: the device is offline.";
  const std::string bot = "--headless --autoplay --levels 3 --reward claim --seed 3 --prefs ";

  const GameRun offline = runGame(bot + (dir / "offline.sqlite3").string() + " --offline");
  EXPECT_EQ(offline.exitCode, 0) << offline.output;
  // The interstitial and the banner at the start, the interstitial asked for after level 2.
  EXPECT_EQ(count(offline.output, failed), 3) << offline.output;
  EXPECT_EQ(count(offline.output, "HandleAdLoaded event received"), 0) << offline.output;
  EXPECT_EQ(count(offline.output, " reward 100 "), 3) << "no video, so the base reward";
  EXPECT_NE(offline.output.find("level 3 "), std::string::npos) << offline.output;

  const GameRun online = runGame(bot + (dir / "online.sqlite3").string());
  EXPECT_EQ(online.exitCode, 0) << online.output;
  EXPECT_EQ(count(online.output, failed), 0) << online.output;
  EXPECT_EQ(count(online.output, "HandleAdLoaded event received"), 1) << online.output;
  EXPECT_EQ(count(online.output, " reward 100 "), 0) << "every video watched multiplies";
}

// Each line: courtyard K setup N group G placed X Z detonate T, in placing order; a new player
// has only the first level's set-up to place.
TEST_F(HeadlessRunTest, TheCourtyardBotPrintsOneLinePerCrackerOfItsChainedShow) {
  const GameRun run = runGame(
      "--headless --courtyard 3 --seed 5 --prefs " + (dir / "yard.sqlite3").string(), "", false);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  std::istringstream lines(run.output);
  std::string text;
  std::vector<double> detonations;
  while (std::getline(lines, text)) {
    std::istringstream words(text);
    std::string courtyard, setup, group, groupName, placed, detonate;
    int k = 0, n = -1;
    double x = 99, z = 99, t = -1;
    words >> courtyard >> k >> setup >> n >> group >> groupName >> placed >> x >> z >> detonate >>
        t;
    ASSERT_FALSE(words.fail()) << text;
    EXPECT_EQ(courtyard + setup + group + placed + detonate, "courtyardsetupgroupplaceddetonate");
    EXPECT_EQ(k, static_cast<int>(detonations.size()) + 1);
    EXPECT_EQ(n, 0) << "a new player has played only the first level's set-up";
    EXPECT_EQ(groupName, "ground");
    EXPECT_LT(std::hypot(x, z), 3.0) << text;
    detonations.push_back(t);
  }
  ASSERT_EQ(detonations.size(), 3U) << run.output;
  // The first lit waits the four seconds of a fuse without a holder; the flame may light another
  // on its way, and the chain lights the rest a second apart, so all are off within two more.
  std::sort(detonations.begin(), detonations.end());
  EXPECT_NEAR(detonations.front(), 4.0, 0.02) << run.output;
  EXPECT_LE(detonations.back(), 6.0 + 0.1) << run.output;

  // The same seed places the same show.
  const GameRun again = runGame(
      "--headless --courtyard 3 --seed 5 --prefs " + (dir / "again.sqlite3").string(), "", false);
  EXPECT_EQ(again.output, run.output);
}

TEST_F(HeadlessRunTest, BadCommandLinesExitWithTwoAndOneLine) {
  for (const char* arguments :
       {"--bogus", "--headless --frames x", "--headless", "--frames 3", "--headless --autoplay",
        "--headless --frames 2 --levels 3", "--headless --autoplay --levels 2147483648",
        "--headless --frames 18446744073709551615", "--headless --frames 1 --seed -1",
        // Stores that would keep nothing, and no file named like them is made.
        "--headless --frames 1 --prefs :memory:",
        "--headless --frames 1 --prefs 'file:fs-prefs-test?mode=memory'",
        "--headless --frames 1 --prefs /dev/null", "--headless --frames 1 --prefs /tmp"}) {
    const GameRun run = runGame(arguments);
    EXPECT_EQ(run.exitCode, 2) << arguments;
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
  }
  EXPECT_FALSE(fs::exists(":memory:"));
  const GameRun help = runGame("--help");
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.output.find("--prefs PATH"), std::string::npos);
}

TEST_F(HeadlessRunTest, AStoreThatCannotBeMadeEndsTheRunWithOne) {
  std::ofstream(dir / "a-file") << "not a directory";
  const fs::path impossible = dir / "a-file" / "prefs.sqlite3";
  const GameRun run = runGame("--headless --frames 1 --prefs " + impossible.string());
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.output.find((dir / "a-file").string()), std::string::npos) << run.output;
}

TEST_F(HeadlessRunTest, ACorruptStoreIsMovedAsideAndTheGameStartsFresh) {
  const fs::path store = dir / "prefs.sqlite3";
  std::ofstream(store) << std::string(4096, 'x');
  const GameRun run = runGame("--headless --frames 1 --prefs " + store.string());
  EXPECT_EQ(run.exitCode, 0) << run.output;
  int asides = 0;
  for (const auto& entry : fs::directory_iterator(dir)) {
    asides += entry.path().filename().string().starts_with("prefs.sqlite3.corrupt-") ? 1 : 0;
  }
  EXPECT_EQ(asides, 1);
  EXPECT_NE(run.output.find("[error]"), std::string::npos) << run.output;
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(store.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, "SELECT count(*) FROM prefs", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
}

// Two games on one store would each write back their own absolute values: the second is
// refused, naming the store and the running game, and the lock goes with the holder's death.
TEST_F(HeadlessRunTest, ASecondGameOnTheStoreIsRefusedUntilTheFirstIsKilled) {
  const fs::path store = dir / "prefs.sqlite3";
  testsupport::Process first(
      {FS_FIRECRACKER, "--headless", "--frames", "2000000000", "--prefs", store.string()});
  const fs::path lock = store.string() + ".lock";
  const std::string pid = std::to_string(first.pid());
  for (int wait = 0; wait < 2000; ++wait) {
    std::ifstream in(lock);
    std::string held;
    if (std::getline(in, held) && held == pid) break;
    ::usleep(5000);
  }
  const GameRun second = runGame("--headless --frames 1 --prefs " + store.string());
  EXPECT_EQ(second.exitCode, 1) << second.output;
  EXPECT_EQ(std::count(second.output.begin(), second.output.end(), '\n'), 1) << second.output;
  EXPECT_NE(second.output.find(store.string()), std::string::npos) << second.output;
  EXPECT_NE(second.output.find("process " + pid), std::string::npos) << second.output;
  EXPECT_FALSE(first.ended()) << "the refusal leaves the running game alone";

  first.kill();
  first.wait();
  const GameRun third = runGame("--headless --frames 1 --prefs " + store.string());
  EXPECT_EQ(third.exitCode, 0) << third.output;
}

}  // namespace
