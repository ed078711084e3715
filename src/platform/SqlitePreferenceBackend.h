#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceBackend.h"
#include "platform/StoragePaths.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

// The desktop's preferences: one SQLite file holding the table
//   prefs(key TEXT PRIMARY KEY NOT NULL, value ANY NOT NULL) STRICT, WITHOUT ROWID
// with integers stored as INTEGER and strings as TEXT. Frame commits survive the process being
// killed; flushDurably() makes them survive a power loss as well.
class SqlitePreferenceBackend final : public engine::PreferenceBackend {
 public:
  using Clock = std::chrono::system_clock::time_point (*)();

  // Opens the file, creating it (mode 0600) and its folders (mode 0700) when absent. A file that
  // is not a sound database is moved aside as <file>.corrupt-<UTC time> (with its -wal and -shm)
  // and replaced by an empty one. Throws StorageError when the file or its folder cannot be
  // created, opened or written. The clock names moved-aside files.
  SqlitePreferenceBackend(std::filesystem::path file, engine::Log& log, Clock clock = systemNow);
  ~SqlitePreferenceBackend() override;

  SqlitePreferenceBackend(const SqlitePreferenceBackend&) = delete;
  SqlitePreferenceBackend& operator=(const SqlitePreferenceBackend&) = delete;

  // Rows of another type (REAL, BLOB, an INTEGER beyond 32 bits) are reported once each and
  // left out; they stay in the file until the game writes their key.
  engine::PreferenceMap loadAll() override;
  // One transaction with an upsert per key. A failure is logged with SQLite's message and rolls
  // the whole batch back.
  bool commit(std::span<const engine::PreferenceWrite> batch) override;
  void flushDurably() override;

  const std::filesystem::path& file() const { return file_; }

  static std::chrono::system_clock::time_point systemNow();

 private:
  struct CloseDatabase {
    void operator()(sqlite3* db) const;
  };
  struct FinalizeStatement {
    void operator()(sqlite3_stmt* statement) const;
  };
  using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

  // Opens file_, sets the connection up and prepares the statements. Returns false, with the
  // reason, when the file is not a readable database; throws StorageError on any other failure.
  bool open(std::string& unreadableReason);
  void close();
  // Whether closing the connection leaves the -wal file in place.
  void setKeepLog(bool keep);
  void createFileIfAbsent();
  void moveAside(std::string_view reason);
  Statement prepare(std::string_view sql, int& result);
  // Runs one statement without parameters to its end. The first column of its first row goes to
  // firstValue when given. Returns SQLite's result code.
  int execute(std::string_view sql, std::string* firstValue = nullptr);
  std::string lastError() const;
  [[noreturn]] void fail(std::string_view what) const;

  std::filesystem::path file_;
  engine::Log& log_;
  Clock clock_;
  std::unique_ptr<sqlite3, CloseDatabase> db_;
  Statement select_;
  Statement upsert_;
  Statement begin_;
  Statement commit_;
  Statement rollback_;
  // A file created by this run is only durable once its folder has been synced.
  bool folderNeedsSync_ = false;
};

}  // namespace platform
