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
//
// A frame's commit only appends to the write-ahead log: copying the log into the database (the
// checkpoint) is what flushDurably() does, which the game calls when it pauses or quits, and
// what a commit does only once the log has grown past kCheckpointPages, so that a long session
// that never pauses does not grow it without end. SQLite's own checkpoint after every thousand
// pages, inside whichever commit crosses the mark, is off.
class SqlitePreferenceBackend final : public engine::PreferenceBackend {
 public:
  using Clock = std::chrono::system_clock::time_point (*)();

  // Pages in the write-ahead log after which a commit checkpoints it (16 MiB of 4 KiB pages).
  static constexpr int kCheckpointPages = 4096;

  // Opens the file, creating it (mode 0600) and its folders (mode 0700) when absent; an existing
  // file that others may read is made owner-only. A file that is not a sound database is moved
  // aside as <file>.corrupt-<UTC time> (with its -wal and -shm) and replaced by an empty one.
  // Throws StorageError when the file or its folder cannot be created, opened or written, and
  // StoreInUse when another game holds the store. The clock names moved-aside files and values.
  //
  // One game per store: each run reads the store once and writes absolute values, so two on one
  // file would end with one's progress. The game holds an exclusive lock on <file>.lock (which
  // names its process) for as long as the backend lives; the OS drops it when the process dies.
  SqlitePreferenceBackend(std::filesystem::path file, engine::Log& log, Clock clock = systemNow);
  ~SqlitePreferenceBackend() override;

  SqlitePreferenceBackend(const SqlitePreferenceBackend&) = delete;
  SqlitePreferenceBackend& operator=(const SqlitePreferenceBackend&) = delete;

  // Rows of another type (REAL, BLOB, an INTEGER beyond 32 bits) are renamed to
  // "<key>.bad-<UTC time>" with one warning each and left out, so the game starts the key afresh
  // and the player's value stays in the file.
  engine::PreferenceMap loadAll() override;
  // One transaction with an upsert per key; a failure rolls the whole batch back. The first
  // failure after a success is logged with SQLite's message, and the first success after a
  // failure with one line: a full disk says so twice, not once a frame.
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
  void lock();
  void createFileIfAbsent();
  // An existing file (and its -wal and -shm) readable by others becomes 0600.
  void tighten();
  void renameForeignRows(std::span<const std::string> keys);
  void moveAside(std::string_view reason);
  Statement prepare(std::string_view sql, int& result);
  // Runs one statement without parameters to its end. The first column of its first row goes to
  // firstValue when given. Returns SQLite's result code.
  int execute(std::string_view sql, std::string* firstValue = nullptr);
  std::string lastError() const;
  // Copies the write-ahead log into the database without waiting for anyone.
  void checkpointLog();
  // Called by SQLite after each commit with the pages now in the log.
  static int onLogWritten(void* self, sqlite3* db, const char* name, int pages);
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
  bool failing_ = false;  // the last commit failed
  int logPages_ = 0;      // in the write-ahead log after the last commit
  int lockFd_ = -1;
};

}  // namespace platform
