#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/PreferenceBackend.h"
#include "engine/prefs/PreferenceValue.h"

namespace engine {

// The game's memory between runs: case-sensitive keys holding a 32-bit integer or a string.
// Everything is read from the backend once, at construction, and served from memory; writes are
// visible at once and reach the backend as one batch per frame. Nothing is ever deleted.
// The backend must outlive the store.
class PreferenceStore {
 public:
  explicit PreferenceStore(PreferenceBackend& backend);
  // Commits what is still pending.
  ~PreferenceStore();

  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  // A key that is absent or holds the other type reads as the fallback.
  std::int32_t getInt(std::string_view key, std::int32_t fallback = 0) const;
  std::string getString(std::string_view key, std::string_view fallback = "") const;

  // Creates or replaces the value, and its type with it.
  void setInt(std::string_view key, std::int32_t value);
  void setString(std::string_view key, std::string_view value);

  bool contains(std::string_view key) const;
  std::optional<PreferenceValue> value(std::string_view key) const;

  // End of frame: hands the keys written since the last commit to the backend in one batch.
  void commitFrame();
  // Commits and then makes everything durable against power loss.
  void flush();

 private:
  struct Slot {
    PreferenceValue value;
    bool pending = false;
  };
  using Slots = std::map<std::string, Slot, std::less<>>;

  // The slot of the key, created empty when absent.
  Slots::iterator slotFor(std::string_view key);
  void markWritten(Slots::iterator slot);
  void sendPending();

  PreferenceBackend& backend_;
  Slots slots_;
  // Written since the last successful commit. Map nodes never move and are never erased, so the
  // iterators stay valid; both vectors keep their capacity so a frame's commit does not allocate.
  std::vector<Slots::iterator> pending_;
  std::vector<PreferenceWrite> batch_;
  // Set by a write and cleared by a commit attempt: a failed batch is retried with the next
  // frame that writes, or at flush, rather than every frame.
  bool writtenSinceAttempt_ = false;
};

}  // namespace engine
