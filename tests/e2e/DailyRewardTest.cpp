#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "e2e/GameHarness.h"
#include "engine/ui/Text.h"
#include "game/economy/DailyReward.h"
#include "game/flow/PreferenceKeys.h"

namespace {

using e2e::GameHarness;
namespace keys = game::keys;

std::string textAt(GameHarness& game, const char* path) {
  engine::SceneObject* label = game.engine().find(path);
  return label != nullptr ? label->getComponent<engine::Text>()->text() : "";
}

std::string countdown(GameHarness& game) {
  return textAt(game, "GamePlayPop/TimeText");
}

bool shown(GameHarness& game, const char* path) {
  engine::SceneObject* found = game.engine().find(path);
  return found != nullptr && found->activeInHierarchy();
}

bool popupOpen() {
  const game::DailyReward* daily = game::DailyReward::Instance();
  return daily != nullptr && daily->RewardPop && daily->RewardPop->activeInHierarchy();
}

// Steps while the popup pays out, collecting each new text of its earnings label.
std::vector<std::string> payOut(GameHarness& game) {
  std::vector<std::string> labels{textAt(game, "RewardPop/DailyRewardEarnings/Text")};
  while (popupOpen() && game.frame() < 100000) {
    game.step();
    const std::string now = textAt(game, "RewardPop/DailyRewardEarnings/Text");
    if (!now.empty() && now != labels.back()) labels.push_back(now);
  }
  game.step(90);  // the last coins land
  return labels;
}

TEST(DailyRewardTest, ANewPlayersFirstGiftIsDueADayLaterAndPaysAHundred) {
  GameHarness game(4);
  // The gift's controller started in the harness's last frame, on the same clock reading; a
  // frame later just under a day remains.
  game.step();
  EXPECT_EQ(countdown(game), "23:59:59");
  EXPECT_FALSE(shown(game, "GamePlayPop/DailyRewardBtn/Alert"));
  // Not due yet: the button does nothing, not even a sound.
  const std::size_t sounds = game.sounds().size();
  game.tap("GamePlayPop/DailyRewardBtn");
  EXPECT_FALSE(popupOpen());
  EXPECT_EQ(game.sounds().size(), sounds);

  // The player comes back the next day.
  game.harness().app().clock += std::chrono::hours(24) - std::chrono::seconds(1);
  game.step();
  EXPECT_EQ(countdown(game), "00:00:00");
  ASSERT_TRUE(game.stepUntil([&] { return countdown(game) == "CLAIM NOW!"; }, 61));
  EXPECT_TRUE(shown(game, "GamePlayPop/DailyRewardBtn/Alert"));

  game.tap("GamePlayPop/DailyRewardBtn");
  ASSERT_TRUE(popupOpen());
  EXPECT_EQ(textAt(game, "RewardPop/DailyRewardEarnings/Text"), "100");
  game.tap("RewardPop/NoThanks");
  // The next reward time is on disk as soon as the payout starts.
  game.harness().store().commitFrame();
  const auto stored = game.harness().backend().contents();
  EXPECT_EQ(std::get<std::string>(stored.at(std::string(keys::NEXT_DAILY_REWARD_TIME))),
            game.store().getString(keys::NEXT_DAILY_REWARD_TIME));
  std::vector<std::string> expected;
  for (int value = 96; value >= 0; value -= 4)  // the tap's frames launched the first coin
    expected.push_back(std::to_string(value));
  EXPECT_EQ(payOut(game), expected);
  EXPECT_EQ(game.store().getInt(keys::Coins), 100);
  EXPECT_FALSE(shown(game, "GamePlayPop/DailyRewardBtn/Alert"));
  EXPECT_EQ(countdown(game).substr(0, 6), "23:59:") << "counting down to the next gift";
}

TEST(DailyRewardTest, ADamagedNextRewardTimeIsDueNowAndPaysOnARunningClock) {
  // Empty, not a number, a number too large for 64 bits, and a date-time's text cut short.
  for (const char* damaged : {"", "soon", "99999999999999999999", "-"}) {
    SCOPED_TRACE(std::string("stored \"") + damaged + "\"");
    GameHarness game(4,
                     {{std::string(keys::FirstReward), 1},
                      {std::string(keys::NEXT_DAILY_REWARD_TIME), std::string(damaged)}},
                     [](enginetest::EngineHarness& device) {
                       // As a real clock does, it moves on between any two readings.
                       device.app().runPerReading = std::chrono::microseconds(1);
                     });
    const std::int64_t readings = game.harness().app().clockReadings;
    game.step(60);
    EXPECT_EQ(game.harness().app().clockReadings - readings, 60) << "one reading a frame";
    EXPECT_EQ(countdown(game), "CLAIM NOW!");
    EXPECT_TRUE(shown(game, "GamePlayPop/DailyRewardBtn/Alert"));

    game.tap("GamePlayPop/DailyRewardBtn");
    ASSERT_TRUE(popupOpen());
    game.tap("RewardPop/NoThanks");
    payOut(game);
    EXPECT_EQ(game.store().getInt(keys::Coins), 100);
    EXPECT_NE(game.store().getString(keys::NEXT_DAILY_REWARD_TIME), damaged);
    EXPECT_FALSE(shown(game, "GamePlayPop/DailyRewardBtn/Alert"));
    EXPECT_EQ(countdown(game).substr(0, 6), "23:59:") << "counting down to the next gift";
  }
}

TEST(DailyRewardTest, AWatchedVideoMultipliesTheGiftAndASkippedOneKeepsItOnOffer) {
  GameHarness game(6);
  game.harness().app().clock += std::chrono::hours(25);
  game.step(40);  // the video network has its first videos
  game.tap("GamePlayPop/DailyRewardBtn");
  ASSERT_TRUE(popupOpen());
  const int multiplier = game::DailyReward::Instance()->multiplyBy();
  ASSERT_GE(multiplier, 2);
  ASSERT_LE(multiplier, 5);

  game.harness().ads().options().videoOutcome = engine::ShowResult::Skipped;
  game.tap("RewardPop/ClaimBtn");
  game.step(2);
  EXPECT_TRUE(popupOpen()) << "a skipped video leaves the gift on offer";
  EXPECT_TRUE(game::DailyReward::CanReward);
  EXPECT_EQ(countdown(game), "CLAIM NOW!");

  game.harness().ads().options().videoOutcome = engine::ShowResult::Finished;
  game.tap("RewardPop/ClaimBtn");
  game.step(2);
  const std::vector<std::string> labels = payOut(game);
  EXPECT_EQ(labels.back(), "0");
  EXPECT_EQ(game.store().getInt(keys::Coins), multiplier * 100);
}

}  // namespace
