#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/PreferenceBackend.h"
#include "engine/prefs/PreferenceValue.h"

namespace engine {

class Log;

// The game's memory between runs: case-sensitive keys holding a 32-bit integer or a string.
// Everything is read from the backend once, at construction, and served from memory; writes are
// visible at once and reach the backend as one batch per frame. Nothing is ever deleted.
// The backend must outlive the store.
//
// A value of the other type (written by hand, or by an older game) is never lost without a word:
// one that reads cleanly as the type asked for (the text "100" for a number) is read as that
// value with one warning; one that does not is kept under "<key>.bad-<UTC time>", with one
// warning, before a write replaces it.
//
// When the backend cannot store a batch (a full disk), the writes stay pending in memory and are
// tried again after 15 frames, then 30, doubling up to 960; a flush always tries.
class PreferenceStore {
 public:
  explicit PreferenceStore(PreferenceBackend& backend);
  // Commits what is still pending.
  ~PreferenceStore();

  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  using UtcClock = std::function<std::chrono::system_clock::time_point()>;
  // Where warnings about stored values go, and the clock that names the keys of values kept
  // aside. Without a log the store stays silent.
  void setDiagnostics(Log& log, UtcClock utcNow);

  static constexpr int kFirstRetryFrames = 15;
  static constexpr int kLongestRetryFrames = 960;

  // A key that is absent, or holds the other type in a form that does not read as this one,
  // reads as the fallback.
  std::int32_t getInt(std::string_view key, std::int32_t fallback = 0) const;
  std::string getString(std::string_view key, std::string_view fallback = "") const;

  // Creates or replaces the value, and its type with it.
  void setInt(std::string_view key, std::int32_t value);
  void setString(std::string_view key, std::string_view value);

  bool contains(std::string_view key) const;
  // Grows with every write that changes a value, so a reader may keep what it made of a value
  // (a parse, say) for as long as the revision stays the same.
  std::uint64_t revision() const { return revision_; }
  std::optional<PreferenceValue> value(std::string_view key) const;
  // Every key and its value as the game sees them now, committed or not.
  PreferenceMap contents() const;

  // End of frame: hands the keys written since the last commit to the backend in one batch.
  void commitFrame();
  // Commits and then makes everything durable against power loss.
  void flush();

 private:
  struct Slot {
    PreferenceValue value;
    bool pending = false;
    mutable bool typeReported = false;  // the warning about its type has been given
    bool loaded = false;                // holds what the backend gave, unwritten this run
  };
  using Slots = std::map<std::string, Slot, std::less<>>;

  // The slot of the key, created empty when absent.
  Slots::iterator slotFor(std::string_view key);
  void markWritten(Slots::iterator slot);
  void sendPending();
  void reportTypeOnce(const Slot& slot, std::string_view key, std::string_view how) const;
  // Before a write of a number replaces text that does not read as one.
  void keepAside(std::string_view key, const PreferenceValue& old);

  PreferenceBackend& backend_;
  Slots slots_;
  std::uint64_t revision_ = 0;
  // Written since the last successful commit. Map nodes never move and are never erased, so the
  // iterators stay valid; both vectors keep their capacity so a frame's commit does not allocate.
  std::vector<Slots::iterator> pending_;
  std::vector<PreferenceWrite> batch_;
  Log* log_ = nullptr;
  UtcClock utcNow_;
  // After a failed commit: frames to wait before the next attempt, and the wait after that one.
  bool failing_ = false;
  int retryWait_ = 0;
  int nextRetryWait_ = kFirstRetryFrames;
};

}  // namespace engine
