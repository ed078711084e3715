/*
 * Keeps preferences in one map that successful commits update and a second that a flush overwrites
 * with a copy of the first.
 */
#include "engine/prefs/MemoryPreferenceBackend.h"

namespace engine {

bool MemoryPreferenceBackend::commit(std::span<const PreferenceWrite> batch) {
  ++commitCalls_;
  lastBatch_.clear();
  for (const PreferenceWrite& write : batch)
    lastBatch_.emplace_back(write.key, write.value);
  // Leaving before contents_ is touched keeps a failed batch all or nothing, though it has been
  // counted and recorded.
  if (failCommits_) return false;
  for (const PreferenceWrite& write : batch) {
    auto it = contents_.find(write.key);
    if (it == contents_.end()) {
      contents_.emplace(std::string(write.key), write.value);
    } else {
      it->second = write.value;
    }
  }
  return true;
}

void MemoryPreferenceBackend::flushDurably() {
  ++flushCalls_;
  durable_ = contents_;
}

}  // namespace engine
