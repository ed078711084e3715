/*
 * Drives the banner controller against the simulated mobile ad network and checks what it requests
 * and what it logs. Each test calls ShowBanner, which creates a simulated banner at once, then
 * steps frames until the load is answered and reads the outcome from the network's banner list or
 * the engine's log.
 */
#include "game/ads/AdBanner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/AdSettings.h"
#include "engine/ads/AdRequest.h"
#include "engine/core/SceneObject.h"
#include "game/ads/AdsTest.h"

namespace {

class AdBannerTest : public adstest::AdsTest {
 protected:
  AdBannerTest() {
    // These two values fix the logged width: 411 * 2.625 = 1078.875 pixels. The logged height of
    // 162.75 is 62 units at the same density.
    ads().options().screenWidthUnits = 411;
    ads().options().pixelsPerUnit = 2.625F;
    build([&] { banner = &engine().createObject("Banner").addComponent<game::AdBanner>(); });
  }

  // Keeps the order of the log, so comparing the whole list also checks the order of events and
  // that no other info line was written.
  std::vector<std::string> infoLines() {
    std::vector<std::string> lines;
    for (const engine::LogEntry& entry : engine().log().entries()) {
      if (entry.level == engine::LogLevel::Info) lines.push_back(entry.text);
    }
    return lines;
  }

  game::AdBanner* banner = nullptr;
};

TEST_F(AdBannerTest, PutsAnAdaptiveBannerAtTheBottomWithTestDevices) {
  banner->ShowBanner("unit-1");
  ASSERT_EQ(mobile().banners().size(), 1U);
  const platform::SimulatedBanner& shown = *mobile().banners()[0];
  EXPECT_EQ(banner->currentBanner(), mobile().banners()[0]);
  EXPECT_EQ(shown.adUnitId(), "unit-1");
  EXPECT_EQ(shown.size(), mobile().anchoredAdaptiveBannerSize(engine::AdSize::kFullWidth));
  EXPECT_EQ(shown.position(), engine::AdPosition::Bottom);
  const engine::AdRequest expected{
      {std::string(engine::kSimulatorTestDevice), std::string(game::settings::kBannerTestDevice)}};
  EXPECT_EQ(shown.lastRequest(), expected);
}

TEST_F(AdBannerTest, LogsEveryEventOfItsBanner) {
  struct Case {
    bool fill;
    bool tapped;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases{
      {true, false, {"HandleAdLoaded event received", "Ad Height: 162.75, width: 1078.875"}},
      {true,
       true,
       {"HandleAdLoaded event received", "Ad Height: 162.75, width: 1078.875",
        "HandleAdOpened event received", "HandleAdLeftApplication event received",
        "HandleAdClosed event received"}},
      {false,
       false,
       {"HandleFailedToReceiveAd event received with message: " +
        std::string(platform::kNoFillMessage)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected.back());
    // The cases share one engine and one controller, so lines from the case before must go first.
    engine().log().clear();
    ads().options().fill = c.fill;
    banner->ShowBanner("unit");
    harness.step(31);
    // The network's list keeps replaced banners too; the one from this case is the last.
    if (c.tapped) mobile().banners().back()->tap();
    harness.step();
    EXPECT_EQ(infoLines(), c.expected);
  }
}

TEST_F(AdBannerTest, ANewBannerReplacesTheOldOne) {
  banner->ShowBanner("unit-1");
  banner->ShowBanner("unit-2");
  harness.step(31);
  ASSERT_EQ(mobile().banners().size(), 2U);
  EXPECT_TRUE(mobile().banners()[0]->isDestroyed());
  EXPECT_FALSE(mobile().banners()[1]->isDestroyed());
  EXPECT_EQ(banner->currentBanner()->adUnitId(), "unit-2");
  // A loaded banner writes two lines, its event and its size, so a reporting old banner would make
  // it four.
  EXPECT_EQ(infoLines().size(), 2U) << "only the live banner reports";
}

TEST_F(AdBannerTest, ABannerThatOutlivesItsControllerReportsToNobody) {
  banner->ShowBanner("unit");
  engine().destroy(banner->object());
  harness.step(31);
  // Proves that the load was answered after the controller was gone; without it, an empty log
  // could just mean that nothing had happened yet.
  ASSERT_TRUE(mobile().banners()[0]->isLoaded());
  EXPECT_TRUE(infoLines().empty());
}

}  // namespace
