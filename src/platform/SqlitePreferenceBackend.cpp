#include "platform/SqlitePreferenceBackend.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <limits>
#include <utility>
#include <vector>

#include "platform/UtcStamp.h"

namespace platform {
namespace {

constexpr std::string_view kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value ANY NOT NULL) STRICT, "
    "WITHOUT ROWID";
constexpr std::string_view kCompanions[] = {"-wal", "-shm"};
constexpr mode_t kFileMode = 0600;
// Between a key and the UTC time of the moment its unusable value was kept aside.
constexpr std::string_view kAsideMark = ".bad-";
// Long enough to ride out another instance of the game committing at the same moment.
constexpr int kBusyTimeoutMs = 2000;

bool isUnreadable(int result) {
  const int primary = result & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

bool exists(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 || errno != ENOENT;
}

std::string describeUnknown(sqlite3_stmt* select) {
  switch (sqlite3_column_type(select, 1)) {
    case SQLITE_INTEGER:
      return "the integer " + std::to_string(sqlite3_column_int64(select, 1)) +
             ", which does not fit 32 bits";
    case SQLITE_FLOAT:
      return "a REAL value";
    case SQLITE_BLOB:
      return "a BLOB value";
    default:
      return "a value of an unknown type";
  }
}

}  // namespace

void SqlitePreferenceBackend::CloseDatabase::operator()(sqlite3* db) const {
  sqlite3_close(db);
}

void SqlitePreferenceBackend::FinalizeStatement::operator()(sqlite3_stmt* statement) const {
  sqlite3_finalize(statement);
}

std::chrono::system_clock::time_point SqlitePreferenceBackend::systemNow() {
  return std::chrono::system_clock::now();
}

SqlitePreferenceBackend::SqlitePreferenceBackend(std::filesystem::path file, engine::Log& log,
                                                 Clock clock)
    : file_(std::move(file)), log_(log), clock_(clock) {
  // SQLite reads a name starting with "file:" as a URI; an absolute path is always a file.
  file_ = std::filesystem::absolute(file_).lexically_normal();
  const std::filesystem::path folder = file_.parent_path();
  StoragePaths::ensureDirectory(folder);
  lock();
  createFileIfAbsent();
  std::string reason;
  if (open(reason)) return;
  close();
  moveAside(reason);
  createFileIfAbsent();
  if (!open(reason)) fail("a freshly created file is unreadable (" + reason + ")");
}

SqlitePreferenceBackend::~SqlitePreferenceBackend() {
  close();
  if (lockFd_ >= 0) ::close(lockFd_);
}

void SqlitePreferenceBackend::lock() {
  const std::string lockFile = file_.string() + ".lock";
  // Close-on-exec: a browser started from the game must not inherit, and keep, the lock.
  lockFd_ = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, kFileMode);
  if (lockFd_ < 0) fail("cannot create the lock file " + lockFile + ": " + std::strerror(errno));
  if (::flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    char holder[32] = {};
    const ssize_t got = ::pread(lockFd_, holder, sizeof holder - 1, 0);
    std::string pid = got > 0 ? std::string(holder, static_cast<std::size_t>(got)) : "";
    while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' '))
      pid.pop_back();
    ::close(lockFd_);
    lockFd_ = -1;
    if (error != EWOULDBLOCK) fail("cannot lock " + lockFile + ": " + std::strerror(error));
    throw StoreInUse("preferences file " + file_.string() + " is in use by another running game (" +
                     (pid.empty() ? std::string("process unknown") : "process " + pid) +
                     "); close it first");
  }
  const std::string pid = std::to_string(::getpid()) + "\n";
  if (::ftruncate(lockFd_, 0) != 0 ||
      ::pwrite(lockFd_, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size())) {
    log_.warning("cannot write this game's process into " + lockFile + ": " + std::strerror(errno));
  }
}

void SqlitePreferenceBackend::createFileIfAbsent() {
  // Created here rather than by SQLite so that the player's data is owner-only whatever the
  // umask; SQLite gives the -wal and -shm files the mode of the database.
  const int fd = ::open(file_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, kFileMode);
  if (fd < 0) {
    if (errno == EEXIST) return tighten();
    fail(std::string("cannot create the file: ") + std::strerror(errno));
  }
  const bool moded = ::fchmod(fd, kFileMode) == 0;
  const int error = errno;
  ::close(fd);
  if (!moded) fail(std::string("cannot set the file's mode: ") + std::strerror(error));
  folderNeedsSync_ = true;
}

void SqlitePreferenceBackend::tighten() {
  std::vector<std::string> names{file_.string()};
  for (std::string_view companion : kCompanions)
    names.push_back(file_.string() + std::string(companion));
  for (const std::string& name : names) {
    struct stat info {};
    if (::stat(name.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    const mode_t mode = info.st_mode & 07777;
    if ((mode & 077) == 0) continue;
    if (::chmod(name.c_str(), kFileMode) != 0) {
      log_.warning("cannot make " + name + " owner-only: " + std::strerror(errno));
      continue;
    }
    char octal[8];
    std::snprintf(octal, sizeof octal, "%04o", static_cast<unsigned>(mode));
    log_.info("preferences file " + name + " was readable by others (mode " + octal +
              "); made it owner-only (0600)");
  }
}

bool SqlitePreferenceBackend::open(std::string& unreadableReason) {
  sqlite3* db = nullptr;
  const int opened = sqlite3_open_v2(file_.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
  db_.reset(db);  // a failed open still hands back a handle to close
  if (opened != SQLITE_OK) fail("cannot open the database: " + lastError());
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  // Closing a connection deletes the -wal file. Until the file has proved sound, a -wal found
  // beside it belongs to whatever is moved aside, so it must outlive this connection.
  setKeepLog(true);

  // Reads the header and every page: the only moment a damaged file may be replaced.
  std::string verdict;
  int result = execute("PRAGMA integrity_check", &verdict);
  if (isUnreadable(result)) {
    unreadableReason = lastError();
    return false;
  }
  if (result != SQLITE_DONE) fail("cannot read the database: " + lastError());
  if (verdict != "ok") {
    unreadableReason = "integrity check: " + verdict;
    return false;
  }
  setKeepLog(false);
  // SQLite quietly opens a file it may not write read-only; the game could never save.
  if (sqlite3_db_readonly(db, "main") == 1) fail("the file is not writable");

  std::string mode;
  if (execute("PRAGMA journal_mode=WAL", &mode) != SQLITE_DONE) {
    fail("cannot switch to write-ahead logging: " + lastError());
  }
  // Some file systems (no shared memory) refuse WAL; the rollback journal is as safe, only slower.
  if (mode != "wal") log_.warning("preferences in " + file_.string() + " use journal mode " + mode);
  // With WAL, NORMAL makes a commit survive the process dying; the WAL reaches the disk at
  // checkpoints, which flushDurably() forces.
  if (execute("PRAGMA synchronous=NORMAL") != SQLITE_DONE || execute(kCreateTable) != SQLITE_DONE) {
    fail("cannot set the database up: " + lastError());
  }
  // Replaces SQLite's automatic checkpoint, which is a hook of the same kind.
  sqlite3_wal_hook(db, &SqlitePreferenceBackend::onLogWritten, this);

  // A prefs table of another layout makes these fail to prepare: not a file of this game's.
  struct Wanted {
    Statement& statement;
    std::string_view sql;
  };
  const Wanted wanted[] = {
      {select_, "SELECT key, value FROM prefs"},
      {upsert_,
       "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
       "ON CONFLICT(key) DO UPDATE SET value = excluded.value"},
      {begin_, "BEGIN IMMEDIATE"},
      {commit_, "COMMIT"},
      {rollback_, "ROLLBACK"},
  };
  for (const Wanted& w : wanted) {
    w.statement = prepare(w.sql, result);
    if (result == SQLITE_OK) continue;
    if (isUnreadable(result) || (result & 0xff) == SQLITE_ERROR) {
      unreadableReason = lastError();
      return false;
    }
    fail("cannot prepare \"" + std::string(w.sql) + "\": " + lastError());
  }
  return true;
}

void SqlitePreferenceBackend::setKeepLog(bool keep) {
  int persist = keep ? 1 : 0;
  sqlite3_file_control(db_.get(), "main", SQLITE_FCNTL_PERSIST_WAL, &persist);
}

void SqlitePreferenceBackend::close() {
  select_.reset();
  upsert_.reset();
  begin_.reset();
  commit_.reset();
  rollback_.reset();
  db_.reset();  // the last connection checkpoints and removes the WAL
}

void SqlitePreferenceBackend::moveAside(std::string_view reason) {
  const std::string original = file_.string();
  const std::string stamped = original + ".corrupt-" + utcStamp(clock_());
  std::string target = stamped;
  const auto taken = [](const std::string& name) {
    for (std::string_view companion : kCompanions) {
      if (exists(name + std::string(companion))) return true;
    }
    return exists(name);
  };
  for (int n = 1; taken(target); ++n) {
    target = stamped + "-" + std::to_string(n);
  }

  const auto move = [&](const std::string& from, const std::string& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) {
      throw StorageError("cannot move the unreadable preferences file " + from + " to " + to +
                         ": " + std::strerror(errno));
    }
  };
  move(original, target);
  // A stale WAL next to a fresh file would be replayed into it: the companions go along.
  for (std::string_view companion : kCompanions) {
    const std::string from = original + std::string(companion);
    if (exists(from)) move(from, target + std::string(companion));
  }
  log_.error("preferences file " + original + " is unreadable (" + std::string(reason) +
             "); moved it to " + target + " and starting with empty preferences");
}

engine::PreferenceMap SqlitePreferenceBackend::loadAll() {
  engine::PreferenceMap values;
  std::vector<std::string> foreign;
  sqlite3_stmt* select = select_.get();
  int result = SQLITE_ROW;
  while ((result = sqlite3_step(select)) == SQLITE_ROW) {
    std::string key(reinterpret_cast<const char*>(sqlite3_column_text(select, 0)),
                    static_cast<std::size_t>(sqlite3_column_bytes(select, 0)));
    const int type = sqlite3_column_type(select, 1);
    if (type == SQLITE_TEXT) {
      std::string text(reinterpret_cast<const char*>(sqlite3_column_text(select, 1)),
                       static_cast<std::size_t>(sqlite3_column_bytes(select, 1)));
      values.emplace(std::move(key), std::move(text));
      continue;
    }
    if (type == SQLITE_INTEGER) {
      const sqlite3_int64 number = sqlite3_column_int64(select, 1);
      if (number >= std::numeric_limits<std::int32_t>::min() &&
          number <= std::numeric_limits<std::int32_t>::max()) {
        values.emplace(std::move(key), static_cast<std::int32_t>(number));
        continue;
      }
    }
    // A value kept aside earlier stays as it is, unread.
    if (key.find(kAsideMark) != std::string::npos) continue;
    log_.warning("preference \"" + key + "\" holds " + describeUnknown(select) +
                 ", which the game cannot use; keeping it aside and starting the key afresh");
    foreign.push_back(std::move(key));
  }
  if (result != SQLITE_DONE) {
    log_.error("reading the preferences from " + file_.string() + " stopped: " + lastError());
  }
  sqlite3_reset(select);
  renameForeignRows(foreign);
  return values;
}

void SqlitePreferenceBackend::renameForeignRows(std::span<const std::string> keys) {
  if (keys.empty()) return;
  int result = SQLITE_OK;
  const Statement rename = prepare("UPDATE prefs SET key = ?2 WHERE key = ?1", result);
  if (result != SQLITE_OK || execute("BEGIN IMMEDIATE") != SQLITE_DONE) {
    log_.error("cannot keep preferences aside in " + file_.string() + ": " + lastError());
    return;
  }
  const std::string stamp = utcStamp(clock_());
  for (const std::string& key : keys) {
    const std::string stamped = key + std::string(kAsideMark) + stamp;
    std::string aside = stamped;
    for (int n = 2;; ++n) {
      sqlite3_bind_text(rename.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
      sqlite3_bind_text(rename.get(), 2, aside.data(), static_cast<int>(aside.size()),
                        SQLITE_STATIC);
      result = sqlite3_step(rename.get());
      sqlite3_reset(rename.get());
      if ((result & 0xff) != SQLITE_CONSTRAINT) break;
      aside = stamped + "-" + std::to_string(n);  // one already kept aside this second
    }
    if (result != SQLITE_DONE) break;
    log_.info("preference \"" + key + "\" kept aside as \"" + aside + "\"");
  }
  sqlite3_clear_bindings(rename.get());
  if (result != SQLITE_DONE) {
    log_.error("cannot keep preferences aside in " + file_.string() + ": " + lastError());
    execute("ROLLBACK");
    return;
  }
  if (execute("COMMIT") != SQLITE_DONE) {
    log_.error("cannot keep preferences aside in " + file_.string() + ": " + lastError());
    if (sqlite3_get_autocommit(db_.get()) == 0) execute("ROLLBACK");
  }
}

bool SqlitePreferenceBackend::commit(std::span<const engine::PreferenceWrite> batch) {
  if (batch.empty()) return true;
  sqlite3_stmt* upsert = upsert_.get();
  std::string error;
  if (sqlite3_step(begin_.get()) != SQLITE_DONE) error = lastError();
  sqlite3_reset(begin_.get());
  for (std::size_t i = 0; error.empty() && i < batch.size(); ++i) {
    const engine::PreferenceWrite& write = batch[i];
    // SQLITE_STATIC: the store's strings outlive the step; the bindings are cleared below.
    int bound = sqlite3_bind_text(upsert, 1, write.key.data(), static_cast<int>(write.key.size()),
                                  SQLITE_STATIC);
    if (const auto* number = std::get_if<std::int32_t>(&write.value)) {
      if (bound == SQLITE_OK) bound = sqlite3_bind_int(upsert, 2, *number);
    } else if (bound == SQLITE_OK) {
      const std::string& text = std::get<std::string>(write.value);
      bound =
          sqlite3_bind_text(upsert, 2, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    }
    if (bound != SQLITE_OK || sqlite3_step(upsert) != SQLITE_DONE) error = lastError();
    sqlite3_reset(upsert);
  }
  sqlite3_clear_bindings(upsert);
  if (error.empty()) {
    if (sqlite3_step(commit_.get()) != SQLITE_DONE) error = lastError();
    sqlite3_reset(commit_.get());
  }
  if (error.empty()) {
    if (failing_) log_.info("preferences are saved to " + file_.string() + " again");
    failing_ = false;
    if (logPages_ >= kCheckpointPages) checkpointLog();
    return true;
  }

  // Some errors end the transaction by themselves; any other is rolled back here.
  if (sqlite3_get_autocommit(db_.get()) == 0) {
    sqlite3_step(rollback_.get());
    sqlite3_reset(rollback_.get());
  }
  if (!failing_) {
    log_.error("cannot save preferences to " + file_.string() + ": " + error +
               "; the game keeps the changes and tries again");
  }
  failing_ = true;
  return false;
}

void SqlitePreferenceBackend::flushDurably() {
  // Frame commits sit in the WAL, which synchronous=NORMAL does not sync. A FULL checkpoint
  // waits out other connections, syncs the WAL, copies every committed page into the database
  // and syncs that: afterwards the main file alone holds everything committed.
  std::string busy;
  if (execute("PRAGMA wal_checkpoint(FULL)", &busy) != SQLITE_DONE) {
    log_.error("cannot make the preferences in " + file_.string() + " durable: " + lastError());
    return;
  }
  if (busy == "1") {
    log_.warning("another connection kept the preferences in " + file_.string() +
                 " from reaching the disk");
    return;
  }
  // The name of a file created by this run is durable only once its folder is synced.
  if (!folderNeedsSync_) return;
  const std::filesystem::path parent = file_.parent_path();
  const std::string folder = parent.empty() ? std::string(".") : parent.string();
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0 && ::fsync(fd) == 0) folderNeedsSync_ = false;
  if (folderNeedsSync_) {
    log_.warning("cannot sync the folder " + folder + ": " + std::strerror(errno));
  }
  if (fd >= 0) ::close(fd);
}

SqlitePreferenceBackend::Statement SqlitePreferenceBackend::prepare(std::string_view sql,
                                                                    int& result) {
  sqlite3_stmt* statement = nullptr;
  result = sqlite3_prepare_v3(db_.get(), sql.data(), static_cast<int>(sql.size()),
                              SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
  return Statement(statement);
}

int SqlitePreferenceBackend::execute(std::string_view sql, std::string* firstValue) {
  sqlite3_stmt* raw = nullptr;
  int result =
      sqlite3_prepare_v2(db_.get(), sql.data(), static_cast<int>(sql.size()), &raw, nullptr);
  const Statement statement(raw);
  if (result != SQLITE_OK) return result;
  bool first = true;
  while ((result = sqlite3_step(raw)) == SQLITE_ROW) {
    if (first && firstValue != nullptr) {
      const unsigned char* text = sqlite3_column_text(raw, 0);
      firstValue->assign(text != nullptr ? reinterpret_cast<const char*>(text) : "");
    }
    first = false;
  }
  return result;
}

int SqlitePreferenceBackend::onLogWritten(void* self, sqlite3* /*db*/, const char* /*name*/,
                                          int pages) {
  static_cast<SqlitePreferenceBackend*>(self)->logPages_ = pages;
  return SQLITE_OK;
}

void SqlitePreferenceBackend::checkpointLog() {
  // Passive: copies what no reader holds and never waits; the log starts over from its
  // beginning at the next commit once all of it is in the database.
  int logged = 0;
  int copied = 0;
  const int result =
      sqlite3_wal_checkpoint_v2(db_.get(), "main", SQLITE_CHECKPOINT_PASSIVE, &logged, &copied);
  if (result != SQLITE_OK) {
    log_.warning("cannot copy the preferences' log into " + file_.string() + ": " + lastError());
    return;
  }
  logPages_ = 0;
}

std::string SqlitePreferenceBackend::lastError() const {
  return db_ ? std::string(sqlite3_errmsg(db_.get())) : std::string("out of memory");
}

void SqlitePreferenceBackend::fail(std::string_view what) const {
  throw StorageError("preferences file " + file_.string() + ": " + std::string(what));
}

}  // namespace platform
