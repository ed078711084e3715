/*
 * Runs the daily reward in a headless engine, from the stored due time through the countdown, the
 * popup and the coin payout to the next due time. The fixture's fresh() starts a run on an empty
 * store, build() creates the scene, and each harness step lets the components act once; a test
 * that needs a stored time writes it before the frame that should read it. The wall clock stands
 * still unless a test moves it or asks build() for a WallClock, so most labels can be compared
 * exactly. Flags such as CanReward and isGiftRV are static and outlive a scene, which is why they
 * are reset between runs.
 */
#include "game/economy/DailyReward.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/EngineFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ClassWideState.h"
#include "game/ads/demoads.h"
#include "game/audio/SoundManager.h"
#include "game/economy/BinaryDateTime.h"
#include "game/economy/CoinMover.h"
#include "game/flow/PreferenceKeys.h"
#include "platform/HeadlessAppServices.h"
#include "platform/SimulatedAds.h"

namespace {

using game::BinaryDateTime;
using game::DailyReward;
using Clock = std::chrono::system_clock;
using Ticks = BinaryDateTime::Ticks;
using std::chrono::hours;
using std::chrono::milliseconds;
using std::chrono::minutes;
using std::chrono::seconds;
namespace keys = game::keys;

constexpr const char* kClaimNow = "CLAIM NOW!";
constexpr const char* kTapSound = "button";
constexpr const char* kRefusedSound = "refused";
constexpr const char* kMoneySound = "coin";
// Upper bound for loops that wait on the game: 1200 frames of 1/60 s are 20 s, so a popup that
// never closes fails a check instead of hanging the test.
constexpr int kFrameCap = 1200;

// 2026-12-23 09:00:00 UTC.
const Clock::time_point kFirstStart =
    std::chrono::sys_days{std::chrono::year{2026} / 12 / 23} + hours{9};

// Makes a very short clip that needs no asset. The name is what counts, since played() finds
// sounds in the audio log by it.
std::shared_ptr<const engine::AudioClip> clipOf(const char* name) {
  auto clip = std::make_shared<engine::AudioClip>();
  clip->name = name;
  clip->sampleRate = 600;
  clip->samples.assign(30, 3277);
  return clip;
}

// The reward interval the scene configures, its creation value by default.
struct Interval {
  // The defaults make ten seconds, short enough to run a full countdown in 600 frames.
  std::int32_t h = 0;
  std::int32_t min = 0;
  std::int32_t s = 10;
};

// Moves the wall clock on during each frame, as a real one does: created before the daily
// reward, its update runs after the reward's start and before the reward's update.
class WallClock : public engine::Component {
 public:
  platform::HeadlessAppServices* app = nullptr;
  Clock::time_point origin;

 protected:
  void update() override {
    // Exact frames of 1/60 s, so that ten seconds are exactly 600 frames.
    app->clock =
        origin + std::chrono::nanoseconds(engine().time().frameCount() * 1'000'000'000 / 60);
  }
};

// The daily reward with the parts of the interface it works with: the popup under
// "MainParentObj/UICanvas" with its safe area, earnings label, coin spot and multiplier image,
// a coin counter, the countdown label and the alert mark, and a sound manager.
class DailyRewardTest : public ::testing::Test {
 protected:
  DailyRewardTest() { fresh(); }
  // Static members would otherwise carry this test's flags into the next one. The body runs before
  // the members are destroyed, so the engine still exists at this point.
  ~DailyRewardTest() override { game::resetClassWideState(); }

  // A new run of the app on an empty store, its wall clock at kFirstStart.
  void fresh() {
    // Reset before the new engine exists, so nothing from the previous run is seen by the new
    // scene. After this call the pointers set by an earlier build() no longer refer to live
    // objects; build() has to run again before they are used.
    game::resetClassWideState();
    run_ = std::make_unique<enginetest::EngineHarness>();
    app().clock = kFirstStart;
    store().setInt(keys::SoundPref, 1);
    engine::Engine& e = engine();
    // played() counts from this log, so recording must be on before the first sound.
    e.audioLog().setRecording(true);
    // The payout's coins come from this template. Each needs a CoinMover, because that is the
    // component which adds the coin's value to the balance when it lands.
    e.resources().addTemplate("Coin", [](engine::Engine& en) -> engine::SceneObject& {
      engine::SceneObject& coin = en.createObject("Coin");
      coin.addComponent<game::CoinMover>();
      return coin;
    });
    // The object's name matters: notices() recognises a notice by it.
    e.resources().addTemplate("NoInternet", [](engine::Engine& en) -> engine::SceneObject& {
      return en.createObject("NoInternet");
    });
  }

  enginetest::EngineHarness& harness() { return *run_; }
  engine::Engine& engine() { return run_->engine(); }
  engine::PreferenceStore& store() { return run_->store(); }
  platform::HeadlessAppServices& app() { return run_->app(); }

  // Builds the scene as content does; no frame has run yet.
  void build(Interval interval = {}, bool wallClock = false) {
    engine::Engine& e = engine();
    // Stays open until build() returns, so the fields assigned after each addComponent() are
    // filled in before the scope closes.
    engine::World::BuildScope scope(e.world());
    if (wallClock) {
      auto& clock = e.createObject("WallClock").addComponent<WallClock>();
      clock.app = &app();
      // Taken from the current clock so that time runs on from kFirstStart without a jump on the
      // first frame.
      clock.origin = app().clock;
    }
    auto& sound = e.createObject("Sound").addComponent<game::SoundManager>();
    sound.ButtonClip = clipOf(kTapSound);
    sound.NoAvailableClip = clipOf(kRefusedSound);
    sound.moneyClip = clipOf(kMoneySound);

    engine::SceneObject& root = e.createObject("MainParentObj");
    engine::SceneObject& canvas = child(root, "UICanvas", {0, 0, 0});
    popup = &child(canvas, "RewardPop", {0, 0, 0});
    // Starts hidden, which lets the tests read activeSelf() as the sign that ClaimReward() opened
    // it.
    popup->setActive(false);
    safeArea = &child(*popup, "SafeArea", {0, -40, 0});
    engine::SceneObject& earnings = child(*popup, "DailyRewardEarnings", {0, -20, 0});
    earningsLabel = &child(earnings, "Text", {50, 0, 0}).addComponent<engine::Text>();
    earningsLabel->setText("100");
    child(earnings, "Coin", {-170, 0, 0});
    multiplierImage =
        &child(*popup, "multiplierSprite", {0, -200, 0}).addComponent<engine::Image>();
    engine::SceneObject& counter = child(canvas, "CoinCounter", {330, 860, 0});
    coinLabel = &child(counter, "CoinText", {30, 0, 0}).addComponent<engine::Text>();
    countdown = &child(canvas, "TimeText", {0, 600, 0}).addComponent<engine::Text>();
    alert = &child(canvas, "Alert", {100, 600, 0});
    alert->setActive(false);

    daily = &e.createObject("DailyReward").addComponent<DailyReward>();
    daily->rewardIntervalHours = interval.h;
    daily->rewardIntervalMinutes = interval.min;
    daily->rewardIntervalSeconds = interval.s;
    daily->RewardPop = popup;
    daily->coinText = coinLabel;
    daily->AlertObj = alert;
    daily->timeText = countdown;
    // The pictures are in the order of the multipliers, starting at 2, and are named after them.
    // This lets openWithMultiplier() check that the picture shown belongs to the number drawn.
    for (const char* name : {"2", "3", "4", "5"}) {
      auto picture = std::make_shared<engine::Sprite>();
      picture->name = name;
      daily->allMultipliers.push_back(picture);
    }
  }

  engine::SceneObject& child(engine::SceneObject& parent, const char* name, glm::vec3 at) {
    engine::SceneObject& made = engine().createObject(name, &parent.transform());
    made.transform().setLocalPosition(at);
    return made;
  }

  // A reward already set up by an earlier run, due `remaining` after the clock's now.
  void storeNextReward(Ticks remaining) {
    // Marks the reward as already set up. Without it the first start would count as a fresh
    // install and store a time of its own.
    store().setInt(keys::FirstReward, 1);
    // Rounded down to whole ticks of 100 ns, the finest step the stored text can express, so that
    // a moment read back compares equal.
    const BinaryDateTime::Moment next{std::chrono::floor<Ticks>(app().clock) + remaining,
                                      app().offset};
    store().setString(keys::NEXT_DAILY_REWARD_TIME, BinaryDateTime::fromLocal(next).text());
  }

  // The moment a stored text names, read back through its encoding.
  static std::optional<BinaryDateTime::Instant> storedInstant(const std::string& text) {
    const std::optional<BinaryDateTime> value = BinaryDateTime::parse(text);
    if (!value) return std::nullopt;
    // An empty zone function is enough for the local values read here, as their ticks are already
    // UTC.
    const std::optional<BinaryDateTime::Moment> moment = value->toLocal({});
    return moment ? std::optional(moment->utc) : std::nullopt;
  }

  // Counts since the run began. Tests that care about one tap take the number before it and
  // compare afterwards.
  int played(const std::string& clip) {
    int count = 0;
    for (const engine::PlayedSound& sound : engine().audioLog().sounds()) {
      if (sound.clip == clip) ++count;
    }
    return count;
  }

  std::size_t notices() const {
    std::size_t count = 0;
    for (std::size_t i = 0; i < safeArea->transform().childCount(); ++i) {
      const engine::SceneObject& notice = safeArea->transform().child(i).object();
      // An object marked for destruction can still be listed as a child, so it is left out;
      // otherwise a notice being replaced would count twice.
      if (notice.name() == "NoInternet" && !notice.isDestroyRequested()) ++count;
    }
    return count;
  }

  // Opens the popup until the multiplier drawn is `wanted`.
  void openWithMultiplier(int wanted) {
    // Each call on a due reward draws again, even with the popup open. The limit of 200 ends the
    // loop if the wanted number never comes, and the check below then fails. Every draw also plays
    // the tap sound, so callers must read played() after this helper.
    for (int tries = 0; tries < 200 && daily->multiplyBy() != wanted; ++tries)
      daily->ClaimReward();
    ASSERT_EQ(daily->multiplyBy(), wanted);
    ASSERT_NE(multiplierImage->sprite(), nullptr);
    EXPECT_EQ(multiplierImage->sprite()->name, std::to_string(wanted));
  }

  // Steps until the popup has closed, collecting each new text of the earnings label after
  // `before`, then lets the last coins land.
  std::vector<std::string> payOut(const std::string& before) {
    std::vector<std::string> labels{before};
    // The first coin leaves inside the call that starts the payout. If the caller noted the label
    // before that call, the label has already changed here and its new text would otherwise be
    // missed.
    if (earningsLabel->text() != before) labels.push_back(earningsLabel->text());
    double lastCoinAt = 0;
    // The popup closing marks the end of the payout. While it is open, CanReward must stay false
    // in each frame, or a tap could start a second payout.
    for (int i = 0; i < kFrameCap && popup->activeSelf(); ++i) {
      EXPECT_FALSE(DailyReward::CanReward) << "the buttons are closed while coins fly";
      harness().step();
      if (earningsLabel->text() != labels.back()) {
        labels.push_back(earningsLabel->text());
        // Holds the time of the latest label change, so after the loop it is the moment the last
        // coin left.
        lastCoinAt = engine().time().time();
      }
    }
    EXPECT_FALSE(popup->activeSelf());
    // The 25th coin's wait of 0.05 s, then 1.5 s, each ending within a frame or so of its time.
    const double closedAfter = engine().time().time() - lastCoinAt;
    // The small tolerance absorbs rounding in the summed frame times. The upper bound allows two
    // frames because there are two waits, and each can end up to a frame late.
    EXPECT_GE(closedAfter, 1.55 - 1e-9);
    EXPECT_LE(closedAfter, 1.55 + 2 * enginetest::EngineHarness::kFrame + 1e-9);
    // Another 90 frames, 1.5 s, for coins still in flight; without them the balance checked by the
    // callers could be short.
    harness().step(90);
    return labels;
  }

  // Builds the labels a payout should show: from 100 by 4 gives 100, 96, ... 4, 0, which is 26
  // texts for 25 coins. The step must be positive and divide the start evenly, or the list would
  // not end at 0.
  static std::vector<std::string> countdownFrom(int from, int by) {
    std::vector<std::string> labels;
    for (int value = from; value >= 0; value -= by)
      labels.push_back(std::to_string(value));
    return labels;
  }

  // Owns the engine and with it all the objects the raw pointers below refer to.
  std::unique_ptr<enginetest::EngineHarness> run_;
  DailyReward* daily = nullptr;
  engine::SceneObject* popup = nullptr;
  engine::SceneObject* safeArea = nullptr;
  engine::SceneObject* alert = nullptr;
  engine::Text* earningsLabel = nullptr;
  engine::Text* coinLabel = nullptr;
  engine::Text* countdown = nullptr;
  engine::Image* multiplierImage = nullptr;
};

// The due time is fixed when the reward starts, before the WallClock's first update, so it is
// exactly kFirstStart plus ten seconds. The first label is drawn after that update, with 9.98 s
// left, and therefore reads 9 and not 10.
TEST_F(DailyRewardTest, AFreshInstallCountsDownTheIntervalAndIsDueTenSecondsAfterItsFirstStart) {
  build({}, true);
  harness().step();
  EXPECT_EQ(countdown->text(), "00:00:09") << "just under ten seconds are left";
  EXPECT_FALSE(alert->activeSelf());
  EXPECT_EQ(store().getInt(keys::FirstReward), 1);
  // Looks at what was flushed to the backend, not at the values in memory, since the due time must
  // survive the app being closed.
  const auto durable = harness().backend().durableContents().find(keys::NEXT_DAILY_REWARD_TIME);
  ASSERT_NE(durable, harness().backend().durableContents().end()) << "written and flushed";
  EXPECT_EQ(storedInstant(std::get<std::string>(durable->second)),
            std::chrono::floor<Ticks>(kFirstStart) + seconds{10});

  std::vector<std::string> labels{countdown->text()};
  // Records each change of label once. Frame 540 leaves exactly one second and still reads
  // 00:00:01; frame 600 leaves zero, which already counts as due.
  for (int frame = 2; frame <= 600; ++frame) {
    harness().step();
    if (countdown->text() != labels.back()) labels.push_back(countdown->text());
    // Ten seconds after the first start is the end of frame 600's 1/60 s steps.
    EXPECT_EQ(alert->activeSelf(), frame == 600) << "frame " << frame;
  }
  std::vector<std::string> expected;
  // Ten countdown texts from 09 to 00, then the claim text. The 00 is shown for almost a second
  // because fractions are cut off.
  for (int left = 9; left >= 0; --left)
    expected.push_back("00:00:0" + std::to_string(left));
  expected.emplace_back(kClaimNow);
  EXPECT_EQ(labels, expected);
  harness().step(30);
  EXPECT_EQ(countdown->text(), kClaimNow);
  EXPECT_TRUE(alert->activeSelf());
}

TEST_F(DailyRewardTest, TheCountdownShowsTheRemainingHoursMinutesAndSecondsTruncated) {
  enum class Written { Local, Utc, WallClock };
  struct Case {
    const char* name;
    Ticks remaining;
    seconds offset;
    Written written;
    const char* label;
  };
  // Hours are shown modulo 24 and fractions of a second are dropped, so 25 h reads 01:00:00 and
  // 9.7 s reads 00:00:09. A single tick left is not yet due: it shows 00:00:00, while zero or less
  // shows the claim text.
  const Case cases[] = {
      {"1 h 2 min 3 s", hours{1} + minutes{2} + seconds{3}, seconds{0}, Written::Local, "01:02:03"},
      {"whole days are not shown", hours{25}, seconds{0}, Written::Local, "01:00:00"},
      {"two days and a second", hours{48} + seconds{1}, seconds{0}, Written::Local, "00:00:01"},
      {"9.7 s", milliseconds{9700}, seconds{0}, Written::Local, "00:00:09"},
      {"a tick under a day", hours{24} - Ticks{1}, seconds{0}, Written::Local, "23:59:59"},
      {"a tick", Ticks{1}, seconds{0}, Written::Local, "00:00:00"},
      {"east of UTC", hours{1} + minutes{2} + seconds{3}, hours{5} + minutes{30}, Written::Local,
       "01:02:03"},
      {"west of UTC", hours{1} + minutes{2} + seconds{3}, hours{-8}, Written::Local, "01:02:03"},
      {"written as UTC", minutes{59} + seconds{1}, hours{3}, Written::Utc, "00:59:01"},
      {"written as a wall-clock reading", minutes{59} + seconds{1}, hours{3}, Written::WallClock,
       "00:59:01"},
      {"due now", Ticks{0}, seconds{0}, Written::Local, kClaimNow},
      {"due three days ago", hours{-72}, hours{2}, Written::Local, kClaimNow},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fresh();
    app().offset = c.offset;
    const BinaryDateTime::Instant next = std::chrono::floor<Ticks>(kFirstStart) + c.remaining;
    const std::int64_t ticks = (next - BinaryDateTime::kCalendarStart).count();
    std::string text;
    // The same instant is written in three ways, and the label must not depend on which was used.
    switch (c.written) {
      case Written::Local:
        text = BinaryDateTime::fromLocal({next, c.offset}).text();
        break;
      case Written::Utc:
        // Bit 62 alone marks the ticks as UTC, so the zone's offset must not be applied to them.
        text = std::to_string(ticks | (std::int64_t{1} << 62));
        break;
      case Written::WallClock:
        // No kind bit, so the ticks are a wall-clock reading and the offset is added here for the
        // reader to take off again. With 59 min 1 s left at +3 h, 09:59:01 UTC is stored as
        // 12:59:01.
        text = std::to_string(ticks + Ticks{c.offset}.count());
        break;
    }
    store().setInt(keys::FirstReward, 1);
    store().setString(keys::NEXT_DAILY_REWARD_TIME, text);
    // The longest case is 48 h and 1 s ahead. Under a shorter interval, such a time would be
    // replaced by one interval from now.
    build(Interval{72, 0, 0});  // long enough for every case to count down as stored
    harness().step();
    EXPECT_EQ(countdown->text(), c.label);
    EXPECT_EQ(alert->activeSelf(), std::string(c.label) == kClaimNow);
    EXPECT_EQ(store().getString(keys::NEXT_DAILY_REWARD_TIME), text) << "reading writes nothing";
  }
}

// The labels follow what they show from frame to frame: a new stored time, the same stored
// wall-clock reading in another zone, a new balance, and a label something else wrote over.
TEST_F(DailyRewardTest, TheLabelsFollowTheStoredTimeTheZoneAndTheBalanceAsTheyChange) {
  // The clock stands still in this test, so any change of a label comes from the value just
  // altered and not from time passing.
  storeNextReward(hours{1});
  store().setInt(keys::Coins, 1500);
  build(Interval{72, 0, 0});
  harness().step();
  EXPECT_EQ(countdown->text(), "01:00:00");
  EXPECT_EQ(coinLabel->text(), "1.5k");

  storeNextReward(hours{2} + minutes{3});
  harness().step();
  EXPECT_EQ(countdown->text(), "02:03:00") << "a new stored time is read on the next frame";

  // A wall-clock reading names no zone: the same text is due an hour later one zone further
  // west.
  app().offset = hours{3};
  const BinaryDateTime::Instant next = std::chrono::floor<Ticks>(app().clock) + minutes{59};
  const std::int64_t ticks = (next - BinaryDateTime::kCalendarStart).count();
  // Due in 59 minutes at +3 h: 09:59 UTC is stored as the reading 12:59. At +2 h the same reading
  // means 10:59 UTC, which is the 01:59:00 expected below.
  store().setString(keys::NEXT_DAILY_REWARD_TIME, std::to_string(ticks + Ticks{hours{3}}.count()));
  harness().step();
  EXPECT_EQ(countdown->text(), "00:59:00");
  app().offset = hours{2};
  harness().step();
  EXPECT_EQ(countdown->text(), "01:59:00") << "the stored text is the same; the zone is not";

  store().setInt(keys::Coins, 12'345'678);
  harness().step();
  // The balance is shortened to at most two decimals and rounded: 12.345678 million becomes
  // 12.35m, while 1500 above becomes 1.5k with no trailing zero.
  EXPECT_EQ(coinLabel->text(), "12.35m");
  // Neither the time nor the balance changes now, so a label that was redrawn only when its source
  // value changed would stay wrong.
  countdown->setText("stale");
  coinLabel->setText("stale");
  harness().step();
  EXPECT_EQ(countdown->text(), "01:59:00") << "nothing changed, yet the label is put right";
  EXPECT_EQ(coinLabel->text(), "12.35m");
  EXPECT_EQ(engine().log().count(engine::LogLevel::Warning), 0u);
}

TEST_F(DailyRewardTest, AnAbsentOrEmptyStoredTimeIsDueAtOnce) {
  for (const bool empty : {false, true}) {
    SCOPED_TRACE(empty ? "empty" : "absent");
    fresh();
    // With the first start marked as done, the missing time is not filled in. Nothing stored
    // therefore means a reward is due, not that a new interval begins.
    store().setInt(keys::FirstReward, 1);
    if (empty) store().setString(keys::NEXT_DAILY_REWARD_TIME, "");
    build();
    harness().step();
    EXPECT_EQ(countdown->text(), kClaimNow);
    EXPECT_TRUE(alert->activeSelf());
    EXPECT_TRUE(daily->CanRewardNow());
    // The key exists afterwards only if the test wrote it, so showing the label must not create
    // it.
    EXPECT_EQ(store().contains(keys::NEXT_DAILY_REWARD_TIME), empty);
    daily->ClaimReward();
    EXPECT_TRUE(popup->activeSelf());
  }
}

TEST_F(DailyRewardTest, AnUnreadableStoredTimeIsDueAndReportedOncePerValue) {
  store().setInt(keys::FirstReward, 1);
  build(Interval{2, 0, 0});
  // These fail at two stages: the first four are refused when the text is parsed, the last is a
  // valid number that names no date. Both must end in the same warning and a due reward.
  const char* const unreadable[] = {
      "tomorrow",
      "-",
      " -8584035904854775808",
      "99999999999999999999",  // past the 64-bit range
      "4611686018427387903",   // a tick count past the calendar's last day
  };
  std::size_t reported = 0;
  for (const char* text : unreadable) {
    SCOPED_TRACE(text);
    store().setString(keys::NEXT_DAILY_REWARD_TIME, text);
    // Twenty frames read the same bad text again and again, yet the count below may rise by one
    // only. Each new text is reported afresh.
    harness().step(20);
    EXPECT_EQ(countdown->text(), kClaimNow);
    EXPECT_TRUE(alert->activeSelf());
    ++reported;
    EXPECT_EQ(engine().log().count(engine::LogLevel::Warning), reported);
    EXPECT_TRUE(engine().log().contains(engine::LogLevel::Warning,
                                        "the stored next daily reward time \"" + std::string(text) +
                                            "\" is not a date-time; a "
                                            "reward is due now"));
  }
  daily->ClaimReward();
  EXPECT_TRUE(popup->activeSelf()) << "the due reward can be taken";

  // A readable time locks the reward again at once, so the earlier bad values leave nothing behind
  // but their warnings.
  storeNextReward(hours{1});
  harness().step(20);
  EXPECT_EQ(countdown->text(), "01:00:00");
  EXPECT_FALSE(alert->activeSelf());
  EXPECT_EQ(engine().log().count(engine::LogLevel::Warning), reported);
}

// A clock once set forward left a time years ahead: the gift would stay locked for ever and the
// countdown (which hides whole days) would read 00:07:04. It becomes one interval from now.
TEST_F(DailyRewardTest, AStoredTimeMoreThanOneIntervalAheadBecomesOneIntervalFromNow) {
  struct Case {
    const char* name;
    Ticks ahead;
    bool held;
  };
  // The first look comes one frame after the start, so 11 s ahead has become 10.98 s, still more
  // than the interval, and is replaced. Ten seconds has become 9.98 s and is kept.
  const Case cases[] = {
      {"year 2100",
       std::chrono::floor<Ticks>(std::chrono::sys_days{std::chrono::year{2100} / 1 / 1} -
                                 kFirstStart),
       true},
      {"a second more than the interval", seconds{11}, true},
      // The wall clock has moved on by a frame when the reward first looks.
      {"exactly the interval", seconds{10}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fresh();
    store().setInt(keys::FirstReward, 1);
    build({}, true);
    storeNextReward(c.ahead);
    const std::string before = store().getString(keys::NEXT_DAILY_REWARD_TIME);
    harness().step();
    // A replaced time is counted from the current moment, so a full 10 s is left; a kept time has
    // already lost a frame and reads 9.
    EXPECT_EQ(countdown->text(), c.held ? "00:00:10" : "00:00:09");
    EXPECT_EQ(engine().log().count(engine::LogLevel::Warning), c.held ? 1u : 0u);
    if (c.held) {
      EXPECT_NE(store().getString(keys::NEXT_DAILY_REWARD_TIME), before);
      const auto durable = harness().backend().durableContents().find(keys::NEXT_DAILY_REWARD_TIME);
      ASSERT_NE(durable, harness().backend().durableContents().end()) << "stored and flushed";
    }
    // 600 more frames bring the run to frame 601, exactly ten seconds after the replacement made
    // in frame 1. The kept time fell due one frame earlier.
    harness().step(kFrameCap / 2);
    EXPECT_EQ(countdown->text(), kClaimNow) << "due one interval later";
    EXPECT_EQ(engine().log().count(engine::LogLevel::Warning), c.held ? 1u : 0u) << "said once";
  }
}

TEST_F(DailyRewardTest, TheButtonOpensThePopupOnlyWhenARewardIsDue) {
  storeNextReward(hours{1});
  build();
  harness().step();
  // A marker text: a refused tap must leave it alone, while opening the popup sets it back to 100.
  earningsLabel->setText("7");
  daily->ClaimReward();
  EXPECT_FALSE(popup->activeSelf());
  EXPECT_EQ(earningsLabel->text(), "7");
  EXPECT_EQ(multiplierImage->sprite(), nullptr);
  // Before any draw the multiplier is 1, so a value from 2 to 5 later proves that a draw took
  // place.
  EXPECT_EQ(daily->multiplyBy(), 1);
  EXPECT_EQ(played(kTapSound), 0);

  // Moves the clock to exactly the stored time; being on time is enough for the reward to be due.
  app().clock += hours{1};
  harness().step();
  daily->ClaimReward();
  EXPECT_TRUE(popup->activeSelf());
  EXPECT_EQ(earningsLabel->text(), "100");
  EXPECT_GE(daily->multiplyBy(), 2);
  EXPECT_LE(daily->multiplyBy(), 5);
  ASSERT_NE(multiplierImage->sprite(), nullptr);
  EXPECT_EQ(multiplierImage->sprite()->name, std::to_string(daily->multiplyBy()));
  EXPECT_EQ(played(kTapSound), 1);
}

TEST_F(DailyRewardTest, EachPayoutCarriesItsRewardInTwentyFiveCoins) {
  struct Case {
    const char* name;
    bool video;
    int total;
    int perCoin;
  };
  // 100 split over 25 coins is 4 each; with the video, 100 x 4 = 400 gives 16 each.
  const Case cases[] = {
      {"no thanks", false, 100, 4},
      {"a finished video with multiplier 4", true, 400, 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fresh();
    storeNextReward(Ticks{0});
    build({2, 0, 0});
    harness().step();
    // Both cases draw a 4, so the first one also shows that NoThanksReward() leaves the multiplier
    // out and pays the plain 100.
    openWithMultiplier(4);
    const int taps = played(kTapSound);
    std::vector<std::string> expected = countdownFrom(c.total, c.perCoin);
    std::string before = earningsLabel->text();
    if (c.video) {
      daily->MultipliedClaim();
      EXPECT_EQ(played(kTapSound), taps + 1);
      EXPECT_FALSE(DailyReward::CanReward);
      ASSERT_TRUE(DailyReward::isGiftRV);
      harness().step(30);  // the video plays
      // The multiplied amount must not appear while the video is still playing, as it may yet
      // fail.
      EXPECT_EQ(earningsLabel->text(), "100");
      // What the reward routing does for a finished video.
      daily->AfterRewardAdForMultiply();
      EXPECT_FALSE(DailyReward::isGiftRV);
      // The label reads the full reward only until the first coin leaves, in the same call.
      expected.erase(expected.begin());
      // Read after the call, so it is already 384, that is 400 less the first coin's 16. In the
      // other case the 100 was noted before the call, and payOut() picks up the 96 by itself.
      before = earningsLabel->text();
    } else {
      daily->NoThanksReward();
      EXPECT_EQ(played(kTapSound), taps) << "no thanks plays no sound";
    }
    EXPECT_EQ(payOut(before), expected);
    // The coins must add up to the full reward, with nothing lost to the split; the sound count
    // below shows there was one for each coin.
    EXPECT_EQ(store().getInt(keys::Coins), c.total);
    EXPECT_EQ(coinLabel->text(), std::to_string(c.total));
    EXPECT_EQ(played(kMoneySound), 25);
    EXPECT_TRUE(DailyReward::CanReward);
    EXPECT_EQ(countdown->text(), "02:00:00") << "the next reward is an interval on";
  }
}

TEST_F(DailyRewardTest, ThePayoutStoresAndFlushesTheNextTimeBeforeAnyCoinLands) {
  storeNextReward(Ticks{0});
  build({20, 3, 4});
  harness().step();
  daily->ClaimReward();
  harness().step();
  // Taken after the popup has opened and a frame has passed, so that the one flush expected below
  // belongs to NoThanksReward() alone.
  const std::size_t flushes = harness().backend().flushCalls();

  daily->NoThanksReward();
  // The time has to be on disk before the coins are paid. If the app closed during the payout and
  // the old time were still stored, the same reward could be taken again.
  EXPECT_EQ(harness().backend().flushCalls(), flushes + 1);
  const engine::PreferenceMap& durable = harness().backend().durableContents();
  const auto stored = durable.find(keys::NEXT_DAILY_REWARD_TIME);
  ASSERT_NE(stored, durable.end());
  EXPECT_EQ(storedInstant(std::get<std::string>(stored->second)),
            std::chrono::floor<Ticks>(app().clock) + hours{20} + minutes{3} + seconds{4});
  // The balance key is still absent from the flushed data, which shows that the time did not wait
  // for the first coin's credit.
  EXPECT_FALSE(durable.contains(std::string(keys::Coins)));
  EXPECT_EQ(store().getInt(keys::Coins), 0) << "no coin has landed yet";

  harness().step();
  EXPECT_EQ(countdown->text(), "20:03:04");
  EXPECT_FALSE(alert->activeSelf());
}

TEST_F(DailyRewardTest, AFailedVideoLeavesTheRewardDueAndThePopupReady) {
  storeNextReward(Ticks{0});
  build();
  harness().step();
  const std::string due = store().getString(keys::NEXT_DAILY_REWARD_TIME);
  daily->ClaimReward();
  daily->MultipliedClaim();
  ASSERT_TRUE(DailyReward::isGiftRV);
  // The popup is still open, but CanReward is false while the video plays, so this tap must not
  // start a payout or move the due time.
  daily->NoThanksReward();
  EXPECT_EQ(store().getString(keys::NEXT_DAILY_REWARD_TIME), due) << "closed while it plays";

  // What the reward routing does for a failed or skipped video.
  DailyReward::isGiftRV = false;
  DailyReward::CanReward = true;
  harness().step(30);
  EXPECT_EQ(countdown->text(), kClaimNow);
  EXPECT_TRUE(alert->activeSelf());
  EXPECT_TRUE(popup->activeSelf());
  EXPECT_EQ(earningsLabel->text(), "100");
  // The path names a coin directly under the popup, where payout coins go; the Coin that build()
  // puts under DailyRewardEarnings does not match it.
  EXPECT_EQ(engine().find("RewardPop/Coin"), nullptr) << "no coin has left";
  EXPECT_EQ(store().getString(keys::NEXT_DAILY_REWARD_TIME), due);
  EXPECT_EQ(played(kMoneySound), 0);

  const int taps = played(kTapSound);
  daily->MultipliedClaim();
  EXPECT_TRUE(DailyReward::isGiftRV) << "the video button works again";
  EXPECT_EQ(played(kTapSound), taps + 1);
  // Both flags are set by hand once more, because the tap above closed the buttons and
  // NoThanksReward() would be refused.
  DailyReward::isGiftRV = false;
  DailyReward::CanReward = true;
  daily->NoThanksReward();
  EXPECT_NE(store().getString(keys::NEXT_DAILY_REWARD_TIME), due) << "and so does no thanks";
  // The earlier failed video must not have used up any of the reward: all 25 coins and the full
  // 100 are still paid out.
  EXPECT_EQ(payOut("100"), countdownFrom(100, 4));
}

TEST_F(DailyRewardTest, TheVideoButtonAsksForOneVideoAndClosesTheButtons) {
  // Leaves the show open for the test to inspect, so it can see which kind was asked for before
  // any result arrives.
  harness().ads().options().showResolution = platform::ShowResolution::ByUi;
  storeNextReward(Ticks{0});
  build();
  {
    engine::World::BuildScope scope(engine().world());
    engine().createObject("RewardedVideo").addComponent<game::demoads>();
  }
  harness().step(40);  // until the network has its first videos
  daily->ClaimReward();
  const int taps = played(kTapSound);
  daily->MultipliedClaim();
  // The first tap set CanReward to false, so this one is turned away and plays no second tap
  // sound.
  daily->MultipliedClaim();
  const platform::PendingShow* show = harness().ads().pendingShow();
  ASSERT_NE(show, nullptr);
  EXPECT_EQ(show->kind, platform::FullScreenKind::RewardedVideo);
  EXPECT_TRUE(DailyReward::isGiftRV);
  EXPECT_FALSE(DailyReward::CanReward);
  EXPECT_EQ(played(kTapSound), taps + 1) << "the second tap is refused";
}

TEST_F(DailyRewardTest, OfflineTheVideoButtonShowsOneNoticeASecond) {
  storeNextReward(Ticks{0});
  build();
  harness().step();
  daily->ClaimReward();
  app().reachable = engine::Reachability::NotReachable;
  DailyReward::CanReward = false;  // not consulted offline

  std::vector<double> shownAt;
  // Taps on each frame for 150 frames, about 2.5 s. With one notice a second, they appear near 0,
  // 1 and 2 s, which gives the three expected below.
  for (int frame = 0; frame < 150; ++frame) {
    const int before = played(kRefusedSound);
    daily->MultipliedClaim();
    // The refused sound marks a new notice. Counting objects would not do, as one notice can take
    // the place of another while the count stays at 1.
    if (played(kRefusedSound) != before) {
      shownAt.push_back(engine().time().time());
      ASSERT_EQ(notices(), 1U);
      // The newest notice is the last child; an older one may still be listed before it while it
      // waits to be removed.
      const engine::Transform& notice =
          safeArea->transform().child(safeArea->transform().childCount() - 1);
      EXPECT_EQ(notice.localPosition(), glm::vec3(0, -245, 0));
    }
    EXPECT_LE(notices(), 1U);
    harness().step();
  }
  ASSERT_EQ(shownAt.size(), 3U);
  for (std::size_t i = 1; i < shownAt.size(); ++i) {
    EXPECT_GE(shownAt[i] - shownAt[i - 1], 1.0 - 1e-9);
    // The gap is never under a second but may run over by two frames, since a tap can succeed only
    // at a frame's edge.
    EXPECT_LE(shownAt[i] - shownAt[i - 1], 1.0 + 2 * enginetest::EngineHarness::kFrame);
  }
  EXPECT_FALSE(DailyReward::isGiftRV);
  EXPECT_TRUE(popup->activeSelf());
}

TEST_F(DailyRewardTest, OnlyOneControllerIsRegisteredAtATime) {
  storeNextReward(hours{1});
  // The interval must be longer than the stored hour, or that time would be cut down and the label
  // would no longer read 01:00:00.
  build(Interval{2, 0, 0});
  engine::Text* otherLabel = nullptr;
  engine::Ref<DailyReward> copy;
  {
    engine::World::BuildScope scope(engine().world());
    otherLabel = &engine().createObject("OtherTimeText").addComponent<engine::Text>();
    // Held through a Ref, which turns false once the object is gone; a plain pointer could not be
    // tested after the copy removes itself.
    copy = &engine().createObject("DailyRewardCopy").addComponent<DailyReward>();
    copy->timeText = otherLabel;
  }
  harness().step();
  EXPECT_FALSE(copy) << "the copy removed its own object";
  EXPECT_EQ(engine().find("DailyRewardCopy"), nullptr);
  EXPECT_EQ(DailyReward::Instance(), daily);
  EXPECT_EQ(countdown->text(), "01:00:00");
  // The copy must give way before it writes anything, so the label it was given stays empty.
  EXPECT_TRUE(otherLabel->text().empty());

  // Ends the registered controller, so daily must not be used after the next step. Its
  // registration has to go too, or the next controller would be taken for a copy.
  engine().destroy(daily->object());
  harness().step();
  EXPECT_EQ(DailyReward::Instance(), nullptr);
  DailyReward* next = nullptr;
  {
    engine::World::BuildScope scope(engine().world());
    next = &engine().createObject("DailyRewardNext").addComponent<DailyReward>();
    next->timeText = otherLabel;
    next->rewardIntervalHours = 2;
  }
  // No frame has run since the object was built, so registration is complete as soon as the scope
  // closes.
  EXPECT_EQ(DailyReward::Instance(), next);
  harness().step();
  // The new controller continues from the stored time and does not start an interval of its own;
  // the clock has not moved, so the full hour is still left.
  EXPECT_EQ(otherLabel->text(), "01:00:00");
}

}  // namespace
