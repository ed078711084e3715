/*
 * Checks the SQLite-backed preference store against real files in a temporary folder. Values go
 * through a PreferenceStore, which hands its changes to the backend at a frame's commit, at a
 * flush or when it is destroyed; the backend writes them to the database's write-ahead log, and a
 * checkpoint copies them into the main file. The tests then look from outside, through a second
 * plain SQLite connection, the raw bytes, file modes or the log entries. A store is declared after
 * its backend, so it goes first and can still save its last changes.
 */
#include "platform/SqlitePreferenceBackend.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/input/ScriptedInput.h"
#include "engine/prefs/PreferenceStore.h"
#include "platform/HeadlessAppServices.h"
#include "platform/RecordingHaptics.h"
#include "platform/SimulatedAds.h"
#include "support/TemporaryDirectory.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using engine::PreferenceStore;
using engine::PreferenceValue;

using Database = std::unique_ptr<sqlite3, decltype(&sqlite3_close)>;
using Rows = std::vector<std::vector<std::string>>;

// Opens the file without the backend, so tests can plant rows it would not write and see what is
// really stored. The returned handle closes itself.
Database openRaw(const fs::path& file) {
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr),
            SQLITE_OK);
  return Database(db, &sqlite3_close);
}

// Every row of the query, each column as text.
Rows query(sqlite3* db, const std::string& sql) {
  sqlite3_stmt* statement = nullptr;
  EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr), SQLITE_OK)
      << sqlite3_errmsg(db);
  Rows rows;
  // The null check matters after a failed prepare: the failure is already recorded, and the loop
  // is skipped instead of stepping a missing statement.
  while (statement != nullptr && sqlite3_step(statement) == SQLITE_ROW) {
    auto& row = rows.emplace_back();
    for (int i = 0; i < sqlite3_column_count(statement); ++i) {
      const unsigned char* text = sqlite3_column_text(statement, i);
      row.emplace_back(text != nullptr ? reinterpret_cast<const char*>(text) : "NULL");
    }
  }
  // Without this the connection could not be closed, as sqlite3_close refuses while a statement is
  // still open. A null statement is accepted.
  sqlite3_finalize(statement);
  return rows;
}

void run(sqlite3* db, const std::string& sql) {
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
      << (error != nullptr ? error : "");
  // SQLite allocates the error text and the caller has to free it with this function. With no
  // error the pointer is null, which is harmless.
  sqlite3_free(error);
}

std::string readBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& file, const std::string& bytes) {
  // The temporary stream closes at the end of the statement, so the bytes are in the file before
  // the caller's next line runs.
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

mode_t modeOf(const fs::path& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  // Drops the file type bits and keeps the permissions, so the result compares directly with
  // values such as 0600.
  return info.st_mode & 07777;
}

// Counts warnings that contain the key in double quotes, so a key does not match when it is merely
// part of a longer word.
std::size_t warningsNaming(const engine::Log& log, const std::string& key) {
  std::size_t count = 0;
  for (const engine::LogEntry& entry : log.entries()) {
    if (entry.level == engine::LogLevel::Warning &&
        entry.text.find('"' + key + '"') != std::string::npos) {
      ++count;
    }
  }
  return count;
}

// 2026-12-23 06:40:12 UTC
std::chrono::system_clock::time_point fixedNow() {
  return std::chrono::system_clock::time_point(std::chrono::seconds(1798008012));
}

// The paths are built from one another, so their declaration order matters. The data folder is not
// created here: a backend makes it when needed, and tests that plant files first create it
// themselves.
class SqlitePreferenceBackendTest : public ::testing::Test {
 protected:
  testsupport::TemporaryDirectory temporary_{"fs-prefs"};
  fs::path root_ = temporary_.path();
  fs::path folder_ = root_ / "data";
  fs::path file_ = folder_ / "prefs.sqlite3";
  engine::Log log_;

  // What a power loss could leave: the keys in the main file without the unsynced write-ahead
  // log.
  Rows keysInMainFileAlone() const {
    // SQLite finds a write-ahead log by the database's name. Under another name the copy has none,
    // so whatever is still only in the log stays invisible.
    const fs::path copy = root_ / "copy.sqlite3";
    // copy_file throws if the target exists, and this function is called several times in one
    // test.
    fs::remove(copy);
    fs::copy_file(file_, copy);
    const Database raw = openRaw(copy);
    // Before the first checkpoint even the table may exist only in the log. Checking for it first
    // gives an empty result where selecting from it would fail.
    const Rows tables = query(raw.get(), "SELECT count(*) FROM sqlite_master WHERE name = 'prefs'");
    return tables == Rows{{"1"}} ? query(raw.get(), "SELECT key FROM prefs ORDER BY key") : Rows{};
  }

  // Pages in the write-ahead log file, from its size.
  std::uintmax_t logPages() const {
    const fs::path log = file_.string() + "-wal";
    constexpr std::uintmax_t kHeader = 32;
    // Each page in the log has a 24-byte header in front of its 4096 bytes, after one 32-byte
    // header for the file. A log of 8272 bytes thus holds (8272 - 32) / 4120 = 2 pages.
    constexpr std::uintmax_t kFrame = 24 + 4096;
    return fs::exists(log) && fs::file_size(log) > kHeader ? (fs::file_size(log) - kHeader) / kFrame
                                                           : 0;
  }
};

TEST_F(SqlitePreferenceBackendTest, ValuesRoundTripThroughTheFileWithTheirSqlTypes) {
  struct Case {
    std::string key;
    std::optional<PreferenceValue> earlier;  // committed a frame before the final value
    PreferenceValue value;
    const char* sqlType;
  };
  const Case cases[] = {
      {"coins", std::nullopt, 1250, "integer"},
      {"debt", std::nullopt, -17, "integer"},
      {"lowest", std::nullopt, std::numeric_limits<std::int32_t>::min(), "integer"},
      {"highest", std::nullopt, std::numeric_limits<std::int32_t>::max(), "integer"},
      {"Coins", std::nullopt, std::string("case matters"), "text"},
      {"name", std::nullopt, std::string("Ada"), "text"},
      {"empty", std::nullopt, std::string(), "text"},
      {"greeting", std::nullopt, std::string("Fünf 🎆 花火"), "text"},
      {"became text", 3, std::string("three"), "text"},
      {"became int", std::string("three"), 3, "integer"},
  };
  // Picks the setter by the type held in the value. Anything other than a 32-bit integer is taken
  // to be a string, and std::get would throw if it were not.
  const auto write = [](PreferenceStore& store, const std::string& key, const PreferenceValue& v) {
    if (const auto* number = std::get_if<std::int32_t>(&v)) {
      store.setInt(key, *number);
    } else {
      store.setString(key, std::get<std::string>(v));
    }
  };
  {
    SqlitePreferenceBackend backend(file_, log_);
    PreferenceStore store(backend);
    for (const Case& c : cases) {
      if (c.earlier) write(store, c.key, *c.earlier);
    }
    // Puts the earlier values into the database in a commit of their own, so the second round has
    // to replace a stored row with one of another type.
    store.commitFrame();
    for (const Case& c : cases)
      write(store, c.key, c.value);
    store.commitFrame();
  }

  const Database raw = openRaw(file_);
  // Compares the exact text of the schema. STRICT with an ANY column keeps each value in the type
  // it was given, which the typeof checks below depend on.
  EXPECT_EQ(query(raw.get(), "SELECT type, name, sql FROM sqlite_master"),
            (Rows{{"table", "prefs",
                   "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value ANY NOT NULL) STRICT, "
                   "WITHOUT ROWID"}}));
  // One row per case: a changed type replaces its row, and "coins" and "Coins" remain two keys.
  EXPECT_EQ(query(raw.get(), "SELECT count(*) FROM prefs"),
            (Rows{{std::to_string(std::size(cases))}}));
  SqlitePreferenceBackend backend(file_, log_);
  const PreferenceStore store(backend);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // Reads through a newly opened backend, so the value comes from the file and not from the
    // memory of the store that wrote it.
    EXPECT_EQ(store.value(c.key), c.value);
    EXPECT_EQ(query(raw.get(), "SELECT typeof(value) FROM prefs WHERE key = '" + c.key + "'"),
              (Rows{{c.sqlType}}));
  }
  EXPECT_EQ(log_.entries().size(), 0u);
}

// A value the game cannot hold is never dropped: it moves to a key of its own, named by the
// moment, and the game starts the key afresh.
TEST_F(SqlitePreferenceBackendTest, RowsOfOtherTypesAreKeptAsideAndTheKeyStartsAfresh) {
  { SqlitePreferenceBackend created(file_, log_); }
  const Database raw = openRaw(file_);
  sqlite3_stmt* insert = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(raw.get(), "INSERT INTO prefs VALUES(?1, ?2)", -1, &insert, nullptr),
            SQLITE_OK);
  // Inserts one row through the shared statement. The caller's function binds the value as
  // parameter 2, which decides its SQL type; resetting makes the statement ready for the next row.
  const auto plant = [&](const char* key, auto bind) {
    sqlite3_bind_text(insert, 1, key, -1, SQLITE_STATIC);
    bind(insert);
    EXPECT_EQ(sqlite3_step(insert), SQLITE_DONE) << key;
    sqlite3_reset(insert);
  };
  const std::int64_t big = std::int64_t{1} << 40;
  // One step outside the 32-bit range on either side. Together with the limits stored in the
  // round-trip test this pins the boundary exactly.
  const std::int64_t tooHigh = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
  const std::int64_t tooLow = std::int64_t{std::numeric_limits<std::int32_t>::min()} - 1;
  plant("real", [](sqlite3_stmt* s) { sqlite3_bind_double(s, 2, 1.5); });
  plant("blob", [](sqlite3_stmt* s) { sqlite3_bind_blob(s, 2, "\x01\x02", 2, SQLITE_STATIC); });
  plant("big", [&](sqlite3_stmt* s) { sqlite3_bind_int64(s, 2, big); });
  plant("too high", [&](sqlite3_stmt* s) { sqlite3_bind_int64(s, 2, tooHigh); });
  plant("too low", [&](sqlite3_stmt* s) { sqlite3_bind_int64(s, 2, tooLow); });
  plant("rewritten", [](sqlite3_stmt* s) { sqlite3_bind_double(s, 2, 2.5); });
  plant("coins", [](sqlite3_stmt* s) { sqlite3_bind_int(s, 2, 3); });
  sqlite3_finalize(insert);
  const std::string snapshot = "SELECT key, typeof(value), quote(value) FROM prefs ORDER BY key";
  // Taken from the database before the backend sees the rows. The expectation is later derived
  // from it by renaming keys, so any change to a type or value shows up.
  Rows expected = query(raw.get(), snapshot);

  {
    SqlitePreferenceBackend backend(file_, log_, fixedNow);
    PreferenceStore store(backend);
    for (const char* key : {"real", "blob", "big", "too high", "too low", "rewritten"}) {
      SCOPED_TRACE(key);
      // To the game such a key looks as if it had never been set, so the caller's default comes
      // back.
      EXPECT_FALSE(store.contains(key));
      EXPECT_EQ(store.getInt(key, -1), -1);
      EXPECT_EQ(warningsNaming(log_, key), 1u);
    }
    EXPECT_EQ(store.getInt("coins"), 3) << "a readable value is never dropped";
    EXPECT_EQ(log_.count(engine::LogLevel::Warning), 6u);
    // Writes a key whose old row was moved aside. The kept row and the new value must then exist
    // side by side.
    store.setInt("rewritten", 9);
    store.setString("fresh", "new");
    store.flush();
  }

  for (auto& row : expected) {
    if (row[0] != "coins") row[0] += ".bad-20261223T064012Z";
  }
  expected.push_back({"fresh", "text", "'new'"});
  expected.push_back({"rewritten", "integer", "9"});
  // The query orders keys bytewise, and comparing std::string does the same, so both lists line up
  // row by row.
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(query(raw.get(), snapshot), expected);

  // Kept-aside rows are left alone by later runs, even when another one of the same key comes.
  run(raw.get(), "INSERT INTO prefs VALUES('real', 7.5)");
  log_.clear();
  {
    SqlitePreferenceBackend backend(file_, log_, fixedNow);
    // The clock is fixed, so this second "real" row asks for the same kept-aside name as the first
    // and has to get a different one.
    EXPECT_FALSE(PreferenceStore(backend).contains("real"));
  }
  // The single warning is for the new row. Rows set aside earlier raise none when the store is
  // opened again.
  EXPECT_EQ(log_.count(engine::LogLevel::Warning), 1u);
  EXPECT_EQ(
      query(raw.get(), "SELECT quote(value) FROM prefs WHERE key GLOB 'real.bad-*' ORDER BY key"),
      (Rows{{"1.5"}, {"7.5"}}));
}

TEST_F(SqlitePreferenceBackendTest, UnreadableFileIsMovedAsideAndReplacedByAnEmptyOne) {
  const std::string garbage(3000, '\x5a');
  const auto plantGarbage = [&] {
    writeBytes(file_, "this is not a database" + garbage);
    // A log file lies beside the database so that the test can check the two are moved together.
    writeBytes(fs::path(file_.string() + "-wal"), "stale log" + garbage);
  };
  // A real database whose pages are damaged in the middle: it opens, but fails its check.
  const auto plantDamagedPage = [&] {
    // An earlier round leaves a working database here, and creating the table again in it would
    // fail.
    fs::remove(file_);
    {
      const Database raw = openRaw(file_);
      // Uses the backend's own table definition, so the damage is the one thing wrong with the
      // file. The 500 rows of about 200 bytes spread over many pages.
      run(raw.get(),
          "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value ANY NOT NULL) STRICT, "
          "WITHOUT ROWID;"
          "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500) "
          "INSERT INTO prefs SELECT 'key' || i, printf('%.200c', 'x') FROM n;");
    }
    std::string bytes = readBytes(file_);
    ASSERT_GT(bytes.size(), 5u * 4096u);
    // Overwrites bytes 12488 to 13487. They lie within the fourth page, past its first 200 bytes,
    // so the file header stays intact and the file still opens. The size check above keeps the
    // range inside the file.
    bytes.replace(3 * 4096 + 200, 1000, std::string(1000, '\xde'));
    writeBytes(file_, bytes);
  };

  struct Round {
    const char* damage;
    bool garbage;
    const char* suffix;  // the same second each time: later names take a counter
  };
  const Round rounds[] = {
      {"garbage bytes", true, ""},
      {"damaged page", false, "-1"},
      {"garbage bytes again", true, "-2"},
  };
  fs::create_directories(folder_);
  for (const Round& round : rounds) {
    SCOPED_TRACE(round.damage);
    log_.clear();
    if (round.garbage) {
      plantGarbage();
    } else {
      plantDamagedPage();
    }
    // Read before the backend opens the file, so the comparison below proves the moved file kept
    // every byte.
    const std::string damaged = readBytes(file_);
    const fs::path moved = file_.string() + ".corrupt-20261223T064012Z" + std::string(round.suffix);
    {
      SqlitePreferenceBackend backend(file_, log_, fixedNow);
      PreferenceStore store(backend);
      EXPECT_FALSE(store.contains("key1"));
      ASSERT_EQ(log_.count(engine::LogLevel::Error), 1u);
      EXPECT_EQ(log_.count(engine::LogLevel::Warning), 0u);
      const std::string& message = log_.entries().back().text;
      // The trailing space matters: the new name starts with the old path, so without it the moved
      // path alone would satisfy this check.
      EXPECT_NE(message.find(file_.string() + " "), std::string::npos) << message;
      EXPECT_NE(message.find(moved.string()), std::string::npos) << message;
      // Neither committed nor flushed here. The value reaches the file when the store goes out of
      // scope, which the reopened backend confirms.
      store.setInt("after", 1);
    }
    EXPECT_EQ(readBytes(moved), damaged);
    if (round.garbage) {
      // The log takes the database's new name plus its usual ending, so the pair still belongs
      // together.
      EXPECT_EQ(readBytes(moved.string() + "-wal"), "stale log" + garbage);
    }
    SqlitePreferenceBackend reopened(file_, log_, fixedNow);
    EXPECT_EQ(PreferenceStore(reopened).getInt("after"), 1) << "the fresh file works";
    EXPECT_EQ(log_.count(engine::LogLevel::Error), 1u);
  }
}

TEST_F(SqlitePreferenceBackendTest, FilesAreOwnerOnlyWhateverTheUmask) {
  // The three masks leave new files wide open, give the common default and strip every permission.
  // With 0777 a creation mode alone could not yield 0600, so the modes have to be set explicitly.
  for (const mode_t mask : {mode_t{0}, mode_t{022}, mode_t{0777}}) {
    SCOPED_TRACE("umask " + std::to_string(mask));
    fs::remove_all(folder_);
    // The mask belongs to the whole process, so the old one is kept and put back after each round.
    // Only EXPECT checks stand in between, as an ASSERT would return before that.
    const mode_t previous = ::umask(mask);
    {
      SqlitePreferenceBackend backend(file_, log_);
      PreferenceStore store(backend);
      store.setInt("coins", 1);
      store.commitFrame();
      EXPECT_EQ(modeOf(folder_), 0700u);
      // The two side files exist while the backend is open and has committed, so they are checked
      // inside this scope.
      for (const char* suffix : {"", "-wal", "-shm"}) {
        EXPECT_EQ(modeOf(file_.string() + suffix), 0600u) << suffix;
      }
    }
    ::umask(previous);
  }
}

TEST_F(SqlitePreferenceBackendTest, UnusableLocationThrowsStorageErrorNamingThePath) {
  std::ofstream(root_ / "afile") << "a regular file";
  // A regular file stands where a folder is needed, so the store's folder cannot be created.
  const fs::path throughFile = root_ / "afile" / "sub" / "prefs.sqlite3";
  fs::create_directories(file_);  // the database's own name taken by a folder
  for (const fs::path& path : {throughFile, file_}) {
    SCOPED_TRACE(path.string());
    try {
      SqlitePreferenceBackend backend(path, log_);
      ADD_FAILURE() << "expected a StorageError";
    } catch (const StorageError& error) {
      // The constructor has to throw and name the store's folder, so the user can tell which
      // location is at fault.
      EXPECT_NE(std::string(error.what()).find(path.parent_path().string()), std::string::npos)
          << error.what();
    }
  }
  for (const auto& entry : fs::directory_iterator(folder_)) {
    EXPECT_EQ(entry.path().string().find(".corrupt-"), std::string::npos)
        << "an unopenable file is not unreadable: nothing may be moved aside";
  }
}

TEST_F(SqlitePreferenceBackendTest, FailedCommitIsLoggedAndKeptInMemory) {
  { SqlitePreferenceBackend created(file_, log_); }
  const Database raw = openRaw(file_);
  // Lets one key fail inside SQLite while others succeed, which makes a batch fail partway
  // through. The table must already exist, hence the backend created and closed above.
  run(raw.get(),
      "CREATE TRIGGER guard BEFORE INSERT ON prefs WHEN NEW.key = 'locked' "
      "BEGIN SELECT RAISE(ABORT, 'locked key refused'); END");

  SqlitePreferenceBackend backend(file_, log_);
  PreferenceStore store(backend);
  store.setInt("free", 1);
  store.setInt("locked", 2);
  store.commitFrame();
  ASSERT_EQ(log_.count(engine::LogLevel::Error), 1u);
  EXPECT_NE(log_.entries().back().text.find("locked key refused"), std::string::npos)
      << log_.entries().back().text;
  EXPECT_EQ(store.getInt("locked"), 2);
  // "free" was acceptable by itself, but it was in the same batch as "locked" and is rolled back
  // with it.
  EXPECT_EQ(query(raw.get(), "SELECT count(*) FROM prefs"), (Rows{{"0"}}))
      << "a batch is stored whole or not at all";

  // Every retry fails the same way; the log says it once.
  for (int frame = 0; frame < 4 * PreferenceStore::kFirstRetryFrames; ++frame)
    store.commitFrame();
  EXPECT_EQ(query(raw.get(), "SELECT count(*) FROM prefs"), (Rows{{"0"}}));
  EXPECT_EQ(log_.count(engine::LogLevel::Error), 1u);

  run(raw.get(), "DROP TRIGGER guard");
  store.setInt("free", 3);
  // The wait between retries is bounded, so after this many frames one has taken place. "free"
  // arrives with its newer value 3, and "locked" from memory without being set again.
  for (int frame = 0; frame < PreferenceStore::kLongestRetryFrames; ++frame)
    store.commitFrame();
  EXPECT_EQ(query(raw.get(), "SELECT key, value FROM prefs ORDER BY key"),
            (Rows{{"free", "3"}, {"locked", "2"}}));
  EXPECT_EQ(log_.count(engine::LogLevel::Error), 1u);
  EXPECT_EQ(log_.count(engine::LogLevel::Info), 1u) << "the end of the trouble is said once";
}

TEST_F(SqlitePreferenceBackendTest, FlushMovesCommittedValuesIntoTheMainFile) {
  SqlitePreferenceBackend backend(file_, log_);
  PreferenceStore store(backend);
  store.setInt("coins", 7);
  store.commitFrame();
  EXPECT_EQ(keysInMainFileAlone(), Rows{}) << "a frame commit is expected to stay in the log";
  // A flush goes further than a frame's commit: it also copies the log into the main file, so the
  // value no longer depends on the log.
  store.flush();
  EXPECT_EQ(keysInMainFileAlone(), (Rows{{"coins"}}));
}

// A frame's commit never copies the log into the database, however long the log has grown below
// the limit (SQLite on its own would have at a thousand pages, inside some frame's commit); the
// flush the game makes when it pauses or quits does, and so does closing the store. Every
// commit's value stays readable throughout.
TEST_F(SqlitePreferenceBackendTest, CommitsLeaveTheCheckpointToThePauseOrQuitFlush) {
  const std::string filler(300, 'x');
  constexpr int kFrames = 1500;
  {
    SqlitePreferenceBackend backend(file_, log_);
    PreferenceStore store(backend);
    for (int frame = 0; frame < kFrames; ++frame) {
      store.setString("key" + std::to_string(10000 + frame), filler);
      store.commitFrame();
    }
    // These two checks guard the test itself: the log must be longer than SQLite's own limit and
    // shorter than the backend's, or the next line would prove nothing.
    ASSERT_GT(logPages(), 1000u) << "enough pages that SQLite would have checkpointed";
    ASSERT_LT(logPages(), std::uintmax_t{SqlitePreferenceBackend::kCheckpointPages});
    EXPECT_EQ(keysInMainFileAlone(), Rows{}) << "no commit has checkpointed";
    EXPECT_EQ(store.getString("key10000"), filler);

    store.flush();  // what the game does when it pauses, and again when it quits
    EXPECT_EQ(keysInMainFileAlone().size(), std::size_t{kFrames});

    store.setInt("after", 1);
    store.commitFrame();
    EXPECT_EQ(keysInMainFileAlone().size(), std::size_t{kFrames}) << "again only in the log";
  }
  // The extra key is "after", which was in the log alone until the backend closed.
  EXPECT_EQ(keysInMainFileAlone().size(), std::size_t{kFrames + 1}) << "closing checkpoints";
  EXPECT_FALSE(fs::exists(file_.string() + "-wal"));
  SqlitePreferenceBackend backend(file_, log_);
  const PreferenceStore store(backend);
  EXPECT_EQ(store.getInt("after"), 1);
  EXPECT_EQ(log_.entries().size(), 0u);
}

// A session that never pauses still has a bounded log: the commit that takes it past the limit
// copies it into the database, and the log starts over.
TEST_F(SqlitePreferenceBackendTest, TheCommitThatTakesTheLogPastItsLimitCheckpointsIt) {
  SqlitePreferenceBackend backend(file_, log_);
  PreferenceStore store(backend);
  // A value this long takes up most of a page, so the log reaches its limit in fewer frames.
  const std::string filler(3000, 'y');
  int frames = 0;
  std::uintmax_t largest = 0;
  // Ends when a key first shows up in the main file. The frame limit keeps a missing checkpoint
  // from looping forever and turns it into a failure below.
  while (keysInMainFileAlone().empty() && frames < 20000) {
    // Ten frames between looks at the main file keep the test quick.
    for (int i = 0; i < 10; ++i, ++frames) {
      store.setString("key" + std::to_string(100000 + frames), filler);
      store.commitFrame();
      // Measured after every commit, so the peak is caught even though the main file is examined
      // every tenth frame.
      largest = std::max(largest, logPages());
    }
  }
  const Rows keys = keysInMainFileAlone();
  ASSERT_FALSE(keys.empty()) << "no checkpoint after " << frames << " frames";
  EXPECT_GE(largest, std::uintmax_t{SqlitePreferenceBackend::kCheckpointPages});
  // The log may go over by the few pages of the crossing commit itself, for which 8 is allowed.
  EXPECT_LE(largest, std::uintmax_t{SqlitePreferenceBackend::kCheckpointPages} + 8)
      << "the commit that crossed the limit checkpointed";
  // Commits after the checkpoint but within the same group of ten may still be only in the log. If
  // the fourth of a group checkpoints, the last six are missing from the main file.
  EXPECT_GE(keys.size() + 10, std::size_t(frames)) << "everything committed before it is in";
  EXPECT_EQ(store.getString("key100000"), filler);
  EXPECT_EQ(log_.entries().size(), 0u);
}

// Writes the score in its first update, as a controller of the game would.
class ScoreWriter : public engine::Component {
 protected:
  // Goes through the engine's own store, so nothing but the end of the frame commits the value.
  void update() override { engine().prefs().setInt("score", 1); }
};

// The process is killed right after a frame: what that frame wrote is in the file, and a later
// write that no frame's end committed is not.
TEST_F(SqlitePreferenceBackendTest, CommittedFrameSurvivesTheProcessBeingKilled) {
  // The child uses the pipe to say that its frame is over. Killing it earlier could hit the
  // process before the commit.
  int pipeFds[2];
  ASSERT_EQ(::pipe(pipeFds), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(pipeFds[0]);
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    ::alarm(30);  // never outlive a parent stuck elsewhere
    // The child must never return into the test runner, which would run the remaining tests twice.
    // Every path ends in _exit or in the endless pause.
    try {
      engine::Log log;
      SqlitePreferenceBackend backend(file_, log);
      PreferenceStore store(backend);
      HeadlessAppServices app;
      engine::ScriptedInput input;
      platform::RecordingHaptics haptics;
      platform::SimulatedAds ads;
      engine::Engine game({store, app, input, haptics, ads.mobileAds(), ads.rewardedVideoAds()}, 1);
      game.createObject("scorer").addComponent<ScoreWriter>();
      game.runOneFrame(1.0 / 60.0);  // its update writes the score; the frame's end commits
      // Both writes come after the frame's end, so they exist only in the child's memory when it
      // is killed.
      store.setInt("score", 2);
      store.setInt("unsent", 3);
      constexpr char kCommitted[] = "committed";
      if (::write(pipeFds[1], kCommitted, sizeof kCommitted - 1) < 0) ::_exit(3);
      // Waiting here keeps the destructors from running. Leaving the scope would save the pending
      // writes and spoil the test.
      for (;;)
        ::pause();
    } catch (...) {
      ::_exit(2);
    }
  }

  ::close(pipeFds[1]);
  std::string said;
  char buffer[16];
  ssize_t got = 0;
  // A pipe may deliver the 9 letters in pieces, so reading goes on until all are there. If the
  // child dies first, read returns 0 because the parent has closed its own writing end.
  while (said.size() < 9 && (got = ::read(pipeFds[0], buffer, sizeof buffer)) > 0) {
    said.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(pipeFds[0]);
  ::kill(child, SIGKILL);
  int status = 0;
  // Waits until the child is really gone, so its hold on the store has ended before the file is
  // opened again below.
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_EQ(said, "committed") << "the child failed with status " << status;
  // Confirms that the kill ended the child. An exit of its own, such as status 2 after an
  // exception, would not test the same thing.
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

  SqlitePreferenceBackend backend(file_, log_);
  const PreferenceStore store(backend);
  // 1 is the committed frame's value; the 2 written afterwards must not appear.
  EXPECT_EQ(store.getInt("score"), 1);
  EXPECT_FALSE(store.contains("unsent"));
  EXPECT_EQ(log_.entries().size(), 0u);
}

// One game per store: a second backend on the same file refuses with the file and the holder's
// process in its message, and the store opens again once the holder has gone.
TEST_F(SqlitePreferenceBackendTest, ASecondGameOnTheSameStoreIsRefusedUntilTheFirstHasGone) {
  {
    SqlitePreferenceBackend first(file_, log_);
    try {
      SqlitePreferenceBackend second(file_, log_);
      ADD_FAILURE() << "expected StoreInUse";
    } catch (const StoreInUse& refused) {
      const std::string message = refused.what();
      EXPECT_NE(message.find(file_.string()), std::string::npos) << message;
      // Both backends live in this process, so the holder named in the message is the test itself.
      EXPECT_NE(message.find("process " + std::to_string(::getpid())), std::string::npos)
          << message;
      EXPECT_EQ(message.find('\n'), std::string::npos) << "one line";
    }
    EXPECT_EQ(modeOf(file_.string() + ".lock"), 0600u);
  }
  // The first backend went with the scope above, so opening must now succeed. A refusal would
  // throw and fail the test.
  SqlitePreferenceBackend again(file_, log_);
  EXPECT_EQ(log_.count(engine::LogLevel::Error), 0u);
}

// A store file (and its log files) that others could read is made owner-only, said once; an
// owner-only one is left alone without a word.
TEST_F(SqlitePreferenceBackendTest, AStoreReadableByOthersIsMadeOwnerOnlyWithOneInfoLine) {
  {
    SqlitePreferenceBackend created(file_, log_);
    PreferenceStore store(created);
    store.setInt("coins", 5);
    store.commitFrame();
    ::chmod(file_.c_str(), 0644);
  }
  // Drops anything said while the store was created, so the single line counted below comes from
  // reopening it.
  log_.clear();
  {
    SqlitePreferenceBackend opened(file_, log_);
    EXPECT_EQ(PreferenceStore(opened).getInt("coins"), 5);
  }
  EXPECT_EQ(modeOf(file_), 0600u);
  ASSERT_EQ(log_.count(engine::LogLevel::Info), 1u);
  // The line states the mode the file had before, so the user can see how open it was.
  EXPECT_NE(log_.entries().front().text.find("0644"), std::string::npos)
      << log_.entries().front().text;
  log_.clear();
  { SqlitePreferenceBackend opened(file_, log_); }
  EXPECT_TRUE(log_.entries().empty());
}

// A name SQLite would read as a URI is an ordinary file here: nothing is kept in memory.
TEST_F(SqlitePreferenceBackendTest, ANameLikeAUriIsAPlainFile) {
  fs::create_directories(folder_);
  // The name has to be relative to begin with "file:", so the test works from inside the folder.
  // The working directory belongs to the whole process and is put back at the end.
  const fs::path current = fs::current_path();
  fs::current_path(folder_);
  {
    SqlitePreferenceBackend backend("file:prefs?mode=memory", log_);
    PreferenceStore store(backend);
    store.setInt("coins", 9);
    store.flush();
  }
  {
    // Read as a URI, the name would mean a database in memory that vanishes on closing. Finding
    // the value after reopening shows that it was stored on disk.
    SqlitePreferenceBackend reopened("file:prefs?mode=memory", log_);
    EXPECT_EQ(PreferenceStore(reopened).getInt("coins"), 9);
  }
  fs::current_path(current);
  EXPECT_TRUE(fs::is_regular_file(folder_ / "file:prefs?mode=memory"));
}

// A full disk, as a file-size limit on this process: the first failed commit is logged, the
// retries are not, the changes wait in memory, and once there is room again one line says so and
// everything reaches the file.
TEST_F(SqlitePreferenceBackendTest, AFullDiskIsSaidOnceWhenItStartsAndOnceWhenItClears) {
  SqlitePreferenceBackend backend(file_, log_);
  PreferenceStore store(backend);
  store.setInt("coins", 1);
  // Makes sure the database exists with content, so the limit below can be taken from real file
  // sizes.
  store.flush();
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  // By default this signal ends the process. Ignored, it lets the write return an error, which
  // SQLite reports much as it would a full disk.
  const auto previous = ::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead
  rlimit full = saved;
  // The larger of the two files sets the limit, so neither can grow beyond that size. Only the
  // soft limit is lowered, which a process may raise again without special rights.
  full.rlim_cur = static_cast<rlim_t>(
      std::max(fs::file_size(file_), fs::exists(file_.string() + "-wal")
                                         ? fs::file_size(file_.string() + "-wal")
                                         : std::uintmax_t{0}));
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &full), 0);
  // 64 KiB is 16 pages of 4096 bytes. The frame number added to it below makes the value differ
  // each time, so every frame has a change to store.
  const std::string big(64 * 1024, 'x');  // more pages than the files have room for
  for (int frame = 0; frame < 3000; ++frame) {
    store.setString("journal", big + std::to_string(frame));
    store.setInt("coins", frame);
    store.commitFrame();
  }
  // The limit applies to every file this process writes, so it is lifted before the results are
  // checked.
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &saved), 0);
  ::signal(SIGXFSZ, previous);
  EXPECT_EQ(log_.count(engine::LogLevel::Error), 1u) << "3000 frames, one line";
  EXPECT_EQ(log_.count(engine::LogLevel::Info), 0u);

  for (int frame = 0; frame < PreferenceStore::kLongestRetryFrames; ++frame)
    store.commitFrame();
  EXPECT_EQ(log_.count(engine::LogLevel::Info), 1u) << "the end of it, said once";
  EXPECT_EQ(log_.count(engine::LogLevel::Error), 1u);
  const Database raw = openRaw(file_);
  // The value of the last of the 3000 frames, so the latest change survived in memory and not the
  // one from the first failed commit.
  EXPECT_EQ(query(raw.get(), "SELECT value FROM prefs WHERE key = 'coins'"), (Rows{{"2999"}}));
}

}  // namespace
}  // namespace platform
