#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "app/LighterFinger.h"
#include "engine/core/Ref.h"
#include "engine/input/ScriptedInput.h"
#include "game/play/FlameCollide.h"

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace app {

enum class RewardChoice { NoThanks, Claim, Home };

// Moments of a level worth a picture: the home panel just before play is pressed, the square a
// moment after the cracker went off, a sky shot's shell a moment after it opened, the reward
// popup once its buttons are all there.
enum class Milestone { HomePanel, Detonation, SkyBurst, Popup };

// One completed level as the bot reports it.
struct LevelReport {
  int level;           // from 1 in this run
  int setUp;           // 0..51
  std::string group;   // ground, sutli, fountain, skyshot, multishot, wheel
  double ignite;       // game seconds from the set-up's load to the ignition
  double clear;        // game seconds from the set-up's load to the level's completion
  int reward;          // coins the payout carried
  std::int32_t coins;  // the balance once the payout has landed
};

std::string formatReport(const LevelReport& report);
// A detonation group as the bots' lines name it.
const char* groupName(game::FlameCollide::Group group);

// Plays levels as a player would: the play button when the home panel shows, the lighter to the
// fuse, a wait, then the reward it was told to take (no thanks after a video that did not
// finish). Call beforeFrame() once before every frame; it queues that frame's input.
class AutoplayBot {
 public:
  static constexpr double kLevelTimeout = 120;  // game seconds

  AutoplayBot(engine::Engine& engine, engine::ScriptedInput& input, RewardChoice choice)
      : engine_(engine), input_(input), finger_(engine, input), choice_(choice) {}

  void beforeFrame();
  // Called with each completed level, once its payout has landed.
  std::function<void(const LevelReport&)> onLevel;
  // Called in beforeFrame, so the frame about to run shows the moment.
  std::function<void(Milestone)> onMilestone;
  // Game time from the detonation to its milestone: long enough for the burst to fill the
  // view (nine frames at 60 a second). Time, not frames, so that a slow window still marks it
  // long before the popup.
  static constexpr double kDetonationMilestoneSeconds = 9.0 / 60;
  // From the detonation of a sky shot to its shell's picture: the climb, then as long again as
  // the detonation's picture waits.
  static double skyBurstMilestoneSeconds();

  int levelsCompleted() const { return completed_; }
  // The level has run past its time; `stuck()` says where.
  bool timedOut() const;
  std::string stuck() const;

 private:
  enum class Step { Home, Light, Burning, Popup, Claiming, Paying, Closing };

  void tapAt(glm::vec2 pixel);
  bool tap(std::string_view path);
  void newLevelIfLoaded();
  void noteIgnition();

  engine::Engine& engine_;
  engine::ScriptedInput& input_;
  LighterFinger finger_;
  RewardChoice choice_;
  Step step_ = Step::Home;
  Step tappedFrom_ = Step::Popup;  // where a payout tap came from, to tap again if it missed
  engine::Ref<engine::SceneObject> setUp_;
  double loadedAt_ = 0;
  double ignitedAt_ = 0;
  LevelReport pending_{};
  int setUpNumber_ = 0;
  int reward_ = 0;
  int completed_ = 0;
  int waitFrames_ = 0;
  double detonatedAt_ = -1;  // game time of this level's detonation; -1 before it
  bool detonationMarked_ = false;
  bool skyBurstMarked_ = false;
  bool popupSeen_ = false;
  bool tapQueued_ = false;
};

}  // namespace app
