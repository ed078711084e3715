/*
 * Plays the game's normal levels by polling its state once per frame and queueing finger input.
 * Each beforeFrame() first notes a newly loaded set-up and the moment its fuse caught, then gives
 * the turn to the lighter finger while that is busy, then sits out the frames after a tap, and
 * only then advances the step machine. A level's report is begun when the reward popup shows and
 * completed when the coins have landed, and then goes to onLevel.
 */
#include "app/AutoplayBot.h"

#include <cstdio>

#include "app/UiFinger.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "game/economy/CoinMover.h"
#include "game/flow/PreferenceKeys.h"
#include "game/flow/UIManager.h"
#include "game/play/FlameCollide.h"

namespace app {

namespace {

// An empty reference counts as not shown, so callers need no check of their own.
bool shown(const game::UIManager::ObjectRef& object) {
  return object && object->activeInHierarchy();
}

// Taps land a few frames apart, as a finger's would.
constexpr int kFramesAfterTap = 3;

}  // namespace

const char* groupName(game::FlameCollide::Group group) {
  using Group = game::FlameCollide::Group;
  switch (group) {
    case Group::GroundBang:
      return "ground";
    case Group::SutliBomb:
      return "sutli";
    case Group::FountainAndBlast:
      return "fountain";
    case Group::SkyShot:
      return "skyshot";
    case Group::MultiShot:
      return "multishot";
    case Group::SpinningWheel:
      return "wheel";
  }
  return "?";
}

std::string formatReport(const LevelReport& report) {
  char line[160];
  std::snprintf(line, sizeof line,
                "level %d setup %d group %s ignite %.2f clear %.2f reward %d coins %d",
                report.level, report.setUp, report.group.c_str(), report.ignite, report.clear,
                report.reward, report.coins);
  return line;
}

void AutoplayBot::tapAt(glm::vec2 pixel) {
  engine::FingerDriver(input_).tap(pixel);
  waitFrames_ = kFramesAfterTap;
}

// Returns false when nothing tappable is at the path or it has no point on the screen. No wait
// starts then, so a step that stays put tries again on the next frame.
bool AutoplayBot::tap(std::string_view path) {
  engine::SceneObject* target = tappable(engine_, path);
  glm::vec2 pixel;
  if (target == nullptr || !screenPointOf(engine_, *target, pixel)) return false;
  tapAt(pixel);
  return true;
}

void AutoplayBot::newLevelIfLoaded() {
  const auto* ui = engine_.find<game::UIManager>();
  if (ui == nullptr) return;
  engine::SceneObject* current = ui->Crackersss.get();
  // A set-up counts as new only when the reference differs from the remembered one, so the clock
  // and the ignition mark are reset once per load and not on every frame.
  if (current == nullptr || current == setUp_.get()) return;
  setUp_ = current;
  loadedAt_ = engine_.time().time();
  ignitedAt_ = 0;
  // A new player's first level is set-up 0, which the level cycle does not write down.
  const bool fromBag = engine_.prefs().getInt(game::keys::FirstCracker) != 0;
  const auto* flame = engine_.find<game::FlameCollide>();
  setUpNumber_ = fromBag && flame != nullptr ? flame->CurrentInt : 0;
}

bool AutoplayBot::timedOut() const {
  return engine_.time().time() - loadedAt_ > kLevelTimeout;
}

std::string AutoplayBot::stuck() const {
  // Indexed by Step, so the texts must keep the enum's order and number.
  static const char* const kSteps[] = {"on the home panel",       "lighting the fuse",
                                       "waiting for the cracker", "at the reward popup",
                                       "waiting for the video",   "during the payout",
                                       "closing the popup"};
  return "level " + std::to_string(completed_ + 1) + " (set-up " + std::to_string(setUpNumber_) +
         ") did not complete: stuck " + kSteps[static_cast<int>(step_)];
}

void AutoplayBot::noteIgnition() {
  const auto* flame = engine_.find<game::FlameCollide>();
  // Zero stands for not lit yet, so only the first frame that finds the fuse lit sets the time.
  if (setUp_ && ignitedAt_ == 0 && flame != nullptr && flame->lit()) {
    ignitedAt_ = engine_.time().time();
    engine_.log().debug("bot: the fuse is lit");
  }
}

double AutoplayBot::skyBurstMilestoneSeconds() {
  return game::FlameCollide::kSkyUpDelay + kDetonationMilestoneSeconds;
}

void AutoplayBot::beforeFrame() {
  newLevelIfLoaded();
  // Before the finger's turn: it holds the flame on the fuse a while after it caught, and the
  // report wants the frame the fuse was lit in, the one that has just run.
  noteIgnition();
  if (finger_.busy()) {
    finger_.beforeFrame();
    return;
  }
  // After a tap sets 3, three calls only count down and the fourth acts again.
  if (waitFrames_ > 0) {
    --waitFrames_;
    return;
  }
  auto* ui = engine_.find<game::UIManager>();
  const auto* flame = engine_.find<game::FlameCollide>();
  if (ui == nullptr || flame == nullptr) return;
  const double now = engine_.time().time();

  switch (step_) {
    case Step::Home:
      if (shown(ui->GamePlayPop)) {
        if (onMilestone) onMilestone(Milestone::HomePanel);
        // The step stays at Home whether or not the tap landed. It moves on once the panel is
        // gone, a set-up is loaded and the last level's popup has closed.
        tap("GamePlayPop/PlayBtn");
      } else if (setUp_ && !shown(ui->LevelComplatePop)) {
        step_ = Step::Light;
      }
      break;
    case Step::Light:
      finger_.begin();
      finger_.beforeFrame();
      step_ = Step::Burning;
      break;
    case Step::Burning:
      if (flame->detonated() && detonatedAt_ < 0) detonatedAt_ = now;
      // Summed frame times can end a hair under 9/60 s; without the 1e-9 the milestone would then
      // come a frame late.
      if (detonatedAt_ >= 0 && !detonationMarked_ &&
          now - detonatedAt_ >= kDetonationMilestoneSeconds - 1e-9) {
        detonationMarked_ = true;
        if (onMilestone) onMilestone(Milestone::Detonation);
      }
      if (detonatedAt_ >= 0 && !skyBurstMarked_ &&
          game::FlameCollide::groupOf(setUpNumber_) == game::FlameCollide::Group::SkyShot &&
          now - detonatedAt_ >= skyBurstMilestoneSeconds() - 1e-9) {
        skyBurstMarked_ = true;
        if (onMilestone) onMilestone(Milestone::SkyBurst);
      }
      // With the load at 10.0, the ignition at 13.5 and the popup at 21.0, ignite is 3.5 and clear
      // is 11.0. The popup is tested before lit(), so a finished level is not taken for a missed
      // flame.
      if (shown(ui->LevelComplatePop)) {
        // Taken now: the popup's closing loads the next set-up before the payout is counted.
        pending_ = {completed_ + 1,
                    setUpNumber_,
                    groupName(game::FlameCollide::groupOf(setUpNumber_)),
                    ignitedAt_ - loadedAt_,
                    now - loadedAt_,
                    0,
                    0};
        step_ = Step::Popup;
        popupSeen_ = false;
        detonatedAt_ = -1;
        detonationMarked_ = false;
        skyBurstMarked_ = false;
      } else if (!flame->lit()) {
        step_ = Step::Light;  // the flame missed: try again
      }
      break;
    case Step::Popup:
      if (!popupSeen_ && tappable(engine_, "CompletePopup/NoThanks") != nullptr) {
        popupSeen_ = true;
        if (onMilestone) onMilestone(Milestone::Popup);
        break;  // the picture first; the tap on the next frame
      }
      if (choice_ == RewardChoice::Claim && tap("CompletePopup/ClaimBtn")) {
        step_ = Step::Claiming;
      } else if (choice_ == RewardChoice::Home && tap("CompletePopup/HomeBtn")) {
        reward_ = 100;
        step_ = Step::Paying;
        tappedFrom_ = Step::Popup;
      } else if (choice_ == RewardChoice::NoThanks && tap("CompletePopup/NoThanks")) {
        reward_ = 100;
        step_ = Step::Paying;
        tappedFrom_ = Step::Popup;
      }
      break;
    case Step::Claiming:
      // Both flags down means the claim went through: a multiplier of 3 gives 300. While RvCoin is
      // up neither branch runs and the bot waits.
      if (!game::UIManager::RvCoin && !game::UIManager::CanClaim) {
        reward_ = ui->multiplyBy() * 100;
        step_ = Step::Paying;
      } else if (game::UIManager::CanClaim && !game::UIManager::RvCoin &&
                 tap("CompletePopup/NoThanks")) {
        // A skipped or failed video, or no network: the base reward it is.
        reward_ = 100;
        step_ = Step::Paying;
        tappedFrom_ = Step::Claiming;
      }
      break;
    case Step::Paying:
      if (!shown(ui->LevelComplatePop)) {
        step_ = Step::Closing;
      } else if (game::UIManager::CanClaim && !game::UIManager::RvCoin) {
        // Still on offer: the tap fell on whatever lay above the popup (in the window, an advert
        // that has ended stays drawn until the overlay's next update). A player taps again.
        step_ = tappedFrom_;
      }
      break;
    case Step::Closing: {
      std::vector<game::CoinMover*> flying;
      engine_.findAll(flying);
      if (!flying.empty()) break;
      // Counted before the callback, so a handler that reads levelsCompleted() finds this level
      // included.
      ++completed_;
      pending_.reward = reward_;
      pending_.coins = engine_.prefs().getInt(game::keys::Coins);
      if (onLevel) onLevel(pending_);
      step_ = Step::Home;
      break;
    }
  }
}

}  // namespace app
