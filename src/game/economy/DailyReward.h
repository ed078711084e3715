#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Digest.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/ClassWideState.h"
#include "game/economy/BinaryDateTime.h"
#include "game/economy/CoinLabel.h"
#include "game/flow/PreferenceKeys.h"

namespace engine {
class SceneObject;
}

namespace game {

// A gift of coins once per interval. The next reward time is kept in the store; until it comes a
// label counts down, then it reads "CLAIM NOW!" and an alert mark shows. The daily-reward button
// then opens a popup offering 100 coins, or 100 times a multiplier from 2 to 5 for a rewarded
// video, paid out as 25 flying coins like the level reward. Only one controller is registered
// at a time; a copy brought by a reloaded scene removes itself.
class DailyReward : public engine::Component {
 public:
  using ObjectRef = engine::Ref<engine::SceneObject>;
  using Picture = std::shared_ptr<const engine::Sprite>;
  using Moment = BinaryDateTime::Moment;
  using TimeSpan = BinaryDateTime::Ticks;

  static constexpr std::string_view kClaimNowText = "CLAIM NOW!";

  // The registered controller: the countdown and the button read the timer from it.
  static DailyReward* Instance() { return registered_.get(); }

 private:
  static inline engine::Ref<DailyReward> registered_;
  FS_CLASS_WIDE(DailyReward, registered_);

 public:
  // The reward interval, in three parts.
  std::int32_t rewardIntervalHours = 0;
  std::int32_t rewardIntervalMinutes = 0;
  std::int32_t rewardIntervalSeconds = 10;

 private:
  static constexpr std::string_view NextRewardTimePPK = keys::NEXT_DAILY_REWARD_TIME;

 public:
  ObjectRef RewardPop;
  // A coin counter; the flying coins head for its parent.
  engine::Ref<engine::Text> coinText;
  ObjectRef AlertObj;
  engine::Ref<engine::Text> timeText;

 private:
  std::int32_t MultiplyBy = 1;

 public:
  std::vector<Picture> allMultipliers;  // named "2" to "5"
  static inline bool CanReward = true;
  FS_CLASS_WIDE(DailyReward, CanReward);

 private:
  bool NoInternetTextWaiter = false;

 public:
  static inline bool isGiftRV = false;
  FS_CLASS_WIDE(DailyReward, isGiftRV);

 private:
  engine::Ref<engine::Text> DailyRewardEarningsTxt;

 public:
  // The stored next reward time; now when none is stored, or the stored text is damaged. The game
  // itself only needs TimeUntilReward; this is the reward timer's plain reading, kept for a
  // screen that shows the moment itself rather than the countdown.
  Moment NextRewardTime() const;
  // Real time until then: a change of the clocks neither shortens nor lengthens the wait. One
  // reading of the clock serves as both "now"s, so a reward due now has exactly none left.
  TimeSpan TimeUntilReward() const;
  bool CanRewardNow() const;

  // The daily-reward button: opens the popup when a reward is due.
  void ClaimReward();
  // The popup's video button and its no-thanks button.
  void MultipliedClaim();
  void NoThanksReward();
  // The reward routing's call after a finished video while isGiftRV is set.
  void AfterRewardAdForMultiply();

  // Read by tests.
  std::int32_t multiplyBy() const { return MultiplyBy; }

 protected:
  void awake() override;
  void start() override;
  void update() override;

 private:
  // `current` is this moment's one reading of the clock, and the answer when none is stored.
  Moment GetNextRewardTime(const Moment& current) const;
  void ResetNextRewardTime();
  void StoreNextRewardTime(const Moment& time);
  engine::Sequence SpawnCoin();
  void DisavleRewardPop();
  void OnTrueInternetWaiter();

  Moment now() const;
  TimeSpan rewardInterval() const;
  // A stored next reward time more than one interval ahead (a clock once set forward) would lock
  // the gift for ever while the countdown hides whole days: it becomes one interval from now,
  // stored, with one warning. Returns the time left afterwards.
  TimeSpan HoldWithinOneInterval(TimeSpan remaining);
  void showCountdown(TimeSpan remaining);
  // A short notice from the template inside the popup, one at a time.
  void showNotice(std::string_view templatePath);

  bool duplicate_ = false;  // another controller was registered: this one removes itself
  // The last unreadable stored text, so that it is reported once rather than every frame.
  mutable std::string reportedText_;
  // The stored next reward time as last read and parsed, kept until the store is next written.
  // Only the parse is kept: its reading as local time depends on the zone, asked every time.
  struct StoredTime {
    std::optional<std::uint64_t> revision;
    std::string text;
    std::optional<BinaryDateTime> value;
  };
  mutable StoredTime stored_;
  CoinLabel coinLabel_;
  // The whole seconds the countdown label shows, and its text.
  std::optional<std::int64_t> countdownSeconds_;
  char countdown_[8] = {'0', '0', ':', '0', '0', ':', '0', '0'};

 public:
  // What a replay compares besides the transform.
  void digest(engine::Digest& out) const override {
    out.add("CanReward", CanReward);
    out.add("NoInternetTextWaiter", NoInternetTextWaiter);
    out.add("isGiftRV", isGiftRV);
  }
};

}  // namespace game
