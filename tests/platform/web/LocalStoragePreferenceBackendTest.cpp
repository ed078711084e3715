/*
 * Runs the preference backend against a map that plays the page's storage, with a PreferenceStore
 * on top as the game would use it. Values set in the store reach the map when a frame is
 * committed, and the tests then look at the stored JSON, the number of writes and the log. A test
 * that needs stored content or unreadable storage arranges it before building the backend, then
 * builds the store over that backend. The cases cover a round trip, damaged documents, values of
 * unsupported types and storage that refuses writes.
 */
#include "platform/web/LocalStoragePreferenceBackend.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"

namespace platform {
namespace {

using engine::LogLevel;
using Backend = LocalStoragePreferenceBackend;

// The page's storage as a map; it can be made full (writes refused) or unreadable.
class FakeStorage : public PageStorage {
 public:
  // Unreadable storage and a missing key both give nullopt, so a caller cannot tell them apart
  // here.
  std::optional<std::string> get(std::string_view key) override {
    if (unreadable) return std::nullopt;
    const auto found = items.find(std::string(key));
    if (found == items.end()) return std::nullopt;
    return found->second;
  }
  // Returns the reason for a failure, or an empty string on success. A refused write still counts
  // in `writes` but leaves the old value untouched.
  std::string set(std::string_view key, std::string_view value) override {
    ++writes;
    if (!refusal.empty()) return refusal;
    items[std::string(key)] = std::string(value);
    return {};
  }
  void remove(std::string_view key) override { items.erase(std::string(key)); }

  // Throws when nothing is stored under the key or the text is not JSON, which fails the test that
  // asked.
  nlohmann::json document() const { return nlohmann::json::parse(items.at(Backend::kKey)); }

  std::map<std::string, std::string> items;
  std::string refusal;  // non-empty: every write fails with this reason
  bool unreadable = false;
  int writes = 0;
};

// A clock that stands still, so the time in the name of a set-aside document is known beforehand.
std::chrono::system_clock::time_point fixedNow() {
  return std::chrono::system_clock::time_point(std::chrono::seconds(1'800'000'000));
}

// Whether an entry of that level says `text` somewhere in it.
bool mentions(const engine::Log& log, LogLevel level, std::string_view text) {
  for (const engine::LogEntry& entry : log.entries()) {
    if (entry.level == level && entry.text.find(text) != std::string::npos) return true;
  }
  return false;
}

// The suffix is the instant of fixedNow() in UTC; change the two together.
constexpr const char* kAsideKey = "firecracker-square.prefs.corrupt-20270115T080000Z";

// Each test gets a fresh storage and log. Backends and stores are locals of the test bodies, so
// they are destroyed before these members.
class LocalStorageBackendTest : public ::testing::Test {
 protected:
  FakeStorage storage;
  engine::Log log;
};

TEST_F(LocalStorageBackendTest, AFrameOfWritesIsOneWholeDocumentThatKeepsEachType) {
  {
    // The inner block ends this backend and store before the second pair is built, so the values
    // read back must come from the stored text.
    Backend backend(storage, log, fixedNow);
    engine::PreferenceStore store(backend);
    store.setInt("Coins", 350);
    // The smallest int, spelt as a subtraction because 2147483648 does not itself fit an int.
    store.setInt("Negative", -2147483647 - 1);
    store.setString("Theme", "Theme4 \"night\" \u00e9");
    store.commitFrame();
    EXPECT_EQ(storage.writes, 1) << "the frame's writes go out together";
    store.commitFrame();
    EXPECT_EQ(storage.writes, 1) << "a frame that changed nothing writes nothing";
    // Only Coins changes, yet the write replaces the whole value under the key. Negative and Theme
    // are found again below only if this second document carries them too.
    store.setInt("Coins", 450);
    store.commitFrame();
    EXPECT_EQ(storage.writes, 2);
  }
  const nlohmann::json document = storage.document();
  EXPECT_EQ(document["format"], 1);
  EXPECT_TRUE(document["prefs"]["Coins"].is_number_integer());
  EXPECT_TRUE(document["prefs"]["Theme"].is_string());

  Backend again(storage, log, fixedNow);
  engine::PreferenceStore reread(again);
  EXPECT_EQ(reread.getInt("Coins"), 450);
  EXPECT_EQ(reread.getInt("Negative"), -2147483647 - 1);
  EXPECT_EQ(reread.getString("Theme"), "Theme4 \"night\" \u00e9");
  EXPECT_EQ(log.count(LogLevel::Warning) + log.count(LogLevel::Error), 0U);
}

TEST_F(LocalStorageBackendTest, ADamagedOrHostileDocumentIsKeptAsideAndTheGameStartsAfresh) {
  // A parser that recursed once per bracket could run out of stack on this; it has to end like any
  // other damaged text.
  const std::string deep(100000, '[');
  // Some of these do not parse. Others are valid JSON of the wrong shape: an array at the root, a
  // format other than 1, prefs as an array, or no format at all.
  const std::string cases[] = {
      "not json at all",
      "{\"format\": 1, \"prefs\": {\"Coins\": 5",  // cut short
      "[]",
      "{\"format\": 2, \"prefs\": {}}",
      "{\"format\": 1, \"prefs\": [1, 2]}",
      "{\"prefs\": {\"Coins\": 5}}",
      "\xff\xfe\x00garbage",
      deep,
  };
  for (const std::string& text : cases) {
    SCOPED_TRACE(text.substr(0, 40));
    // The fixed clock gives every case the same aside key, so a copy left from the previous case
    // has to go first.
    storage.items.clear();
    storage.items[Backend::kKey] = text;
    log.clear();
    Backend backend(storage, log, fixedNow);
    engine::PreferenceStore store(backend);
    EXPECT_FALSE(store.contains("Coins"));
    EXPECT_EQ(log.count(LogLevel::Error), 1U);
    EXPECT_TRUE(mentions(log, LogLevel::Error, kAsideKey));
    // Checked before the lookup below, because operator[] would add an empty entry for a missing
    // key.
    ASSERT_EQ(storage.items.count(kAsideKey), 1U);
    EXPECT_EQ(storage.items[kAsideKey], text) << "kept as it was, for a look later";
    EXPECT_EQ(storage.items.count(Backend::kKey), 0U);
    // Play goes on, and its progress is stored anew.
    store.setInt("Coins", 100);
    store.commitFrame();
    EXPECT_EQ(storage.document()["prefs"]["Coins"], 100);
  }
}

TEST_F(LocalStorageBackendTest, ValuesTheStoreCannotHoldAreLeftOutButKeptInTheDocument) {
  // Only Coins is an integer that fits an int. Whole is a float despite its zero fraction, and Big
  // and Unsigned exceed 2147483647; the rest are neither integers nor strings.
  storage.items[Backend::kKey] = R"({"format": 1, "prefs": {
      "Coins": 7, "Volume": 0.5, "Whole": 3.0, "Big": 4294967296, "Unsigned": 3000000000,
      "Flag": true, "Nothing": null, "List": [1], "Table": {"a": 1}}})";
  Backend backend(storage, log, fixedNow);
  engine::PreferenceStore store(backend);
  EXPECT_EQ(store.getInt("Coins"), 7);
  for (const char* key :
       {"Volume", "Whole", "Big", "Unsigned", "Flag", "Nothing", "List", "Table"}) {
    SCOPED_TRACE(key);
    EXPECT_FALSE(store.contains(key));
    EXPECT_TRUE(mentions(log, LogLevel::Warning, std::string("\"") + key + "\""));
  }
  EXPECT_EQ(log.count(LogLevel::Warning), 8U);
  EXPECT_EQ(log.count(LogLevel::Error), 0U);

  // Changing one key writes the document again, and the entries the store never held must survive
  // that.
  store.setInt("Coins", 8);
  store.commitFrame();
  const nlohmann::json prefs = storage.document()["prefs"];
  EXPECT_EQ(prefs["Coins"], 8);
  EXPECT_TRUE(prefs["Volume"].is_number_float()) << "a float stays a float";
  EXPECT_EQ(prefs["Volume"], 0.5);
  EXPECT_EQ(prefs["Big"], 4294967296LL);
  EXPECT_EQ(prefs["Flag"], true);
}

TEST_F(LocalStorageBackendTest, FullOrRefusedStorageWarnsOnceAndPlayGoesOnInMemory) {
  storage.items[Backend::kKey] = R"({"format": 1, "prefs": {"Coins": 10}})";
  Backend backend(storage, log, fixedNow);
  engine::PreferenceStore store(backend);
  // Set after the backend has read the document, so the start is normal and only writes fail.
  storage.refusal = "QuotaExceededError: the quota has been exceeded";
  for (int frame = 0; frame < 5; ++frame) {
    // A new value each frame, 20 up to 24, keeps something waiting to be written.
    store.setInt("Coins", 20 + frame);
    store.commitFrame();
  }
  EXPECT_TRUE(backend.inMemoryOnly());
  EXPECT_EQ(store.getInt("Coins"), 24) << "progress is held in memory";
  EXPECT_EQ(log.count(LogLevel::Warning), 1U);
  EXPECT_TRUE(mentions(log, LogLevel::Warning, "QuotaExceededError"));
  EXPECT_EQ(storage.document()["prefs"]["Coins"], 10) << "nothing half-written";

  // Room again: the store's next try (it backs off after a failed write) stores everything
  // held since.
  storage.refusal.clear();
  store.setString("Theme", "Theme2");
  // Stops at the first write that succeeds; the limit of 16 frames keeps the test from hanging if
  // none does.
  for (int frame = 0; frame < 16 && backend.inMemoryOnly(); ++frame)
    store.commitFrame();
  EXPECT_FALSE(backend.inMemoryOnly());
  // Coins was last set while writes were refused, so 24 here shows that the held change went out
  // along with Theme.
  EXPECT_EQ(storage.document()["prefs"]["Coins"], 24);
  EXPECT_EQ(storage.document()["prefs"]["Theme"], "Theme2");
}

TEST_F(LocalStorageBackendTest, StorageThatCannotBeReadAtAllStartsAfreshWithoutAnError) {
  // Reading gives nothing, just as empty storage would, so there is no document to set aside and
  // no error to log.
  storage.unreadable = true;
  storage.refusal = "SecurityError: the operation is insecure";
  Backend backend(storage, log, fixedNow);
  engine::PreferenceStore store(backend);
  EXPECT_FALSE(store.contains("Coins"));
  store.setInt("Coins", 100);
  store.commitFrame();
  EXPECT_EQ(store.getInt("Coins"), 100);
  EXPECT_EQ(log.count(LogLevel::Error), 0U);
  EXPECT_EQ(log.count(LogLevel::Warning), 1U);
}

}  // namespace
}  // namespace platform
