#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "app/LighterFinger.h"
#include "app/UiFinger.h"
#include "e2e/GameHarness.h"
#include "engine/core/SceneObject.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "game/courtyard/SavedShows.h"
#include "game/flow/PreferenceKeys.h"

namespace {

using e2e::GameHarness;
namespace keys = game::keys;

// The type every key of the store must hold, from its name alone.
bool heldAsItsType(const std::string& key, const engine::PreferenceValue& value) {
  static const std::vector<std::string_view> kText = {
      keys::firstaa, keys::CurrentTheme, keys::CurrentLighter, keys::NEXT_DAILY_REWARD_TIME,
      keys::FreePlaySetUps};
  const bool storeItem =
      (key.starts_with("Theme") || key.starts_with("Lighter")) &&
      key.find_first_not_of("0123456789", key.starts_with("Theme") ? 5 : 7) == std::string::npos;
  bool text = storeItem;
  for (const std::string_view name : kText)
    text = text || key == name;
  for (int slot = 0; slot < game::courtyard::SavedShows::kSlots; ++slot)
    text = text || key == keys::freePlayShow(slot);
  return text ? std::holds_alternative<std::string>(value)
              : std::holds_alternative<std::int32_t>(value);
}

std::int32_t owned(const engine::PreferenceMap& contents) {
  std::int32_t count = 0;
  for (const auto& [key, value] : contents) {
    const auto* text = std::get_if<std::string>(&value);
    count += text != nullptr && *text == keys::kOwned ? 1 : 0;
  }
  return count;
}

constexpr std::string_view kFailedVideo = "Video failed to show";

int eventsWanted() {
  const char* asked = std::getenv("FS_MONKEY_EVENTS");
  return asked != nullptr ? std::max(1, std::atoi(asked)) : 25'000;
}

// A monkey on the real game scene: seeded random touches anywhere, taps on whatever button is
// shown, drags, pinches, the back key, and now and then the lighter dragged to the fuse. A quit
// from the home panel starts the app again on the same store. After every batch of events:
// nothing logged an error, the balance is never negative and never went down except by a
// purchase, every stored key holds its own type, and no lit level has gone 120 s of game time
// without completing. FS_MONKEY_EVENTS sets the events per seed (25,000 by default).
class MonkeyTest : public ::testing::TestWithParam<std::uint64_t> {
 protected:
  void start(engine::PreferenceMap store) {
    lighter_.reset();
    game_.reset();
    game_ = std::make_unique<GameHarness>(GetParam() + restarts_, std::move(store));
    lighter_ = std::make_unique<app::LighterFinger>(game_->engine(), game_->harness().input());
    game_->engine().log().setSink([this](const engine::LogEntry& entry) {
      // A video tapped for before one has loaded fails, and the game says so at error level as
      // it must: that is the player's luck, not a fault of the game.
      if (entry.level == engine::LogLevel::Error && entry.text != kFailedVideo)
        errors_.push_back(entry.text);
    });
    ignitedAt_ = -1;
  }

  engine::Engine& engine() { return game_->engine(); }
  engine::ScriptedInput& input() { return game_->harness().input(); }
  glm::vec2 anywhere() {
    const engine::Screen& screen = engine().screen();
    return {std::uniform_real_distribution<float>(0, static_cast<float>(screen.width))(random_),
            std::uniform_real_distribution<float>(0, static_cast<float>(screen.height))(random_)};
  }
  int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

  void oneEvent() {
    engine::FingerDriver finger(input());
    const int kind = between(0, 99);
    if (kind < 30) {
      finger.tap(anywhere());
    } else if (kind < 58) {
      std::vector<engine::Button*> buttons;
      engine().findAll(buttons);
      std::erase_if(buttons, [](engine::Button* b) { return !b->object().activeInHierarchy(); });
      glm::vec2 pixel;
      if (!buttons.empty() &&
          app::screenPointOf(engine(),
                             buttons[between(0, static_cast<int>(buttons.size()) - 1)]->object(),
                             pixel)) {
        finger.tap(pixel);
      }
    } else if (kind < 73) {
      finger.press(anywhere());
      finger.dragTo(anywhere(), between(1, 20));
      finger.release();
    } else if (kind < 78) {
      finger.pinch(anywhere(), static_cast<float>(between(40, 400)),
                   static_cast<float>(between(40, 400)), between(2, 20));
    } else if (kind < 80) {
      engine::InputFrame frame = input().last();
      frame.backHeld = true;
      input().push(frame);
      frame.backHeld = false;
      input().push(frame);
    } else if (kind < 88) {
      if (engine().find<game::LighterManage>() != nullptr) lighter_->begin();
    } else {
      finger.hold(between(1, 30));
    }
    for (int frames = 0; input().queued() > 0 || lighter_->busy(); ++frames) {
      ASSERT_LT(frames, 2000) << "an input gesture never ended (lighter busy: " << lighter_->busy()
                              << ", queued " << input().queued() << ", camera "
                              << (engine().mainCamera() != nullptr) << ", lighter "
                              << (engine().find<game::LighterManage>() != nullptr) << ", flame "
                              << (engine().find<game::FlameCollide>() != nullptr) << ")";
      if (lighter_->busy() && engine().find<game::LighterManage>() == nullptr) {
        // The lighter went away under the finger (a menu opened): the finger lifts.
        lighter_ = std::make_unique<app::LighterFinger>(engine(), input());
        finger.release();
      }
      if (lighter_->busy()) lighter_->beforeFrame();
      step();
    }
    step();
  }

  void step() {
    game_->step();
    const auto* flame = engine().find<game::FlameCollide>();
    const auto* ui = engine().find<game::UIManager>();
    const bool lit = flame != nullptr && flame->lit();
    const bool complete =
        ui != nullptr && ui->LevelComplatePop && ui->LevelComplatePop->activeInHierarchy();
    if (complete || !lit) {
      ignitedAt_ = -1;
    } else if (ignitedAt_ < 0) {
      ignitedAt_ = engine().time().time();
    }
  }

  void check() {
    ASSERT_TRUE(errors_.empty()) << errors_.front();
    game_->store().commitFrame();
    const engine::PreferenceMap& contents = game_->harness().backend().contents();
    for (const auto& [key, value] : contents)
      ASSERT_TRUE(heldAsItsType(key, value)) << "\"" << key << "\" holds the wrong type";
    const std::int32_t coins = game_->store().getInt(keys::Coins);
    const std::int32_t items = owned(contents);
    ASSERT_GE(coins, 0);
    if (coins < coins_) {
      ASSERT_GT(items, owned_) << "the balance went from " << coins_ << " to " << coins
                               << " without a purchase";
    }
    coins_ = coins;
    owned_ = items;
    if (ignitedAt_ >= 0) {
      ASSERT_LE(engine().time().time() - ignitedAt_, 120.0) << "a lit level did not complete";
    }
  }

  std::mt19937_64 random_{GetParam()};
  std::unique_ptr<GameHarness> game_;
  std::unique_ptr<app::LighterFinger> lighter_;
  std::vector<std::string> errors_;
  std::int32_t coins_ = 0;
  std::int32_t owned_ = 0;
  double ignitedAt_ = -1;
  int restarts_ = 0;
};

TEST_P(MonkeyTest, RandomPlayBreaksNothing) {
  start({});
  const int events = eventsWanted();
  constexpr int kBatch = 50;
  for (int event = 0; event < events; ++event) {
    oneEvent();
    if (HasFatalFailure()) return;
    if (engine().app().quitRequested()) {
      game_->store().commitFrame();
      ++restarts_;
      start(game_->harness().backend().contents());
    }
    if (event % kBatch == kBatch - 1) {
      check();
      if (HasFatalFailure()) return;
    }
  }
  check();
  RecordProperty("restarts", restarts_);
  RecordProperty("coins", coins_);
}

INSTANTIATE_TEST_SUITE_P(FourSeeds, MonkeyTest, ::testing::Values(1U, 2U, 3U, 4U));

}  // namespace
