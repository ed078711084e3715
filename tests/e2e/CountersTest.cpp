#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "app/AutoplayBot.h"
#include "e2e/GameHarness.h"
#include "engine/prefs/MemoryPreferenceBackend.h"
#include "game/flow/CountUp.h"
#include "game/flow/PreferenceKeys.h"
#include "game/play/FlameCollide.h"

namespace {

using e2e::GameHarness;
namespace keys = game::keys;
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

TEST(CountUpTest, CountersHoldAtTheirLimitsInsteadOfWrapping) {
  struct Case {
    std::int32_t stored;
    std::int64_t by;
    std::int32_t after;
  };
  const Case cases[] = {
      {0, 1, 1},       {41, 1, 42},       {kMax - 1, 1, kMax},
      {kMax, 1, kMax}, {kMax, 400, kMax}, {kMax - 3, 20, kMax},
      {-5, 1, -4},     {kMin, -1, kMin},  {kMin + 1, -20, kMin},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.stored) + " + " + std::to_string(c.by));
    engine::MemoryPreferenceBackend backend;
    engine::PreferenceStore store(backend);
    store.setInt("count", c.stored);
    game::CountUp(store, "count", c.by);
    EXPECT_EQ(store.getInt("count"), c.after);
  }
}

// A store whose counters were planted at the largest 32-bit value plays on: a multi-shot level
// taken without a video adds to the levels, the no-video rewards, the multi-shots and the coins,
// and each holds at the limit (the sanitizer build would abort on an overflow).
TEST(CountersTest, ALevelOnCountersAtTheirLimitLeavesThemThere) {
  int multiShot = 0;
  while (game::FlameCollide::groupOf(multiShot) != game::FlameCollide::Group::MultiShot)
    ++multiShot;
  engine::PreferenceMap stored{{std::string(keys::LevelText), kMax},
                               {std::string(keys::InterAds), kMax},
                               {std::string(keys::MultiSkyShotExplodInt), kMax},
                               {std::string(keys::Coins), kMax - 50},
                               {std::string(keys::firstaa), std::string(keys::kFirstRunMarker)},
                               {std::string(keys::FirstCracker), 1},
                               {std::string(keys::count), 1},
                               {keys::player(0), multiShot}};
  GameHarness game(3, stored);
  app::AutoplayBot bot(game.engine(), game.harness().input(), app::RewardChoice::NoThanks);
  int levels = 0;
  bot.onLevel = [&](const app::LevelReport& report) {
    ++levels;
    EXPECT_EQ(report.setUp, multiShot);
    EXPECT_EQ(report.coins, kMax);
  };
  while (levels < 1 && !bot.timedOut()) {
    bot.beforeFrame();
    game.harness().step();
  }
  ASSERT_EQ(levels, 1) << bot.stuck();
  for (const std::string_view key :
       {keys::LevelText, keys::InterAds, keys::MultiSkyShotExplodInt, keys::Coins}) {
    EXPECT_EQ(game.store().getInt(key), kMax) << key;
  }
}

}  // namespace

namespace {

// A balance stored as the text '100' (an older or hand-edited file) is the player's 100: two
// levels later it is 300, said once in the log, with nothing kept aside since nothing was lost.
// Text that is no number is kept aside before the first coin lands.
TEST(StoredValuesTest, ABalanceStoredAsTextIsReadAsItsNumberOrKeptAside) {
  struct Case {
    const char* stored;
    std::int32_t after;
    bool keptAside;
  };
  for (const Case& c : {Case{"100", 300, false}, Case{"a lot", 200, true}}) {
    SCOPED_TRACE(c.stored);
    GameHarness game(4, {{std::string(keys::Coins), std::string(c.stored)}});
    app::AutoplayBot bot(game.engine(), game.harness().input(), app::RewardChoice::NoThanks);
    while (bot.levelsCompleted() < 2 && !bot.timedOut()) {
      bot.beforeFrame();
      game.harness().step();
    }
    ASSERT_EQ(bot.levelsCompleted(), 2) << bot.stuck();
    game.store().commitFrame();
    EXPECT_EQ(game.store().getInt(keys::Coins), c.after);
    std::size_t warnings = 0;
    for (const auto& entry : game.engine().log().entries()) {
      if (entry.level == engine::LogLevel::Warning &&
          entry.text.find("\"Coins\"") != std::string::npos) {
        ++warnings;
      }
    }
    EXPECT_EQ(warnings, 1U);
    std::size_t asides = 0;
    for (const auto& [key, value] : game.harness().backend().contents()) {
      if (!key.starts_with("Coins.bad-")) continue;
      ++asides;
      EXPECT_EQ(value, engine::PreferenceValue(std::string(c.stored)));
    }
    EXPECT_EQ(asides, c.keptAside ? 1U : 0U);
  }
}

}  // namespace
