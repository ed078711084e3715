#include "engine/prefs/PreferenceStore.h"

#include <utility>

namespace engine {

PreferenceStore::PreferenceStore(PreferenceBackend& backend) : backend_(backend) {
  for (auto& [key, value] : backend_.loadAll()) {
    slots_.emplace(key, Slot{std::move(value)});
  }
}

PreferenceStore::~PreferenceStore() {
  if (!pending_.empty()) sendPending();
}

std::int32_t PreferenceStore::getInt(std::string_view key, std::int32_t fallback) const {
  const auto it = slots_.find(key);
  if (it == slots_.end()) return fallback;
  const auto* number = std::get_if<std::int32_t>(&it->second.value);
  return number != nullptr ? *number : fallback;
}

std::string PreferenceStore::getString(std::string_view key, std::string_view fallback) const {
  const auto it = slots_.find(key);
  if (it == slots_.end()) return std::string(fallback);
  const auto* text = std::get_if<std::string>(&it->second.value);
  return text != nullptr ? *text : std::string(fallback);
}

void PreferenceStore::setInt(std::string_view key, std::int32_t value) {
  const auto it = slotFor(key);
  PreferenceValue& stored = it->second.value;
  // Games tend to write the same setting every frame; an unchanged value costs the disk nothing.
  if (const auto* number = std::get_if<std::int32_t>(&stored);
      number != nullptr && *number == value)
    return;
  stored = value;
  markWritten(it);
}

void PreferenceStore::setString(std::string_view key, std::string_view value) {
  const auto it = slotFor(key);
  PreferenceValue& stored = it->second.value;
  if (auto* text = std::get_if<std::string>(&stored); text != nullptr) {
    if (*text == value) return;
    text->assign(value);  // reuses the string's buffer
  } else {
    stored.emplace<std::string>(value);
  }
  markWritten(it);
}

bool PreferenceStore::contains(std::string_view key) const {
  return slots_.find(key) != slots_.end();
}

std::optional<PreferenceValue> PreferenceStore::value(std::string_view key) const {
  const auto it = slots_.find(key);
  if (it == slots_.end()) return std::nullopt;
  return it->second.value;
}

void PreferenceStore::commitFrame() {
  if (!writtenSinceAttempt_) return;
  sendPending();
}

void PreferenceStore::flush() {
  if (!pending_.empty()) sendPending();
  backend_.flushDurably();
}

PreferenceStore::Slots::iterator PreferenceStore::slotFor(std::string_view key) {
  auto it = slots_.find(key);
  if (it != slots_.end()) return it;
  // A new key is always written, even when the value equals the variant's default: the slot is
  // created pending, so the early returns of the setters never skip it.
  it = slots_.emplace(std::string(key), Slot{}).first;
  markWritten(it);
  return it;
}

void PreferenceStore::markWritten(Slots::iterator slot) {
  writtenSinceAttempt_ = true;
  if (slot->second.pending) return;
  slot->second.pending = true;
  pending_.push_back(slot);
}

void PreferenceStore::sendPending() {
  writtenSinceAttempt_ = false;
  batch_.clear();
  for (const auto slot : pending_)
    batch_.push_back({slot->first, slot->second.value});
  const bool stored = backend_.commit(batch_);
  batch_.clear();
  if (!stored) return;  // kept pending; memory stays the truth for this run
  for (const auto slot : pending_)
    slot->second.pending = false;
  pending_.clear();
}

}  // namespace engine
