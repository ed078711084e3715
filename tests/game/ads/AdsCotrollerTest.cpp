#include "game/ads/AdsCotroller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/AdSettings.h"
#include "engine/ads/AdRequest.h"
#include "engine/core/SceneObject.h"
#include "game/ads/AdBanner.h"
#include "game/ads/AdsTest.h"

namespace {

using engine::LogLevel;

// Two scenes that each bring an ad controller and a banner controller, on separate objects.
class AdsCotrollerTest : public adstest::AdsTest {
 protected:
  AdsCotrollerTest() {
    for (const char* scene : {"Square", "Theme"}) {
      engine().scenes().add(scene, engine::Scenes::kNoBuildIndex, [scene](engine::Engine& e) {
        e.createObject(std::string(scene) + "Ads").addComponent<game::AdsCotroller>();
        e.createObject(std::string(scene) + "Banner").addComponent<game::AdBanner>();
      });
    }
  }

  // Loads the scene; it is built at the end of this frame and starts in the next.
  void open(const char* scene) {
    engine().scenes().load(scene);
    harness.step();
  }

  std::vector<game::AdsCotroller*> controllers() {
    std::vector<game::AdsCotroller*> found;
    engine().findAll<game::AdsCotroller>(found);
    return found;
  }

  const std::vector<std::shared_ptr<platform::SimulatedInterstitial>>& interstitials() {
    return mobile().interstitials();
  }
};

TEST_F(AdsCotrollerTest, StartsTheNetworkKeepsAnInterstitialAndAsksForTheBanner1_5sLater) {
  open("Square");
  harness.step();
  const std::int64_t started = frame();
  game::AdsCotroller* running = game::AdsCotroller::running();
  ASSERT_NE(running, nullptr);
  EXPECT_TRUE(running->object().isPersistent());
  EXPECT_EQ(mobile().initializeCount(), 1);
  ASSERT_EQ(interstitials().size(), 1U);
  EXPECT_EQ(interstitials()[0]->adUnitId(), game::settings::kInterstitialAdUnit);
  EXPECT_EQ(interstitials()[0]->lastRequest(), engine::AdRequest{});
  EXPECT_EQ(running->currentInterstitial(), interstitials()[0]);

  harness.step(89);
  EXPECT_TRUE(mobile().banners().empty());
  harness.step();
  ASSERT_EQ(mobile().banners().size(), 1U);
  EXPECT_EQ(frame() - started, 90);
  const platform::SimulatedBanner& banner = *mobile().banners()[0];
  EXPECT_EQ(banner.adUnitId(), game::settings::kBannerAdUnit);
  EXPECT_EQ(banner.position(), engine::AdPosition::Bottom);
  EXPECT_TRUE(interstitials()[0]->isLoaded());
}

TEST_F(AdsCotrollerTest, AShownInterstitialIsReplacedByAFreshRequestWhenItCloses) {
  open("Square");
  harness.step(31);
  ASSERT_TRUE(interstitials()[0]->isLoaded());

  game::AdsCotroller::ShowAds();
  harness.step();  // shown and closed in this frame's ad step
  ASSERT_EQ(interstitials().size(), 2U);
  EXPECT_EQ(interstitials()[0]->showCount(), 1);
  EXPECT_TRUE(interstitials()[0]->isDestroyed());
  EXPECT_EQ(interstitials()[0]->loadCount(), 1) << "a destroyed interstitial is not reloaded";
  EXPECT_EQ(game::AdsCotroller::running()->currentInterstitial(), interstitials()[1]);

  harness.step(30);
  EXPECT_TRUE(interstitials()[1]->isLoaded());
  game::AdsCotroller::ShowAds();
  EXPECT_EQ(interstitials()[1]->showCount(), 1);
}

TEST_F(AdsCotrollerTest, EachOfTwoShowAdsInARowAsksTheCurrentInterstitial) {
  ads().options().showResolution = platform::ShowResolution::ByUi;
  open("Square");
  harness.step(31);

  game::AdsCotroller::ShowAds();  // loaded: shown
  game::AdsCotroller::ShowAds();  // the shown one is no longer loaded: a new request
  ASSERT_EQ(interstitials().size(), 2U);
  EXPECT_EQ(interstitials()[0]->showCount(), 1);
  EXPECT_EQ(interstitials()[1]->loadCount(), 1);

  // The first one closes later and acts on the current one, the second.
  ads().resolvePendingShow(engine::ShowResult::Finished);
  harness.step();
  ASSERT_EQ(interstitials().size(), 3U);
  EXPECT_TRUE(interstitials()[1]->isDestroyed());
  EXPECT_EQ(game::AdsCotroller::running()->currentInterstitial(), interstitials()[2]);

  // While nothing is loaded yet, each call requests one.
  game::AdsCotroller::ShowAds();
  game::AdsCotroller::ShowAds();
  EXPECT_EQ(interstitials().size(), 5U);
  EXPECT_EQ(interstitials()[2]->showCount(), 0);
}

TEST_F(AdsCotrollerTest, AFailedLoadIsLoggedAndTheNextShowAdsIsTheRetry) {
  ads().options().fill = false;
  open("Square");
  harness.step(600);
  EXPECT_TRUE(logged(LogLevel::Info, "HandleFailedToReceiveAd event received with message: " +
                                         std::string(platform::kNoFillMessage)));
  EXPECT_EQ(interstitials().size(), 1U);

  ads().options().fill = true;
  game::AdsCotroller::ShowAds();
  harness.step(31);
  ASSERT_EQ(interstitials().size(), 2U);
  EXPECT_TRUE(interstitials()[1]->isLoaded());
}

TEST_F(AdsCotrollerTest, LaterControllersRemoveThemselvesAndTheBannerIsAskedForOnce) {
  open("Square");
  harness.step();
  game::AdsCotroller* first = game::AdsCotroller::running();
  const std::int64_t started = frame();

  // A scene with its own controllers before the banner is due: the banner comes from its
  // banner controller, the first ad controller keeps serving.
  harness.step(30);
  open("Theme");
  EXPECT_EQ(controllers(), std::vector<game::AdsCotroller*>{first});
  while (frame() - started < 90)
    harness.step();
  ASSERT_EQ(mobile().banners().size(), 1U);
  EXPECT_EQ(engine().find<game::AdBanner>()->currentBanner(), mobile().banners()[0]);
  EXPECT_EQ(engine().find("ThemeBanner")->getComponent<game::AdBanner>()->currentBanner(),
            mobile().banners()[0]);

  // The same scene loaded again later.
  open("Theme");
  harness.step(200);
  EXPECT_EQ(controllers(), std::vector<game::AdsCotroller*>{first});
  EXPECT_EQ(game::AdsCotroller::running(), first);
  EXPECT_EQ(mobile().banners().size(), 1U);
  EXPECT_FALSE(mobile().banners()[0]->isDestroyed()) << "the banner stays across scene loads";
  EXPECT_EQ(mobile().initializeCount(), 1);
  EXPECT_EQ(interstitials().size(), 1U);
}

TEST_F(AdsCotrollerTest, ShowAdsBeforeTheControllerStartedWarnsAndDoesNothing) {
  game::AdsCotroller::ShowAds();  // no controller at all: nothing to do, nowhere to tell
  game::AdsCotroller::DestroyAds();
  open("Square");  // built: awake, not started
  game::AdsCotroller::ShowAds();
  game::AdsCotroller::DestroyAds();
  EXPECT_TRUE(interstitials().empty());
  EXPECT_EQ(engine().log().count(LogLevel::Warning), 1U);

  harness.step();
  ASSERT_EQ(interstitials().size(), 1U);
  game::AdsCotroller::DestroyAds();
  EXPECT_TRUE(interstitials()[0]->isDestroyed());
  game::AdsCotroller::ShowAds();  // the destroyed one is not loaded: a new request
  EXPECT_EQ(interstitials().size(), 2U);
  EXPECT_EQ(engine().log().count(LogLevel::Warning), 1U);
}

}  // namespace
