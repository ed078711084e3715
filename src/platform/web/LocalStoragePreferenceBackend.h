#pragma once

#include <chrono>
#include <span>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceBackend.h"
#include "platform/web/PageStorage.h"

namespace platform {

// The browser's preferences: the whole table as one JSON document under one key of the page's
// storage,
//   {"format": 1, "prefs": {"Coins": 100, "Theme": "Theme4", "Volume": 0.5}}
// with integers, floats and strings as JSON keeps them apart (a float always has a point or an
// exponent). Each commit writes the whole document at once, so a frame's writes are stored
// together or not at all.
//
// A document that does not parse, or is not of that shape, is kept aside under
// "<key>.corrupt-<UTC time>" with one error, and the game starts afresh. Values the store cannot
// hold (floats, integers beyond 32 bits, anything else) are reported once each and left out;
// they stay in the document until the game writes their key. Storage that is full or refused
// gives one warning: the game plays on with its progress in memory, and each later frame that
// writes tries again.
class LocalStoragePreferenceBackend final : public engine::PreferenceBackend {
 public:
  using Clock = std::chrono::system_clock::time_point (*)();
  static constexpr const char* kKey = "firecracker-square.prefs";
  static constexpr int kFormat = 1;

  LocalStoragePreferenceBackend(PageStorage& storage, engine::Log& log,
                                Clock clock = std::chrono::system_clock::now);

  engine::PreferenceMap loadAll() override;
  bool commit(std::span<const engine::PreferenceWrite> batch) override;
  // Every commit is already in the storage (the browser writes it to disk on its own).
  void flushDurably() override {}

  // True while the last commit could not be stored.
  bool inMemoryOnly() const { return inMemoryOnly_; }

 private:
  void keepAside(const std::string& text, std::string_view reason);

  PageStorage& storage_;
  engine::Log& log_;
  Clock clock_;
  nlohmann::json prefs_ = nlohmann::json::object();
  bool inMemoryOnly_ = false;
  bool warnedFull_ = false;
};

}  // namespace platform
