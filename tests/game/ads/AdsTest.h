#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>

#include "engine/EngineFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/ClassWideState.h"
#include "game/ads/AdsCotroller.h"
#include "game/flow/UIManager.h"
#include "platform/SimulatedAds.h"

namespace adstest {

// A headless engine with both ad networks simulated, and the class-wide state of a fresh run.
class AdsTest : public ::testing::Test {
 protected:
  AdsTest() { game::resetClassWideState(); }
  ~AdsTest() override { game::resetClassWideState(); }

  engine::Engine& engine() { return harness.engine(); }
  platform::SimulatedAds& ads() { return harness.ads(); }
  platform::SimulatedMobileAds& mobile() { return harness.ads().mobileAds(); }
  platform::SimulatedRewardedVideoAds& videos() { return harness.ads().rewardedVideoAds(); }
  std::int64_t frame() { return engine().time().frameCount(); }
  bool logged(engine::LogLevel level, std::string_view text) {
    return engine().log().contains(level, text);
  }

  // Builds as content does: the callbacks of what `build` creates run when it returns.
  template <class Build>
  void build(Build&& buildObjects) {
    engine::World::BuildScope scope(engine().world());
    buildObjects();
  }

  enginetest::EngineHarness harness;
};

}  // namespace adstest
