#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include "support/Command.h"
#include "support/Process.h"
#include "support/TemporaryDirectory.h"

namespace {

namespace fs = std::filesystem;

// What a killed run left: whether the file passed its integrity check, and the balance.
struct Left {
  std::string integrity;
  std::int64_t coins = 0;
};

Left inspect(const fs::path& store) {
  Left left;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(store.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    left.integrity = "cannot open: " + std::string(sqlite3_errmsg(db));
    sqlite3_close(db);
    return left;
  }
  const auto first = [&](const char* sql) {
    sqlite3_stmt* statement = nullptr;
    std::string value = "no row";
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
      const unsigned char* text = sqlite3_column_text(statement, 0);
      value = text != nullptr ? reinterpret_cast<const char*>(text) : "NULL";
    } else {
      value = sqlite3_errmsg(db);
    }
    sqlite3_finalize(statement);
    return value;
  };
  left.integrity = first("PRAGMA integrity_check");
  const std::string coins = first("SELECT value FROM prefs WHERE key = 'Coins'");
  left.coins = coins == "no row" ? 0 : std::strtoll(coins.c_str(), nullptr, 10);
  sqlite3_close(db);
  return left;
}

// The balance the bot printed last ("... coins N"), or -1 before its first level.
std::int64_t lastReportedCoins(const fs::path& output) {
  std::ifstream in(output);
  std::string line;
  std::int64_t coins = -1;
  while (std::getline(in, line)) {
    const auto at = line.rfind(" coins ");
    if (line.starts_with("level ") && at != std::string::npos) {
      coins = std::strtoll(line.c_str() + at + 7, nullptr, 10);
    }
  }
  return coins;
}

int reportedLevels(const fs::path& output) {
  std::ifstream in(output);
  std::string line;
  int count = 0;
  while (std::getline(in, line))
    count += line.starts_with("level ") ? 1 : 0;
  return count;
}

int killsWanted() {
  const char* asked = std::getenv("FS_CRASH_KILLS");
  return asked != nullptr ? std::max(1, std::atoi(asked)) : 100;
}

// The real game killed with SIGKILL at seeded random moments, from its start-up to the middle of
// a level's payout, again and again on one store. After every kill the file passes its integrity
// check, the balance has not gone down, and it holds at least what the bot last reported and at
// most that plus the payout in flight (100 coins without a video). Every restart is clean: it
// opens the store (no lock left behind, nothing moved aside) and plays on.
// FS_CRASH_KILLS=2000 runs a longer form.
TEST(CrashConsistencyTest, KilledAtRandomMomentsTheStoreStaysSoundAndTheBalanceMonotonic) {
  testsupport::TemporaryDirectory temporary{"firecracker-crash"};
  const fs::path store = temporary / "prefs.sqlite3";
  const fs::path output = temporary / "run.out";
  constexpr std::int64_t kPayoutInFlight = 100;
  std::mt19937 random(20261225);
  // A moment is a number of levels the bot has reported (none: the kill may land in start-up)
  // and then a delay, so the kills land in play however fast the machine runs the game.
  std::uniform_int_distribution<int> levelsFirst(0, 1);
  std::uniform_int_distribution<int> moment(0, 400);  // milliseconds
  std::int64_t balance = 0;
  const int kills = killsWanted();
  int levelsSeen = 0;
  for (int kill = 0; kill < kills; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill + 1));
    testsupport::Process game({FS_FIRECRACKER, "--headless", "--autoplay", "--levels", "100000",
                               "--seed", std::to_string(kill), "--prefs", store.string()},
                              output.string());
    const int wanted = levelsFirst(random);
    for (int wait = 0; wait < 6000 && !game.ended() && reportedLevels(output) < wanted; ++wait)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(moment(random)));
    ASSERT_FALSE(game.ended()) << "the run ended by itself:\n" << std::ifstream(output).rdbuf();
    game.kill();
    game.wait();

    const Left left = inspect(store);
    ASSERT_EQ(left.integrity, "ok");
    const std::int64_t reported = lastReportedCoins(output);
    if (reported >= 0) ++levelsSeen;
    const std::int64_t floor = reported >= 0 ? reported : balance;
    EXPECT_GE(left.coins, balance) << "the balance went down";
    EXPECT_GE(left.coins, floor) << "a level the bot saw paid is lost";
    EXPECT_LE(left.coins, floor + kPayoutInFlight) << "more than the payout in flight";
    balance = left.coins;
  }
  for (const auto& entry : fs::directory_iterator(temporary.path())) {
    EXPECT_EQ(entry.path().string().find(".corrupt-"), std::string::npos) << entry.path();
  }
  EXPECT_GT(levelsSeen, kills / 4) << "the kills should land in play, not only in start-up";

  // The last restart plays to its end and keeps what it earned.
  const auto [code, text] =
      testsupport::runCommand(FS_FIRECRACKER " --headless --autoplay --levels 2 --seed 1 --prefs " +
                              store.string() + " 2>&1");
  EXPECT_EQ(code, 0) << text;
  EXPECT_EQ(inspect(store).coins, balance + 200) << text;
}

}  // namespace
