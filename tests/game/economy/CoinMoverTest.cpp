#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/EngineFixture.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Ref.h"
#include "game/economy/CoinMover.h"
#include "game/flow/PreferenceKeys.h"

namespace {

constexpr int kFrameCap = 600;

// What one physics step left behind, seen after every coin has had that step.
struct StepRecord {
  std::int32_t balance = 0;
  std::vector<std::optional<glm::vec3>> positions;  // empty once a coin's object is gone
  std::vector<float> speeds;
};

// Created after the coins, so each physics step reaches it last.
class StepProbe : public engine::Component {
 public:
  std::vector<engine::Ref<game::CoinMover>> coins;
  std::vector<StepRecord> steps;

 protected:
  void fixedUpdate() override {
    StepRecord record;
    record.balance = engine().prefs().getInt(game::keys::Coins);
    for (const auto& coin : coins) {
      const bool there = coin && !coin->object().isDestroyRequested();
      record.positions.push_back(there ? std::optional(coin->transform().position())
                                       : std::nullopt);
      record.speeds.push_back(coin ? coin->speed() : -1);
    }
    steps.push_back(std::move(record));
  }
};

// A headless engine with coins on it and a record of every physics step.
class CoinRig {
 public:
  explicit CoinRig(double stepLength = engine::Time::kDefaultFixedStep, std::int32_t balance = 0) {
    engine().time().setFixedDeltaTime(stepLength);
    harness_.store().setInt(game::keys::Coins, balance);
  }

  engine::Engine& engine() { return harness_.engine(); }
  std::int32_t balance() { return harness_.store().getInt(game::keys::Coins); }

  engine::SceneObject& popup(glm::vec3 at) {
    engine::SceneObject& made = engine().createObject("Popup");
    made.transform().setPosition(at);
    return made;
  }

  // Placed and aimed as the payout does it, before the coin's first physics step.
  game::CoinMover& launch(glm::vec3 from, glm::vec3 target, std::int32_t value,
                          engine::SceneObject* parent = nullptr) {
    engine::SceneObject& coin =
        engine().createObject("Coin", parent != nullptr ? &parent->transform() : nullptr);
    coin.transform().setPosition(from);
    auto& mover = coin.addComponent<game::CoinMover>();
    mover.TargetPos = target;
    mover.IncreaseVal = value;
    launched_.push_back(&mover);
    return mover;
  }

  void frame() {
    if (probe_ == nullptr) {
      probe_ = &engine().createObject("Probe").addComponent<StepProbe>();
      probe_->coins = launched_;
    }
    harness_.step();
  }
  // Whole frames until at least `count` physics steps have run.
  void runSteps(std::size_t count) {
    for (int i = 0; i < kFrameCap && (probe_ == nullptr || probe_->steps.size() < count); ++i) {
      frame();
    }
    ASSERT_GE(steps().size(), count);
  }
  // Whole frames until coin `coin` shows at `target` (approximately, for parents that move it).
  void runUntilLanded(std::size_t coin, glm::vec3 target) {
    for (int i = 0; i < kFrameCap && landingStep(coin, target) == 0; ++i)
      frame();
    ASSERT_NE(landingStep(coin, target), 0u);
  }

  const std::vector<StepRecord>& steps() const { return probe_->steps; }
  // 1-based step at which coin `coin` first stood on `target`; 0 when it has not yet.
  std::size_t landingStep(std::size_t coin, glm::vec3 target) const {
    if (probe_ == nullptr) return 0;
    for (std::size_t i = 0; i < probe_->steps.size(); ++i) {
      const auto& at = probe_->steps[i].positions[coin];
      if (at && engine::approximatelyEqual(*at, target)) return i + 1;
    }
    return 0;
  }
  // 1-based step whose balance first differs from `before`; 0 when none does.
  std::size_t creditStep(std::int32_t before) const {
    for (std::size_t i = 0; i < probe_->steps.size(); ++i) {
      if (probe_->steps[i].balance != before) return i + 1;
    }
    return 0;
  }

 private:
  enginetest::EngineHarness harness_;
  std::vector<engine::Ref<game::CoinMover>> launched_;
  StepProbe* probe_ = nullptr;
};

struct Flight {
  const char* name;
  double stepLength;
  glm::vec3 popupAt;  // where the coin's parent stands
  glm::vec3 from;     // world positions
  glm::vec3 target;
  std::size_t landing;  // the step that brings the coin onto its target
};

TEST(CoinMoverTest, FliesFlatAtFullSpeedAndPaysOnceOneStepAfterLanding) {
  // 120 units in the plane: 50 a step at 0.02 s, 10.4 a step (four steps a frame) at 1/240 s.
  const Flight flights[] = {
      {"coarse steps", 0.02, {0, 0, 0}, {100, 200, 30}, {172, 296, 0}, 3},
      {"several steps a frame", 1.0 / 240, {0, 0, 0}, {100, 200, 30}, {172, 296, 0}, 12},
      {"under a placed popup", 0.02, {540, -300, 0}, {-200, -100, 0}, {94, -492, 0}, 10},
  };
  for (const Flight& flight : flights) {
    SCOPED_TRACE(flight.name);
    CoinRig rig(flight.stepLength, 100);
    rig.launch(flight.from, flight.target, 12, &rig.popup(flight.popupAt));
    rig.runSteps(flight.landing + 6);
    const auto& steps = rig.steps();

    ASSERT_EQ(rig.landingStep(0, flight.target), flight.landing);
    for (std::size_t i = 0; i < flight.landing; ++i) {
      ASSERT_TRUE(steps[i].positions[0].has_value());
      EXPECT_EQ(steps[i].positions[0]->z, 0.0F) << "step " << i + 1;
      // The first step is measured from the world origin, the last one is short.
      if (i > 0 && i + 1 < flight.landing) {
        EXPECT_NEAR(steps[i].speeds[0], game::CoinMover::kFlightSpeed, 0.5F) << "step " << i + 1;
      }
    }
    EXPECT_EQ(rig.creditStep(100), flight.landing + 1);
    for (std::size_t i = flight.landing; i < steps.size(); ++i) {
      EXPECT_EQ(steps[i].balance, 112) << "step " << i + 1;
      EXPECT_FALSE(steps[i].positions[0].has_value()) << "step " << i + 1;
    }
  }
}

TEST(CoinMoverTest, ACoinPlacedOnItsTargetPaysOnItsSecondStepUnlessThatIsTheOrigin) {
  struct Placed {
    glm::vec3 at;
    std::size_t credit;
  };
  for (const Placed& placed : {Placed{{250, -80, 0}, 2}, Placed{{0, 0, 0}, 1}}) {
    SCOPED_TRACE(placed.credit);
    CoinRig rig;
    rig.launch(placed.at, placed.at, 4);
    rig.runSteps(4);
    EXPECT_EQ(rig.creditStep(0), placed.credit);
    EXPECT_EQ(rig.balance(), 4);
  }
}

TEST(CoinMoverTest, CoinsComingToRestInTheSameStepBothPay) {
  CoinRig rig(engine::Time::kDefaultFixedStep, 100);
  rig.launch({-300, 0, 0}, {0, 400, 0}, 4);
  rig.launch({-300, 0, 0}, {0, 400, 0}, 12);
  rig.runSteps(14);
  const std::size_t credit = rig.creditStep(100);
  ASSERT_NE(credit, 0u);
  EXPECT_EQ(rig.steps()[credit - 1].balance, 116);
  EXPECT_EQ(rig.balance(), 116);
}

TEST(CoinMoverTest, ACoinRemovedOrHiddenBeforeItRestsPaysNothing) {
  enum class Removal { DestroyCoin, DestroyPopup, HideCoin, HidePopup };
  struct Case {
    const char* name;
    Removal removal;
  };
  const Case cases[] = {{"coin destroyed", Removal::DestroyCoin},
                        {"popup destroyed", Removal::DestroyPopup},
                        {"coin hidden", Removal::HideCoin},
                        {"popup hidden", Removal::HidePopup}};
  const glm::vec3 target{200, 300, 0};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One step a frame: the frame after the landing is the one that would pay.
    CoinRig rig(enginetest::EngineHarness::kFrame, 50);
    engine::SceneObject& popup = rig.popup({10, 20, 0});
    game::CoinMover& coin = rig.launch({-100, 0, 0}, target, 8, &popup);
    rig.runUntilLanded(0, target);
    ASSERT_EQ(rig.creditStep(50), 0u);
    const std::size_t landed = rig.steps().size();
    switch (c.removal) {
      case Removal::DestroyCoin:
        rig.engine().destroy(coin.object());
        break;
      case Removal::DestroyPopup:
        rig.engine().destroy(popup);
        break;
      case Removal::HideCoin:
        coin.object().setActive(false);
        break;
      case Removal::HidePopup:
        popup.setActive(false);
        break;
    }
    rig.runSteps(landed + 10);
    EXPECT_EQ(rig.balance(), 50);
  }
}

TEST(CoinMoverTest, ACreditThatWouldPassTheLargestBalanceStopsThere) {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  struct Credit {
    std::int32_t before;
    std::int32_t value;
    std::int32_t after;
  };
  for (const Credit& credit : {Credit{kMax - 5, 100, kMax}, Credit{kMax, 1, kMax},
                               Credit{kMax - 647, 647, kMax}, Credit{kMax - 648, 647, kMax - 1}}) {
    SCOPED_TRACE(std::to_string(credit.before) + " + " + std::to_string(credit.value));
    CoinRig rig(engine::Time::kDefaultFixedStep, credit.before);
    rig.launch({40, 40, 0}, {40, 40, 0}, credit.value);
    rig.runSteps(4);
    EXPECT_EQ(rig.balance(), credit.after);
  }
}

}  // namespace
