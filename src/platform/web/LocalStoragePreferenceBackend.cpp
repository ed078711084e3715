/*
 * Keeps the preferences as one JSON table: loadAll reads and checks the document, gives the game
 * the values it can hold and remembers the whole table in prefs_, and commit writes that table
 * back with the batch merged in. loadAll has to run before the first commit, because prefs_ starts
 * empty and a commit would replace the stored document with the batch alone.
 */
#include "platform/web/LocalStoragePreferenceBackend.h"

#include <cstdint>
#include <limits>
#include <variant>

#include "platform/UtcStamp.h"

namespace platform {

namespace {

using Json = nlohmann::json;

// Text the game wrote is kept as it came: bytes that are not UTF-8 are replaced, not refused.
std::string dump(const Json& document) {
  return document.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

LocalStoragePreferenceBackend::LocalStoragePreferenceBackend(PageStorage& storage, engine::Log& log,
                                                             Clock clock)
    : storage_(storage), log_(log), clock_(clock) {}

void LocalStoragePreferenceBackend::keepAside(const std::string& text, std::string_view reason) {
  const std::string aside = std::string(kKey) + ".corrupt-" + utcStamp(clock_());
  // The copy is written while the original is still there, so the storage has to have room for
  // both.
  const std::string failure = storage_.set(aside, text);
  storage_.remove(kKey);
  if (failure.empty()) {
    log_.error("the stored preferences are damaged (" + std::string(reason) + "): kept aside as " +
               aside + "; the game starts afresh");
  } else {
    log_.error("the stored preferences are damaged (" + std::string(reason) +
               ") and could not be kept aside (" + failure + "); the game starts afresh");
  }
}

engine::PreferenceMap LocalStoragePreferenceBackend::loadAll() {
  engine::PreferenceMap values;
  prefs_ = Json::object();
  const std::optional<std::string> text = storage_.get(kKey);
  if (!text) return values;
  // The false turns exceptions off: text that does not parse gives a discarded value instead of
  // throwing.
  const Json document = Json::parse(*text, nullptr, false);
  if (document.is_discarded()) {
    keepAside(*text, "not JSON");
    return values;
  }
  const auto format = document.find("format");
  const auto prefs = document.find("prefs");
  if (!document.is_object() || format == document.end() || *format != kFormat ||
      prefs == document.end() || !prefs->is_object()) {
    keepAside(*text, "not a table of preferences");
    return values;
  }
  prefs_ = *prefs;
  for (const auto& [key, value] : prefs_.items()) {
    if (value.is_number_integer()) {
      // Integers without a minus sign are parsed as unsigned and compared as such, so one beyond
      // 64-bit signed range cannot wrap into a fitting value. 2147483647 is kept, 2147483648 is
      // not.
      const auto number = value.get<std::int64_t>();
      const bool fits =
          value.is_number_unsigned()
              ? value.get<std::uint64_t>() <=
                    static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())
              : number >= std::numeric_limits<std::int32_t>::min() &&
                    number <= std::numeric_limits<std::int32_t>::max();
      if (fits) {
        values.emplace(key, static_cast<std::int32_t>(number));
        continue;
      }
    } else if (value.is_string()) {
      values.emplace(key, value.get<std::string>());
      continue;
    }
    // Floats, booleans, nulls, arrays, objects and oversized integers end here. They remain in
    // prefs_, so later commits write them back unchanged.
    log_.warning("stored preference \"" + key + "\" holds " +
                 (value.is_number() ? "a number the game does not keep"
                                    : "a " + std::string(value.type_name())) +
                 ": left out");
  }
  return values;
}

bool LocalStoragePreferenceBackend::commit(std::span<const engine::PreferenceWrite> batch) {
  // The batch goes into a copy, so a failed write leaves prefs_ at the last table known to be
  // stored. A key written twice in a batch keeps its later value.
  Json next = prefs_;
  for (const engine::PreferenceWrite& write : batch) {
    const std::string key(write.key);
    if (const auto* number = std::get_if<std::int32_t>(&write.value)) {
      next[key] = *number;
    } else {
      next[key] = std::get<std::string>(write.value);
    }
  }
  const Json document = {{"format", kFormat}, {"prefs", next}};
  const std::string failure = storage_.set(kKey, dump(document));
  if (!failure.empty()) {
    inMemoryOnly_ = true;
    // Set once and not cleared, so storage that fails, recovers and fails again still gives a
    // single warning, while inMemoryOnly_ follows each commit.
    if (!warnedFull_) {
      warnedFull_ = true;
      log_.warning("the browser does not keep the game's progress (" + failure +
                   "): it is held in memory until the page closes");
    }
    return false;
  }
  prefs_ = std::move(next);
  inMemoryOnly_ = false;
  return true;
}

}  // namespace platform
