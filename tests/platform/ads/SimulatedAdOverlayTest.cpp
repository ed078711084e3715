/*
 * Drives the simulated adverts through their on-screen overlay and checks what the player sees and
 * what the game is told. The fixture builds the overlay into a headless engine; tests then ask the
 * ad services for an advert, step frames so that it loads and shows, and look up overlay objects
 * by path. Taps go in as finger input at an object's screen position, and the outcome comes back
 * through the callbacks of the advert itself. Time passes only by stepping, with 60 frames to a
 * second.
 */
#include "platform/ads/SimulatedAdOverlay.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/EngineFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/SimulatedAds.h"

namespace {

using engine::ShowResult;

// The overlay in a headless engine where every full-screen advert waits for the player.
class SimulatedAdOverlayTest : public ::testing::Test {
 protected:
  SimulatedAdOverlayTest() {
    harness.ads().options().showResolution = platform::ShowResolution::ByUi;
    platform::SimulatedAdOverlay::build(harness.engine(), harness.ads(), {});
    harness.step();
  }

  // A missing object and a hidden one both give false, so a mistyped path would satisfy an
  // EXPECT_FALSE; the tests also expect these paths to be shown at some point.
  bool shown(const char* path) {
    engine::SceneObject* found = harness.engine().find(path);
    return found != nullptr && found->activeInHierarchy();
  }
  // A finger's tap at the centre of a shown UI object.
  void tap(const char* path) {
    engine::SceneObject* target = harness.engine().find(path);
    // A failed ASSERT here leaves only tap(), not the test that called it.
    ASSERT_NE(target, nullptr) << path;
    const glm::vec2 pixel = engine::Canvas::canvasToScreen(
        harness.engine().screen(),
        target->getComponent<engine::RectTransform>()->worldRect().center());
    harness.finger().tap(pixel);
    harness.step(3);
  }
  std::string countdown() {
    return harness.engine()
        .find("AdOverlay/FullScreenAd/Countdown")
        ->getComponent<engine::Text>()
        ->text();
  }
  // Loads and shows one rewarded video. The 31 frames give the placement time to get ready before
  // its content is fetched. Results are appended to the fixture's list, so a second call adds to
  // those of the first.
  void showVideo() {
    auto& network = harness.ads().rewardedVideoAds();
    network.initialize("game", false);
    harness.step(31);
    network.placementContent("Rewarded_Android")->show([this](ShowResult result) {
      results.push_back(result);
    });
    harness.step();
  }

  enginetest::EngineHarness harness;
  std::vector<ShowResult> results;
};

TEST_F(SimulatedAdOverlayTest, AVideoCountsDownToItsRewardUnlessSkipped) {
  EXPECT_FALSE(shown("AdOverlay/FullScreenAd"));
  showVideo();
  ASSERT_TRUE(shown("AdOverlay/FullScreenAd"));
  EXPECT_TRUE(shown("AdOverlay/FullScreenAd/SkipBtn"));
  EXPECT_FALSE(shown("AdOverlay/FullScreenAd/CloseBtn"));
  EXPECT_EQ(countdown(), "Reward in 5");
  harness.step(60);
  EXPECT_EQ(countdown(), "Reward in 4");
  EXPECT_TRUE(results.empty());
  // With the 60 frames above this makes 300, the whole five seconds, and two frames to spare.
  harness.step(4 * 60 + 2);
  EXPECT_EQ(results, std::vector{ShowResult::Finished});
  EXPECT_FALSE(shown("AdOverlay/FullScreenAd"));

  showVideo();
  tap("AdOverlay/FullScreenAd/SkipBtn");
  EXPECT_EQ(results, (std::vector{ShowResult::Finished, ShowResult::Skipped}));
  EXPECT_FALSE(shown("AdOverlay/FullScreenAd"));
}

TEST_F(SimulatedAdOverlayTest, AnInterstitialClosesWithItsButtonAfterASecond) {
  auto ad = harness.ads().mobileAds().createInterstitial("unit");
  std::vector<std::string> events;
  ad->onAdClosed.add([&](auto&, const auto&) { events.push_back("closed"); });
  ad->loadAd({});
  harness.step(31);
  ad->show();
  harness.step();
  ASSERT_TRUE(shown("AdOverlay/FullScreenAd"));
  EXPECT_FALSE(shown("AdOverlay/FullScreenAd/SkipBtn"));
  EXPECT_FALSE(shown("AdOverlay/FullScreenAd/CloseBtn"));
  // The close button is held back for the first second, so it is looked for only after 60 more
  // frames.
  harness.step(60);
  ASSERT_TRUE(shown("AdOverlay/FullScreenAd/CloseBtn"));
  tap("AdOverlay/FullScreenAd/CloseBtn");
  EXPECT_EQ(events, std::vector<std::string>{"closed"});
  EXPECT_FALSE(shown("AdOverlay/FullScreenAd"));
}

TEST_F(SimulatedAdOverlayTest, TheBannerStripFollowsTheLoadedBanner) {
  auto banner =
      harness.ads().mobileAds().createBanner("unit", {320, 50}, engine::AdPosition::Bottom);
  EXPECT_FALSE(shown("AdOverlay/Banner"));
  banner->loadAd({});
  harness.step(32);
  EXPECT_TRUE(shown("AdOverlay/Banner"));
  // Destroying the banner must hide the strip by the next frame, without any call to the overlay.
  banner->destroy();
  harness.step();
  EXPECT_FALSE(shown("AdOverlay/Banner"));
}

}  // namespace
