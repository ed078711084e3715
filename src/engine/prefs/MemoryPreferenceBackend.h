#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "engine/prefs/PreferenceBackend.h"
#include "engine/prefs/PreferenceValue.h"

namespace engine {

// A backend that lives in memory, for tests, tools and the headless game. It records what
// reached it: the committed contents, the contents as of the last durable flush (what would
// survive a power loss), the last batch, and how often each call happened.
class MemoryPreferenceBackend final : public PreferenceBackend {
 public:
  MemoryPreferenceBackend() = default;
  explicit MemoryPreferenceBackend(PreferenceMap initial)
      : contents_(std::move(initial)), durable_(contents_) {}

  PreferenceMap loadAll() override { return contents_; }
  bool commit(std::span<const PreferenceWrite> batch) override;
  void flushDurably() override;

  // While set, every commit fails and stores nothing.
  void setFailCommits(bool fail) { failCommits_ = fail; }

  const PreferenceMap& contents() const { return contents_; }
  const PreferenceMap& durableContents() const { return durable_; }
  // The batch of the last commit call, failed or not, in the order it was given.
  const std::vector<std::pair<std::string, PreferenceValue>>& lastBatch() const {
    return lastBatch_;
  }
  std::size_t commitCalls() const { return commitCalls_; }
  std::size_t flushCalls() const { return flushCalls_; }

 private:
  PreferenceMap contents_;
  PreferenceMap durable_;
  std::vector<std::pair<std::string, PreferenceValue>> lastBatch_;
  std::size_t commitCalls_ = 0;
  std::size_t flushCalls_ = 0;
  bool failCommits_ = false;
};

}  // namespace engine
