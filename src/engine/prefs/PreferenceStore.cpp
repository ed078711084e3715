/*
 * Serves preferences from a map filled at construction and sends changes to the backend in
 * batches. A setter finds or creates a slot, changes its value and marks it written, which lists
 * the slot in pending_. The end of a frame, a flush or the destructor turns that list into one
 * batch. A failed batch leaves the list intact and makes the frame commits wait, while the other
 * two try regardless.
 */
#include "engine/prefs/PreferenceStore.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

namespace {

// The whole text must be a decimal integer that fits 32 bits: "100" and "-7" pass, while "",
// "12a", " 5", "+5" and "3000000000" do not.
bool readsAsInt(std::string_view text, std::int32_t& out) {
  const char* end = text.data() + text.size();
  const auto [stop, failure] = std::from_chars(text.data(), end, out);
  return !text.empty() && failure == std::errc() && stop == end;
}

// "20261223T090000Z": the same form the desktop gives the files it moves aside.
std::string utcStamp(std::chrono::system_clock::time_point at) {
  using namespace std::chrono;
  // Whole days give the date and the remainder gives the clock. floor rounds downwards, so the
  // remainder is never negative, even before 1970.
  const auto day = floor<days>(at);
  const year_month_day date{day};
  const hh_mm_ss clock{floor<seconds>(at - day)};
  char text[32];
  std::snprintf(text, sizeof text, "%04d%02u%02uT%02ld%02ld%02ldZ", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<long>(clock.hours().count()),
                static_cast<long>(clock.minutes().count()),
                static_cast<long>(clock.seconds().count()));
  return text;
}

}  // namespace

PreferenceStore::PreferenceStore(PreferenceBackend& backend) : backend_(backend) {
  for (auto& [key, value] : backend_.loadAll()) {
    // Loaded values start out not pending, since the backend already has them. The last flag lets
    // setInt tell them from text written during this run.
    slots_.emplace(key, Slot{std::move(value), false, false, true});
  }
}

PreferenceStore::~PreferenceStore() {
  if (!pending_.empty()) sendPending();
}

void PreferenceStore::setDiagnostics(Log& log, UtcClock utcNow) {
  log_ = &log;
  utcNow_ = std::move(utcNow);
}

std::int32_t PreferenceStore::getInt(std::string_view key, std::int32_t fallback) const {
  const auto it = slots_.find(key);
  if (it == slots_.end()) return fallback;
  const Slot& slot = it->second;
  if (const auto* number = std::get_if<std::int32_t>(&slot.value)) return *number;
  std::int32_t parsed = 0;
  // Unreadable text yields the fallback without a warning here; the warning comes from keepAside,
  // once a number is about to replace the text.
  if (!readsAsInt(std::get<std::string>(slot.value), parsed)) return fallback;
  reportTypeOnce(slot, key, "text where a number belongs; read as " + std::to_string(parsed));
  return parsed;
}

std::string PreferenceStore::getString(std::string_view key, std::string_view fallback) const {
  const auto it = slots_.find(key);
  if (it == slots_.end()) return std::string(fallback);
  const Slot& slot = it->second;
  if (const auto* text = std::get_if<std::string>(&slot.value)) return *text;
  std::string text = std::to_string(std::get<std::int32_t>(slot.value));
  reportTypeOnce(slot, key, "a number where text belongs; read as \"" + text + "\"");
  return text;
}

void PreferenceStore::reportTypeOnce(const Slot& slot, std::string_view key,
                                     std::string_view how) const {
  // With no log the flag stays clear, so a log attached later still gets the warning.
  if (slot.typeReported || log_ == nullptr) return;
  slot.typeReported = true;
  log_->warning("preference \"" + std::string(key) + "\" holds " + std::string(how));
}

void PreferenceStore::keepAside(std::string_view key, const PreferenceValue& old) {
  const auto now = utcNow_ ? utcNow_() : std::chrono::system_clock::now();
  const std::string stamped = std::string(key) + ".bad-" + utcStamp(now);
  std::string aside = stamped;
  // Stamps are only exact to the second, so a name already taken gets "-2", then "-3", and no
  // value kept earlier is overwritten.
  for (int n = 2; contains(aside); ++n)
    aside = stamped + "-" + std::to_string(n);
  // old refers to a value inside slots_. Adding a map node moves no other node, so that reference
  // and the iterator held by setInt both stay valid.
  const auto it = slots_.emplace(aside, Slot{old}).first;
  markWritten(it);
  if (log_ == nullptr) return;
  const auto* text = std::get_if<std::string>(&old);
  log_->warning("preference \"" + std::string(key) + "\" held \"" + (text ? *text : "") +
                "\", which is not a number; kept it as \"" + aside + "\" before writing anew");
}

void PreferenceStore::setInt(std::string_view key, std::int32_t value) {
  const auto it = slotFor(key);
  PreferenceValue& stored = it->second.value;
  // Only what the file held is kept aside; text the game wrote itself this run is its own.
  if (const auto* text = std::get_if<std::string>(&stored); text != nullptr && it->second.loaded) {
    std::int32_t parsed = 0;
    if (!readsAsInt(*text, parsed)) keepAside(key, stored);
  }
  // Games tend to write the same setting every frame; an unchanged value costs the disk nothing.
  if (const auto* number = std::get_if<std::int32_t>(&stored);
      number != nullptr && *number == value)
    return;
  // Also reached when the text "7" is replaced by the number 7: it reads the same, but the stored
  // type changes and has to be written.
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

PreferenceMap PreferenceStore::contents() const {
  PreferenceMap all;
  for (const auto& [key, slot] : slots_)
    all.emplace(key, slot.value);
  return all;
}

std::optional<PreferenceValue> PreferenceStore::value(std::string_view key) const {
  const auto it = slots_.find(key);
  if (it == slots_.end()) return std::nullopt;
  return it->second.value;
}

void PreferenceStore::commitFrame() {
  if (pending_.empty()) return;
  // The countdown runs only after a failure. A wait of 15 skips 14 calls and sends on the
  // fifteenth.
  if (failing_ && --retryWait_ > 0) return;
  sendPending();
}

void PreferenceStore::flush() {
  if (!pending_.empty()) sendPending();
  // Called even with nothing pending, because batches from earlier frames may be committed but not
  // yet durable.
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
  // Raised before the pending check, so a second change to the same slot within a frame still
  // moves the revision on.
  ++revision_;
  slot->second.loaded = false;
  // Listing a slot just once is what gives the backend each key once per batch.
  if (slot->second.pending) return;
  slot->second.pending = true;
  pending_.push_back(slot);
}

void PreferenceStore::sendPending() {
  // The batch is built only now, so a key written several times since the last commit sends just
  // its latest value. Its entries refer into the slots, so it is emptied again straight after the
  // call.
  batch_.clear();
  for (const auto slot : pending_)
    batch_.push_back({slot->first, slot->second.value});
  const bool stored = backend_.commit(batch_);
  batch_.clear();
  if (!stored) {  // kept pending; memory stays the truth for this run
    failing_ = true;
    retryWait_ = nextRetryWait_;
    nextRetryWait_ = std::min(nextRetryWait_ * 2, kLongestRetryFrames);
    return;
  }
  failing_ = false;
  // One success resets the wait, so a later failure starts again at 15 frames rather than at the
  // length reached before.
  nextRetryWait_ = kFirstRetryFrames;
  for (const auto slot : pending_)
    slot->second.pending = false;
  pending_.clear();
}

}  // namespace engine
