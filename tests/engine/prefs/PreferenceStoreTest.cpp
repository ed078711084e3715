#include "engine/prefs/PreferenceStore.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/MemoryPreferenceBackend.h"

namespace engine {
namespace {

using Batch = std::vector<std::pair<std::string, PreferenceValue>>;

TEST(PreferenceStoreTest, ReadsFallBackForAbsentKeysAndUnreadableValuesOfTheOtherType) {
  MemoryPreferenceBackend backend(PreferenceMap{{"coins", 5}, {"name", std::string("Ada")}});
  const PreferenceStore store(backend);

  struct Case {
    const char* key;
    bool present;
    std::int32_t asInt;      // getInt(key)
    std::int32_t asIntOr;    // getInt(key, -3)
    std::string asString;    // getString(key)
    std::string asStringOr;  // getString(key, "none")
  };
  const Case cases[] = {
      {"missing", false, 0, -3, "", "none"},
      {"Coins", false, 0, -3, "", "none"},  // keys are case-sensitive
      {"coins", true, 5, 5, "5", "5"},      // a number reads cleanly as its text
      {"name", true, 0, -3, "Ada", "Ada"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(store.contains(c.key), c.present);
    EXPECT_EQ(store.value(c.key).has_value(), c.present);
    EXPECT_EQ(store.getInt(c.key), c.asInt);
    EXPECT_EQ(store.getInt(c.key, -3), c.asIntOr);
    EXPECT_EQ(store.getString(c.key), c.asString);
    EXPECT_EQ(store.getString(c.key, "none"), c.asStringOr);
  }
}

// Each sequence of writes to one key must leave the last value and its type, in memory at once,
// in the backend after the frame's commit and in a store built afresh from that backend.
TEST(PreferenceStoreTest, LastWriteWinsAcrossTypes) {
  struct Case {
    const char* name;
    std::vector<PreferenceValue> writes;
    PreferenceValue expected;
  };
  const Case cases[] = {
      {"int", {42}, 42},
      {"string", {std::string("Ada")}, std::string("Ada")},
      {"zero on a new key", {0}, 0},
      {"empty string on a new key", {std::string()}, std::string()},
      {"int replaced by string", {7, std::string("seven")}, std::string("seven")},
      {"string replaced by int", {std::string("seven"), 7}, 7},
      {"string replaced by zero", {std::string("x"), 0}, 0},
      {"int replaced by empty string", {0, std::string()}, std::string()},
      {"back and forth", {1, std::string("a"), 2}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryPreferenceBackend backend;
    {
      PreferenceStore store(backend);
      for (const PreferenceValue& write : c.writes) {
        if (const auto* number = std::get_if<std::int32_t>(&write)) {
          store.setInt("key", *number);
        } else {
          store.setString("key", std::get<std::string>(write));
        }
      }
      EXPECT_EQ(store.value("key"), c.expected);
      const auto* number = std::get_if<std::int32_t>(&c.expected);
      EXPECT_EQ(store.getInt("key", -1), number != nullptr ? *number : -1);
      EXPECT_EQ(store.getString("key", "fallback"),
                number != nullptr ? std::to_string(*number) : std::get<std::string>(c.expected));
      store.commitFrame();
    }
    EXPECT_EQ(backend.contents(), (PreferenceMap{{"key", c.expected}}));
    const PreferenceStore reopened(backend);
    EXPECT_EQ(reopened.value("key"), c.expected);
  }
}

TEST(PreferenceStoreTest, CommitFrameSendsOneBatchOfTheLatestValues) {
  MemoryPreferenceBackend backend(PreferenceMap{{"volume", 8}});
  PreferenceStore store(backend);

  store.setInt("coins", 1);
  store.setString("name", "Ada");
  store.setInt("coins", 2);
  EXPECT_EQ(backend.commitCalls(), 0u) << "writes must wait for the end of the frame";
  EXPECT_FALSE(backend.contents().contains("coins"));

  store.commitFrame();
  EXPECT_EQ(backend.commitCalls(), 1u);
  EXPECT_EQ(backend.lastBatch(), (Batch{{"coins", 2}, {"name", std::string("Ada")}}));

  store.commitFrame();
  store.setInt("volume", 8);  // the value it already holds
  store.setInt("coins", 2);
  store.commitFrame();
  EXPECT_EQ(backend.commitCalls(), 1u) << "a frame without changes must not reach the backend";

  store.setString("name", "Bo");
  store.commitFrame();
  EXPECT_EQ(backend.commitCalls(), 2u);
  EXPECT_EQ(backend.lastBatch(), (Batch{{"name", std::string("Bo")}}));
  EXPECT_EQ(backend.contents(),
            (PreferenceMap{{"coins", 2}, {"name", std::string("Bo")}, {"volume", 8}}));
}

TEST(PreferenceStoreTest, FlushAndDestructionHandOverPendingWrites) {
  MemoryPreferenceBackend backend;
  {
    PreferenceStore store(backend);
    store.setInt("level", 3);
    store.flush();
    EXPECT_EQ(backend.flushCalls(), 1u);
    EXPECT_EQ(backend.durableContents(), (PreferenceMap{{"level", 3}}))
        << "flush must commit before it makes things durable";

    store.flush();  // nothing pending: still asks for durability, sends no empty batch
    EXPECT_EQ(backend.flushCalls(), 2u);
    EXPECT_EQ(backend.commitCalls(), 1u);

    store.setInt("level", 4);
  }
  EXPECT_EQ(backend.contents(), (PreferenceMap{{"level", 4}}));
}

// A full disk: the writes wait in memory and are tried again after 15, 30, 60 ... frames (at
// most 960), never once a frame; a flush always tries; nothing is lost when space returns.
TEST(PreferenceStoreTest, FailedCommitsAreRetriedWithABackOffAndLoseNothing) {
  MemoryPreferenceBackend backend;
  PreferenceStore store(backend);

  backend.setFailCommits(true);
  std::vector<std::size_t> attemptFrames;
  for (int frame = 1; frame <= 4000; ++frame) {
    store.setInt("frame", frame);  // the game writes every frame
    const std::size_t before = backend.commitCalls();
    store.commitFrame();
    if (backend.commitCalls() != before) attemptFrames.push_back(static_cast<std::size_t>(frame));
  }
  std::vector<std::size_t> gaps;
  for (std::size_t i = 1; i < attemptFrames.size(); ++i)
    gaps.push_back(attemptFrames[i] - attemptFrames[i - 1]);
  const std::vector<std::size_t> expected{15, 30, 60, 120, 240, 480, 960, 960, 960};
  EXPECT_EQ(attemptFrames.front(), 1u);
  EXPECT_EQ(gaps, expected);
  EXPECT_EQ(store.getInt("frame"), 4000) << "memory keeps the value when the backend fails";

  backend.setFailCommits(false);
  store.setInt("stars", 2);
  store.flush();
  EXPECT_EQ(backend.durableContents(), (PreferenceMap{{"frame", 4000}, {"stars", 2}}));

  // After a success the next failure starts again from the shortest wait.
  backend.setFailCommits(true);
  store.setInt("best", 11);
  store.commitFrame();
  backend.setFailCommits(false);
  for (int frame = 1; frame < PreferenceStore::kFirstRetryFrames; ++frame)
    store.commitFrame();
  EXPECT_FALSE(backend.contents().contains("best"));
  store.commitFrame();
  EXPECT_EQ(backend.contents().at("best"), PreferenceValue(11));
}

// A value of the other type is read when it reads cleanly, with one warning; otherwise it is kept
// under "<key>.bad-<UTC time>" before the game's write replaces it, also with one warning.
TEST(PreferenceStoreTest, ValuesOfTheOtherTypeAreReadOrKeptAsideWithOneWarning) {
  using namespace std::chrono;
  const auto at = [] {
    return sys_days{year{2026} / 12 / 23} + hours{6} + minutes{40} + seconds{12};
  };
  struct Case {
    const char* name;
    PreferenceValue stored;
    bool writeInt;                         // the game's later write: an int, or a string
    std::int32_t readInt;                  // getInt(key, -1)
    std::string readString;                // getString(key, "none")
    std::optional<PreferenceValue> aside;  // under key.bad-20261223T064012Z
  };
  const Case cases[] = {
      {"number as text", std::string("100"), true, 100, "100", std::nullopt},
      {"negative number as text", std::string("-7"), true, -7, "-7", std::nullopt},
      {"words in a number key", std::string("lots"), true, -1, "lots", std::string("lots")},
      {"number too large", std::string("2147483648"), true, -1, "2147483648",
       std::string("2147483648")},
      {"number with a space", std::string("12 "), true, -1, "12 ", std::string("12 ")},
      {"empty text", std::string(), true, -1, "", std::string()},
      {"number in a text key", 42, false, 42, "42", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryPreferenceBackend backend(PreferenceMap{{"key", c.stored}});
    Log log;
    PreferenceStore store(backend);
    store.setDiagnostics(log, at);
    const bool otherType = c.writeInt == std::holds_alternative<std::string>(c.stored);
    for (int read = 0; read < 3; ++read) {
      if (c.writeInt) {
        EXPECT_EQ(store.getInt("key", -1), c.readInt);
      } else {
        EXPECT_EQ(store.getString("key", "none"), c.readString);
      }
    }
    const bool readsCleanly = !c.aside.has_value();
    EXPECT_EQ(log.count(LogLevel::Warning), otherType && readsCleanly ? 1u : 0u);
    if (c.writeInt) {
      store.setInt("key", 300);
    } else {
      store.setString("key", "Theme2");
    }
    store.setInt("key", 301);  // a second write keeps nothing aside: the value is the game's
    store.commitFrame();
    EXPECT_EQ(log.count(LogLevel::Warning), 1u) << "one warning in all";
    EXPECT_EQ(backend.contents().at("key"), PreferenceValue(301));
    const auto kept = backend.contents().find("key.bad-20261223T064012Z");
    if (c.aside) {
      ASSERT_NE(kept, backend.contents().end());
      EXPECT_EQ(kept->second, *c.aside);
      EXPECT_NE(log.entries().back().text.find("key.bad-20261223T064012Z"), std::string::npos);
    } else {
      EXPECT_EQ(kept, backend.contents().end());
    }
    EXPECT_EQ(backend.contents().size(), c.aside ? 2u : 1u);
  }
}

// Two values kept aside in the same second keep both.
TEST(PreferenceStoreTest, ValuesKeptAsideInTheSameSecondGetTheirOwnKeys) {
  MemoryPreferenceBackend backend(
      PreferenceMap{{"a", std::string("x")}, {"a.bad-19700101T000000Z", std::string("older")}});
  PreferenceStore store(backend);
  Log log;
  store.setDiagnostics(log, [] { return std::chrono::system_clock::time_point{}; });
  store.setInt("a", 1);
  store.commitFrame();
  EXPECT_EQ(backend.contents().at("a.bad-19700101T000000Z"), PreferenceValue(std::string("older")));
  EXPECT_EQ(backend.contents().at("a.bad-19700101T000000Z-2"), PreferenceValue(std::string("x")));
}

}  // namespace
}  // namespace engine
