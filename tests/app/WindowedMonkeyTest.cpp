#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/Command.h"
#include "support/TemporaryDirectory.h"

namespace {

namespace fs = std::filesystem;

// Every row of the query, its columns joined by '|'.
std::vector<std::string> rows(const fs::path& file, const char* sql) {
  std::vector<std::string> out;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK) {
      while (sqlite3_step(statement) == SQLITE_ROW) {
        std::string row;
        for (int i = 0; i < sqlite3_column_count(statement); ++i) {
          const unsigned char* text = sqlite3_column_text(statement, i);
          if (i > 0) row += '|';
          if (text != nullptr) row += reinterpret_cast<const char*>(text);
        }
        out.push_back(row);
      }
    }
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
  return out;
}

// A shorter monkey in the real window: random clicks, drags, wheel turns, ctrl-drags and the
// back key through the X server (scripts/window-monkey). Every run ends cleanly, nothing logs an
// error, and the store it leaves is sound, its balance not negative and its text keys text.
TEST(WindowedMonkeyTest, RandomInputIntoTheWindowBreaksNothing) {
  if (!fs::exists("/usr/bin/xvfb-run") || !fs::exists("/usr/bin/xdotool")) {
    GTEST_SKIP() << "xvfb-run or xdotool is not installed";
  }
  testsupport::TemporaryDirectory temporary{"firecracker-windowmonkey"};
  const fs::path store = temporary / "prefs.sqlite3";
  const auto [code, output] =
      testsupport::runCommand("xvfb-run -a -s '-screen 0 540x960x24' " FS_SOURCE_DIR
                              "/scripts/window-monkey " FS_FIRECRACKER " " +
                              store.string() + " 5 200 2>&1");
  ASSERT_EQ(code, 0) << output;
  EXPECT_NE(output.find("window-monkey: 200 events"), std::string::npos) << output;
  EXPECT_EQ(output.find("[error]"), std::string::npos) << output;
  EXPECT_EQ(rows(store, "PRAGMA integrity_check"), std::vector<std::string>{"ok"});
  for (const std::string& row : rows(store, "SELECT key, typeof(value), value FROM prefs")) {
    const bool text = row.starts_with("CurrentTheme|") || row.starts_with("CurrentLighter|") ||
                      row.starts_with("firstaa|") || row.starts_with("NEXT_DAILY_REWARD_TIME|") ||
                      ((row.starts_with("Theme") || row.starts_with("Lighter")) &&
                       row.find("RewardCounts|") == std::string::npos);
    EXPECT_NE(row.find(text ? "|text|" : "|integer|"), std::string::npos) << row;
    if (row.starts_with("Coins|")) {
      EXPECT_EQ(row.find('-'), std::string::npos) << "a negative balance: " << row;
    }
  }
}

}  // namespace
