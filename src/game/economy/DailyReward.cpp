#include "game/economy/DailyReward.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/SceneLookup.h"
#include "game/SceneNames.h"
#include "game/ads/demoads.h"
#include "game/audio/SoundManager.h"
#include "game/economy/NumberSystem.h"
#include "game/economy/Payout.h"

namespace game {

namespace {

using Instant = BinaryDateTime::Instant;
using Ticks = BinaryDateTime::Ticks;

using payout::kBaseReward;
using payout::kCoinShare;
using payout::kCoinsPerPayout;
constexpr glm::vec3 kNoticePosition{0, -245, 0};
// Longer intervals would carry the next reward time past the calendar; they are held here so
// that adding one to now cannot overflow.
constexpr std::int64_t kLongestIntervalSeconds = BinaryDateTime::kMaxTicks / 10'000'000;

// The system clock covers fewer years than the calendar; the offset of an instant beyond its
// reach is asked for at its nearest end.
std::chrono::system_clock::time_point toSystemClock(Instant at) {
  using Clock = std::chrono::system_clock;
  const Instant earliest = std::chrono::ceil<Ticks>(Clock::time_point::min());
  const Instant latest = std::chrono::floor<Ticks>(Clock::time_point::max());
  return std::chrono::time_point_cast<Clock::duration>(std::clamp(at, earliest, latest));
}

void writeTwoDigits(char* out, std::int64_t value) {
  out[0] = static_cast<char>('0' + value / 10);
  out[1] = static_cast<char>('0' + value % 10);
}

}  // namespace

void DailyReward::awake() {
  if (registered_ && registered_.get() != this) {
    duplicate_ = true;
    engine().destroy(object());
    return;
  }
  registered_ = this;
}

void DailyReward::start() {
  if (duplicate_) return;
  engine::PreferenceStore& prefs = engine().prefs();
  // A new install's first reward comes one interval after its first start.
  if (prefs.getInt(keys::FirstReward) == 0) {
    ResetNextRewardTime();
    prefs.setInt(keys::FirstReward, 1);
  }
  CanReward = true;
}

void DailyReward::update() {
  if (duplicate_) return;
  if (coinText) coinLabel_.show(*coinText, engine().prefs().getInt(keys::Coins));
  const DailyReward* timer = Instance();
  if (timer == nullptr) return;
  TimeSpan remaining = timer->TimeUntilReward();
  if (timer == this) remaining = HoldWithinOneInterval(remaining);
  if (remaining <= TimeSpan::zero()) {
    if (timeText) timeText->setText(kClaimNowText);
    if (AlertObj && !AlertObj->activeSelf()) AlertObj->setActive(true);
  } else {
    showCountdown(remaining);
    if (AlertObj && AlertObj->activeSelf()) AlertObj->setActive(false);
  }
}

DailyReward::TimeSpan DailyReward::HoldWithinOneInterval(TimeSpan remaining) {
  const TimeSpan interval = rewardInterval();
  if (remaining <= interval) return remaining;
  const auto days = std::chrono::duration_cast<std::chrono::days>(remaining).count();
  engine().log().warning("the stored next daily reward time lies " + std::to_string(days) +
                         " days ahead, more than one interval (a clock set forward?); the next "
                         "reward comes one interval from now");
  ResetNextRewardTime();
  return interval;
}

void DailyReward::showCountdown(TimeSpan remaining) {
  if (!timeText) return;
  // Whole days are not shown; every part is truncated, so 9.7 s left reads 00:00:09.
  const std::int64_t seconds = std::chrono::duration_cast<std::chrono::seconds>(remaining).count();
  if (countdownSeconds_ != seconds) {
    countdownSeconds_ = seconds;
    writeTwoDigits(countdown_, seconds / 3600 % 24);
    writeTwoDigits(countdown_ + 3, seconds / 60 % 60);
    writeTwoDigits(countdown_ + 6, seconds % 60);
  }
  const std::string_view label(countdown_, sizeof countdown_);
  if (timeText->text() != label) timeText->setText(label);
}

DailyReward::Moment DailyReward::NextRewardTime() const {
  return GetNextRewardTime(now());
}

DailyReward::TimeSpan DailyReward::TimeUntilReward() const {
  // Two readings of a running clock would leave a reward due "now" a few ticks in the future,
  // or a few in the past, depending on which was taken first.
  const Moment current = now();
  return GetNextRewardTime(current).utc - current.utc;
}

bool DailyReward::CanRewardNow() const {
  return TimeUntilReward() <= TimeSpan::zero();
}

DailyReward::Moment DailyReward::now() const {
  const engine::AppServices& app = engine().app();
  const std::chrono::system_clock::time_point utc = app.utcNow();
  return {std::chrono::floor<Ticks>(utc), app.utcOffset(utc)};
}

DailyReward::TimeSpan DailyReward::rewardInterval() const {
  const std::int64_t seconds = std::int64_t{rewardIntervalHours} * 3600 +
                               std::int64_t{rewardIntervalMinutes} * 60 + rewardIntervalSeconds;
  return std::chrono::seconds(
      std::clamp(seconds, -kLongestIntervalSeconds, kLongestIntervalSeconds));
}

DailyReward::Moment DailyReward::GetNextRewardTime(const Moment& current) const {
  const engine::PreferenceStore& prefs = engine().prefs();
  if (stored_.revision != prefs.revision()) {
    stored_.revision = prefs.revision();
    stored_.text = prefs.getString(NextRewardTimePPK, "");
    stored_.value = BinaryDateTime::parse(stored_.text);
  }
  const std::string& stored = stored_.text;
  if (stored.empty()) return current;
  const engine::AppServices& app = engine().app();
  const BinaryDateTime::OffsetAt offsetAt = [&app](Instant at) {
    return app.utcOffset(toSystemClock(at));
  };
  if (stored_.value) {
    if (const auto moment = stored_.value->toLocal(offsetAt)) return *moment;
  }
  // Only this controller writes the key, so this is damage: a due reward loses the player
  // nothing, where a wait that never ends would lose every later reward.
  if (stored != reportedText_) {
    reportedText_ = stored;
    engine().log().warning("the stored next daily reward time \"" + stored +
                           "\" is not a date-time; a reward is due now");
  }
  return current;
}

void DailyReward::ResetNextRewardTime() {
  Moment next = now();
  next.utc += rewardInterval();
  next.offset = engine().app().utcOffset(toSystemClock(next.utc));
  StoreNextRewardTime(next);
}

void DailyReward::StoreNextRewardTime(const Moment& time) {
  engine::PreferenceStore& prefs = engine().prefs();
  prefs.setString(NextRewardTimePPK, BinaryDateTime::fromLocal(time).text());
  // The one write made durable at once: quitting during a payout must not bring the reward
  // back, even though coins still in flight are lost.
  prefs.flush();
}

void DailyReward::ClaimReward() {
  const DailyReward* timer = Instance();
  if (timer == nullptr || !timer->CanRewardNow()) return;
  if (RewardPop) RewardPop->setActive(true);
  if (engine::Text* label = scene::earningsLabel(engine(), names::DailyRewardEarnings))
    label->setText(std::to_string(kBaseReward));
  const int drawn = engine().random().range(2, 6);
  for (const Picture& picture : allMultipliers) {
    if (picture && picture->name == std::to_string(drawn)) {
      if (engine::SceneObject* shown = scene::required(engine(), names::multiplierSprite)) {
        if (auto* image = shown->getComponent<engine::Image>()) image->setSprite(picture);
      }
      MultiplyBy = drawn;
    }
  }
  if (auto* sound = engine().find<SoundManager>()) sound->OnButtonTap();
}

void DailyReward::MultipliedClaim() {
  if (engine().app().reachability() == engine::Reachability::NotReachable) {
    showNotice("NoInternet");
    return;
  }
  if (!CanReward) return;
  if (auto* sound = engine().find<SoundManager>()) sound->OnButtonTap();
  isGiftRV = true;
  CanReward = false;
  auto* videos = engine().find<demoads>();
  if (videos != nullptr && !videos->ShowAd()) showNotice(kVideoNotReadyNotice);
}

void DailyReward::showNotice(std::string_view templatePath) {
  if (NoInternetTextWaiter) return;
  engine::SceneObject& notice = engine().instantiate(templatePath);
  if (engine::SceneObject* safeArea = scene::required(engine(), names::RewardPopSafeArea)) {
    notice.transform().setParent(&safeArea->transform(), false);
  }
  notice.transform().setLocalPosition(kNoticePosition);
  engine().destroy(notice, 1.0);
  NoInternetTextWaiter = true;
  FS_INVOKE(OnTrueInternetWaiter, 1.0);
  if (auto* sound = engine().find<SoundManager>()) sound->OnNotAvailable();
}

void DailyReward::OnTrueInternetWaiter() {
  NoInternetTextWaiter = false;
}

void DailyReward::AfterRewardAdForMultiply() {
  isGiftRV = false;
  DailyRewardEarningsTxt = scene::earningsLabel(engine(), names::DailyRewardEarnings);
  if (DailyRewardEarningsTxt)
    DailyRewardEarningsTxt->setText(std::to_string(MultiplyBy * kBaseReward));
  startSequence(SpawnCoin());
}

void DailyReward::NoThanksReward() {
  if (!CanReward) return;
  DailyRewardEarningsTxt = scene::earningsLabel(engine(), names::DailyRewardEarnings);
  MultiplyBy = 1;
  startSequence(SpawnCoin());
  CanReward = false;
}

engine::Sequence DailyReward::SpawnCoin() {
  // Before the first coin: the reward is spent the moment its payout starts.
  ResetNextRewardTime();
  for (int i = 0; i < kCoinsPerPayout; ++i) {
    payout::launchCoin(engine(), names::RewardPop, names::DailyRewardEarnings, coinText.get(),
                       MultiplyBy * kCoinShare);
    payout::countDown(DailyRewardEarningsTxt.get(), MultiplyBy * kCoinShare);
    co_await engine::wait(payout::kCoinInterval);
    if (i == kCoinsPerPayout - 1) FS_INVOKE(DisavleRewardPop, 1.5);
    if (auto* sound = engine().find<SoundManager>()) sound->OnMoney();
  }
}

void DailyReward::DisavleRewardPop() {
  if (RewardPop) RewardPop->setActive(false);
  CanReward = true;
}

}  // namespace game
