#include "engine/prefs/PreferenceStore.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/prefs/MemoryPreferenceBackend.h"

namespace engine {
namespace {

using Batch = std::vector<std::pair<std::string, PreferenceValue>>;

TEST(PreferenceStoreTest, ReadsFallBackForAbsentKeysAndTheOtherType) {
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
      {"coins", true, 5, 5, "", "none"},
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
                number != nullptr ? "fallback" : std::get<std::string>(c.expected));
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

TEST(PreferenceStoreTest, FailedCommitIsRetriedWithLaterWrites) {
  MemoryPreferenceBackend backend;
  PreferenceStore store(backend);

  backend.setFailCommits(true);
  store.setInt("best", 10);
  store.commitFrame();
  EXPECT_EQ(store.getInt("best"), 10) << "memory keeps the value when the backend fails";
  store.commitFrame();
  EXPECT_EQ(backend.commitCalls(), 1u) << "idle frames must not retry every frame";

  backend.setFailCommits(false);
  store.setInt("stars", 2);
  store.commitFrame();
  EXPECT_EQ(backend.lastBatch(), (Batch{{"best", 10}, {"stars", 2}}));
  EXPECT_EQ(backend.contents(), (PreferenceMap{{"best", 10}, {"stars", 2}}));

  backend.setFailCommits(true);
  store.setInt("best", 11);
  store.commitFrame();
  backend.setFailCommits(false);
  store.flush();
  EXPECT_EQ(backend.durableContents(), (PreferenceMap{{"best", 11}, {"stars", 2}}));
}

}  // namespace
}  // namespace engine
