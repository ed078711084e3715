/*
 * Drives the simulated ad networks frame by frame and checks what reaches the game, when and in
 * which order. A load, show, tap or initialisation is requested between frames or from a
 * component's update, and its result is delivered in the ad step of a frame. So a test makes a
 * request, steps the harness, then compares what its handlers recorded. The options choose the
 * outcome; a load takes them as they are at the request, which lets a test change them straight
 * afterwards. Several table-driven tests build a separate harness per row, so no pending request
 * or option carries over.
 */
#include "platform/SimulatedAds.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/EngineFixture.h"
#include "engine/ads/AdRequest.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "platform/HeadlessAppServices.h"

namespace {

using engine::ShowResult;
using platform::ShowResolution;

// Runs a hook in its update, so a test can act from inside a frame and see what came first.
class FrameProbe : public engine::Component {
 public:
  // Empty until a test sets it, and update() skips an empty hook, so a probe can live through some
  // frames before the test starts to listen.
  std::function<void()> onUpdate;

 protected:
  void update() override {
    if (onUpdate) onUpdate();
  }
};

// Every test gets its own fixture, and with it a new engine, clock and set of options. The
// accessors return references into the harness, so writing through options() changes the simulator
// itself.
class SimulatedAdsTest : public ::testing::Test {
 protected:
  platform::SimulatedAds& ads() { return harness.ads(); }
  platform::SimulatedAdsOptions& options() { return harness.ads().options(); }
  engine::MobileAds& mobile() { return harness.ads().mobileAds(); }
  engine::RewardedVideoAds& video() { return harness.ads().rewardedVideoAds(); }
  std::int64_t frame() { return harness.engine().time().frameCount(); }
  // Stamps the entry with the current frame, so "update" noted in frame 2 becomes "update@2" and a
  // single comparison checks both order and timing.
  void note(const std::string& what) { journal.push_back(what + "@" + std::to_string(frame())); }

  // A video placement that is ready: the network initialised and its videos fetched.
  std::shared_ptr<engine::PlacementContent> readyPlacement() {
    // Initialising is what starts the fetch, so it has to come before the wait. The 31 frames
    // outlast the load delay, which the readiness check confirms.
    video().initialize("game", false);
    harness.step(31);
    auto content = video().placementContent("Rewarded_Android");
    // ASSERT_TRUE would not compile here, because it returns without a value from a function that
    // must return one. A failure is recorded and the test runs on.
    EXPECT_TRUE(content->isReady());
    return content;
  }

  // Steps 31 frames, which also moves every other pending request forward, so call it before
  // starting anything whose timing the test measures.
  std::shared_ptr<engine::InterstitialAd> loadedInterstitial() {
    auto ad = mobile().createInterstitial("unit");
    ad->loadAd({});
    harness.step(31);
    EXPECT_TRUE(ad->isLoaded());
    return ad;
  }

  enginetest::EngineHarness harness;
  std::vector<std::string> journal;
};

TEST_F(SimulatedAdsTest, ResultsArriveOnlyInTheAdStepOfAFrame) {
  auto& probe = harness.engine().createObject("probe").addComponent<FrameProbe>();
  // Frame 1 passes while the hook is still empty, so the first journal entry belongs to frame 2.
  harness.step();
  probe.onUpdate = [&] { note("update"); };

  // Asked between frames: nothing is called back from inside the call.
  mobile().initialize([&](const engine::InitializationStatus& status) {
    note(status.ready ? "initialized" : "not ready");
    // Asked from inside a delivery: waits for the next frame, even with no delay.
    mobile().initialize([&](const engine::InitializationStatus&) { note("again"); });
  });
  EXPECT_TRUE(journal.empty());
  harness.step(2);

  // The request made after frame 1 is answered in frame 2, after that frame's component updates.
  // The nested request is made during frame 2's ad step and waits for frame 3, where the update
  // again comes first.
  EXPECT_EQ(journal,
            (std::vector<std::string>{"update@2", "initialized@2", "update@3", "again@3"}));
}

TEST_F(SimulatedAdsTest, LoadsReportAfterTheirDelayCountedFromTheFrameOfTheRequest) {
  // Half a second is 30 frames of 1/60 s, the numbers the frame counts below rest on.
  options().loadSeconds = 0.5;
  std::shared_ptr<engine::InterstitialAd> ad;
  std::int64_t loadedFrame = -1;
  auto& probe = harness.engine().createObject("probe").addComponent<FrameProbe>();
  // The load is requested inside a frame so that its delay starts at a known frame time. The early
  // return keeps later updates from requesting another ad.
  probe.onUpdate = [&] {
    if (ad) return;
    ad = mobile().createInterstitial("unit");
    ad->onAdLoaded.add(
        [&](engine::InterstitialAd&, const engine::AdEventArgs&) { loadedFrame = frame(); });
    ad->loadAd({});
  };
  harness.step();  // the request is made in frame 1, at 1/60 s
  // Frame 30 is at 30/60 s, still short of the due time of 1/60 + 30/60 = 31/60 s, so nothing may
  // have arrived.
  harness.step(29);
  EXPECT_FALSE(ad->isLoaded());
  EXPECT_EQ(loadedFrame, -1);
  harness.step();
  EXPECT_EQ(loadedFrame, 31);  // the first frame at 1/60 + 0.5 s
  EXPECT_TRUE(ad->isLoaded());
}

// The interstitial and the banner load alike: only the latest load reports, with the outcome
// decided when it was asked for, and each is counted with its request. They differ in one way:
// a new load spends an interstitial's ad, while a banner keeps its ad until the next arrives.
TEST_F(SimulatedAdsTest, OnlyTheLatestLoadReportsAndANewLoadSpendsOnlyAnInterstitial) {
  const engine::AdRequest second = engine::AdRequestBuilder().addTestDevice("second").build();
  // Runs the same script on both kinds of ad. The first argument is the game's handle and the
  // second the simulator's object for the same ad, which also exposes the load count and last
  // request. The handlers take their sender as auto& because its type differs between the two.
  const auto check = [&](auto ad, const auto& simulated, bool spentByANewLoad) {
    std::vector<std::string> events;
    ad->onAdLoaded.add([&](auto&, const engine::AdEventArgs&) { events.emplace_back("loaded"); });
    ad->onAdFailedToLoad.add([&](auto&, const engine::AdFailedToLoadEventArgs& failure) {
      events.push_back(failure.message);
    });
    ad->loadAd({});
    harness.step(10);
    options().fill = false;  // the second load, asked for before the first reports, gets none
    ad->loadAd(second);
    // Restored before any frame runs. The second load must still report no fill, which shows that
    // its outcome was fixed at the request.
    options().fill = true;
    // Sixty frames outlast both delays, so a report from the replaced first load would show up as
    // an extra "loaded" entry.
    harness.step(60);
    EXPECT_EQ(events, (std::vector<std::string>{std::string(platform::kNoFillMessage)}));
    EXPECT_FALSE(simulated.isLoaded());

    ad->loadAd({});
    harness.step(31);
    // An ASSERT inside a lambda leaves the lambda and not the test, so a failure for the
    // interstitial still lets the banner part run.
    ASSERT_TRUE(simulated.isLoaded());
    ad->loadAd(second);
    // Checked before any frame runs: the interstitial has lost its ad at the call itself, while
    // the banner still holds the old one.
    EXPECT_EQ(simulated.isLoaded(), !spentByANewLoad);
    harness.step(31);
    EXPECT_TRUE(simulated.isLoaded());
    // One no-fill report plus two loaded reports. The count of 4 below is higher because the
    // replaced first load is counted although it never reported.
    EXPECT_EQ(events.size(), 3U);
    EXPECT_EQ(simulated.loadCount(), 4);
    EXPECT_EQ(simulated.lastRequest(), second);
  };
  {
    SCOPED_TRACE("interstitial");
    auto ad = mobile().createInterstitial("unit");
    // back() is the ad created on the line before, as the simulator keeps its ads in order of
    // creation.
    check(ad, *ads().mobileAds().interstitials().back(), true);
  }
  {
    SCOPED_TRACE("banner");
    auto ad = mobile().createBanner("unit", {411, 62}, engine::AdPosition::Bottom);
    check(ad, *ads().mobileAds().banners().back(), false);
  }
}

// Fill and failure options, for every kind of load the first network offers.
TEST_F(SimulatedAdsTest, FillAndFailureOptionsDecideEveryLoad) {
  // One combination of options. An expectedFailure of nullopt means the load succeeds.
  struct Case {
    bool fill;
    std::string failure;
    bool offline;
    std::optional<std::string> expectedFailure;
  };
  const std::string noNetwork(platform::kNoNetworkMessage);
  // The rows also fix which cause wins: being offline beats a failure message, and a failure
  // message beats missing fill. The last row sets all three and must report the missing network.
  const std::vector<Case> cases{
      {true, "", false, std::nullopt},
      {false, "", false, std::string(platform::kNoFillMessage)},
      {true, "Network error.", false, "Network error."},
      {false, "Timeout.", false, "Timeout."},
      {true, "", true, noNetwork},
      {false, "Timeout.", true, noNetwork},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.failure + (c.fill ? " fill" : " no fill") + (c.offline ? " offline" : ""));
    enginetest::EngineHarness run;
    run.ads().options().fill = c.fill;
    run.ads().options().loadFailureMessage = c.failure;
    const auto goOffline = [&run](bool offline) {
      run.app().reachable =
          offline ? engine::Reachability::NotReachable : engine::Reachability::ViaCarrierData;
    };
    // Reachability has to be set before the loads below, since they take their outcome from the
    // state at the request.
    goOffline(c.offline);
    engine::MobileAds& network = run.ads().mobileAds();
    std::vector<std::string> outcomes;
    const auto failed = [&](const engine::AdFailedToLoadEventArgs& args) {
      outcomes.push_back("failed: " + args.message);
    };

    auto interstitial = network.createInterstitial("i");
    interstitial->onAdLoaded.add(
        [&](engine::InterstitialAd&, const engine::AdEventArgs&) { outcomes.push_back("loaded"); });
    interstitial->onAdFailedToLoad.add(
        [&](engine::InterstitialAd&, const engine::AdFailedToLoadEventArgs& args) {
          failed(args);
        });
    interstitial->loadAd({});
    auto banner = network.createBanner("b", {320, 50}, engine::AdPosition::Bottom);
    banner->onAdLoaded.add(
        [&](engine::BannerView&, const engine::AdEventArgs&) { outcomes.push_back("loaded"); });
    banner->onAdFailedToLoad.add(
        [&](engine::BannerView&, const engine::AdFailedToLoadEventArgs& args) { failed(args); });
    banner->loadAd({});
    // This kind reports through one callback instead of events on an ad: it gets either an ad or
    // an error, never both and never neither.
    network.loadRewardedInterstitial("r", {},
                                     [&](std::shared_ptr<engine::RewardedInterstitialAd> ad,
                                         const std::optional<std::string>& error) {
                                       EXPECT_EQ(ad == nullptr, error.has_value());
                                       outcomes.push_back(error ? "failed: " + *error : "loaded");
                                     });
    // The outcome is the one of the options at the request.
    run.ads().options().fill = !c.fill;
    run.ads().options().loadFailureMessage.clear();
    // Together with the two option changes above, this turns the conditions round while all three
    // loads are pending. A simulator that read them at delivery would report the wrong outcome.
    goOffline(!c.offline);
    run.step(40);

    const std::string expected = c.expectedFailure ? "failed: " + *c.expectedFailure : "loaded";
    // One entry for each kind of load. They share the list, so a missing or doubled report also
    // fails the comparison.
    EXPECT_EQ(outcomes, (std::vector<std::string>(3, expected)));
    EXPECT_EQ(interstitial->isLoaded(), !c.expectedFailure);
  }
}

TEST_F(SimulatedAdsTest, RewardedVideoEndsAsTheOptionsSay) {
  // One way to set up the network and end a video. Only the last row names offline, so it comes
  // last and defaults to false.
  struct Case {
    const char* name;
    bool supported;
    bool fill;
    bool initialize;
    ShowResult outcome;
    bool expectReady;
    ShowResult expectedResult;
    bool offline = false;
  };
  const std::vector<Case> cases{
      {"watched", true, true, true, ShowResult::Finished, true, ShowResult::Finished},
      {"skipped", true, true, true, ShowResult::Skipped, true, ShowResult::Skipped},
      {"failed", true, true, true, ShowResult::Failed, true, ShowResult::Failed},
      {"not initialised", true, true, false, ShowResult::Finished, false, ShowResult::Failed},
      {"no fill", true, false, true, ShowResult::Finished, false, ShowResult::Failed},
      {"unsupported", false, true, true, ShowResult::Finished, false, ShowResult::Failed},
      {"offline", true, true, true, ShowResult::Finished, false, ShowResult::Failed, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    enginetest::EngineHarness run;
    run.ads().options().rewardedVideoSupported = c.supported;
    // The network is cut before initialize(), so no video can be fetched first.
    if (c.offline) run.app().reachable = engine::Reachability::NotReachable;
    run.ads().options().fill = c.fill;
    run.ads().options().videoOutcome = c.outcome;
    engine::RewardedVideoAds& network = run.ads().rewardedVideoAds();
    if (c.initialize) network.initialize("1234567", false);
    run.step(31);
    // Being offline or without fill does not stop initialisation. Those rows expect an initialised
    // network whose placement is not ready.
    EXPECT_EQ(network.isInitialized(), c.initialize && c.supported);

    auto content = network.placementContent("Rewarded_Android");
    EXPECT_EQ(content->isReady(), c.expectReady);
    std::vector<ShowResult> results;
    // Showing a placement that is not ready is allowed and still gives exactly one result, Failed.
    // Like any other result it arrives in a later step, never inside show().
    content->show([&](ShowResult result) { results.push_back(result); });
    EXPECT_TRUE(results.empty());
    run.step(10);
    EXPECT_EQ(results, std::vector<ShowResult>{c.expectedResult});
  }
}

TEST_F(SimulatedAdsTest, VideosNeedTheNetworkAndAreFetchedOnceItIsBack) {
  harness.app().reachable = engine::Reachability::NotReachable;
  video().initialize("game", false);
  harness.step(31);
  auto content = video().placementContent("Rewarded_Android");
  EXPECT_FALSE(content->isReady()) << "nothing was fetched offline";

  harness.app().reachable = engine::Reachability::ViaLocalAreaNetwork;
  // Regaining the network does not start a fetch by itself, so the placement stays empty until it
  // is asked for again.
  EXPECT_FALSE(content->isReady());
  content = video().placementContent("Rewarded_Android");  // asking online fetches again
  harness.step(31);
  EXPECT_TRUE(content->isReady());

  // A fetched video cannot be watched once the network is gone.
  harness.app().reachable = engine::Reachability::NotReachable;
  // Readiness depends on the network at the moment of asking as well as on the fetched video, so
  // it drops without a frame passing.
  EXPECT_FALSE(content->isReady());
  std::vector<ShowResult> results;
  content->show([&](ShowResult result) { results.push_back(result); });
  harness.step();
  EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Failed});
  // A show that fails this way must not hold the screen, or later ads would be refused as well.
  EXPECT_EQ(ads().pendingShow(), nullptr);
}

TEST_F(SimulatedAdsTest, ShowResolutionDecidesWhenAFullScreenAdLeaves) {
  struct Case {
    ShowResolution resolution;
    int framesUntilClosed;  // -1: stays until the UI resolves it
  };
  // With showSeconds at 2, the delayed case takes 2 * 60 = 120 frames. The immediate case takes 0,
  // because the ad step of the frame that called show() already closes the ad.
  const std::vector<Case> cases{{ShowResolution::Immediately, 0},
                                {ShowResolution::AfterDelay, 120},
                                {ShowResolution::ByUi, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.resolution));
    enginetest::EngineHarness run;
    run.ads().options().showResolution = c.resolution;
    run.ads().options().showSeconds = 2;
    auto ad = run.ads().mobileAds().createInterstitial("unit");
    std::vector<std::string> events;
    std::int64_t shownFrame = -1;
    std::int64_t closedFrame = -1;
    ad->onAdOpening.add([&](engine::InterstitialAd&, const engine::AdEventArgs&) {
      events.emplace_back("opening");
    });
    ad->onAdClosed.add([&](engine::InterstitialAd&, const engine::AdEventArgs&) {
      events.emplace_back("closed");
      closedFrame = run.engine().time().frameCount();
    });
    ad->loadAd({});
    run.step(31);

    auto& probe = run.engine().createObject("probe").addComponent<FrameProbe>();
    // Showing from an update makes shownFrame the frame whose ad step handles the show. The guard
    // limits it to one show in the 200 frames.
    probe.onUpdate = [&] {
      if (shownFrame >= 0) return;
      ad->show();
      shownFrame = run.engine().time().frameCount();
    };
    run.step(200);
    // The 200 frames are well past the 120 of the delayed case, so only an ad waiting for the UI
    // can still be pending.
    ASSERT_EQ(run.ads().pendingShow() != nullptr, c.framesUntilClosed < 0);
    EXPECT_FALSE(ad->isLoaded());
    if (c.framesUntilClosed >= 0) {
      EXPECT_EQ(closedFrame - shownFrame, c.framesUntilClosed);
    } else {
      EXPECT_EQ(run.ads().pendingShow()->kind, platform::FullScreenKind::Interstitial);
      EXPECT_EQ(run.ads().pendingShow()->unit, "unit");
      EXPECT_EQ(closedFrame, -1);
      // Answering accepts the outcome but does not close the ad on the spot. The closed event and
      // the freed screen come with the next step, and after that there is nothing left to answer.
      EXPECT_TRUE(run.ads().resolvePendingShow(ShowResult::Skipped));
      EXPECT_EQ(closedFrame, -1);
      run.step();
      EXPECT_EQ(run.ads().pendingShow(), nullptr);
      EXPECT_FALSE(run.ads().resolvePendingShow(ShowResult::Skipped));
    }
    // Opening is reported once, at the start, in all three cases. In the last one it arrives long
    // before the UI's answer.
    EXPECT_EQ(events, (std::vector<std::string>{"opening", "closed"}));
  }
}

TEST_F(SimulatedAdsTest, TheUiDecidesHowAPendingVideoEnds) {
  options().showResolution = ShowResolution::ByUi;
  auto content = readyPlacement();
  std::vector<ShowResult> results;
  int starts = 0;
  content->show([&](ShowResult result) { results.push_back(result); }, [&] { ++starts; });
  // Ten seconds of frames: the start has been reported, yet no amount of waiting may produce a
  // result by itself.
  harness.step(600);
  ASSERT_NE(ads().pendingShow(), nullptr);
  EXPECT_EQ(ads().pendingShow()->kind, platform::FullScreenKind::RewardedVideo);
  EXPECT_EQ(ads().pendingShow()->unit, "Rewarded_Android");
  EXPECT_EQ(starts, 1);
  EXPECT_TRUE(results.empty());

  ads().resolvePendingShow(ShowResult::Skipped);
  ads().resolvePendingShow(ShowResult::Finished);  // a second answer for the same show is late
  harness.step(2);
  // The first answer wins, so the late Finished neither replaces Skipped nor adds a second result.
  EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Skipped});
}

TEST_F(SimulatedAdsTest, OneFullScreenAdAtATime) {
  auto content = readyPlacement();
  auto first = loadedInterstitial();
  auto second = loadedInterstitial();
  std::vector<std::string> failures;
  std::shared_ptr<engine::RewardedInterstitialAd> rewarded;
  // Everything is loaded before the first show, so the refusals below come from the occupied
  // screen and not from missing ads.
  mobile().loadRewardedInterstitial(
      "r", {},
      [&](std::shared_ptr<engine::RewardedInterstitialAd> ad, const std::optional<std::string>&) {
        rewarded = std::move(ad);
      });
  harness.step(31);
  ASSERT_NE(rewarded, nullptr);
  rewarded->onAdFailedToPresentFullScreenContent.add(
      [&](engine::RewardedInterstitialAd&, const engine::AdErrorEventArgs& args) {
        failures.push_back(args.message);
      });

  // With the UI in charge the first ad holds the screen until it is answered, and nothing here
  // answers it.
  options().showResolution = ShowResolution::ByUi;
  first->show();
  second->show();
  std::vector<ShowResult> results;
  // The video and the rewarded ad report the busy screen in their own ways: a Failed result for
  // one, a failure event with a message for the other.
  content->show([&](ShowResult result) { results.push_back(result); });
  rewarded->show({});
  harness.step();

  EXPECT_TRUE(second->isLoaded()) << "a show over another ad does not happen";
  EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Failed});
  EXPECT_EQ(failures, std::vector<std::string>{std::string(platform::kScreenBusyMessage)});
  EXPECT_EQ(ads().pendingShow()->kind, platform::FullScreenKind::Interstitial);
}

TEST_F(SimulatedAdsTest, DestroyedAdsReportNothingAndCannotLoadAgain) {
  options().showResolution = ShowResolution::ByUi;
  auto shown = loadedInterstitial();
  auto loading = mobile().createInterstitial("unit");
  int events = 0;
  // The shown ad had loaded before these handlers were added, so its earlier report is not counted
  // and the total can be compared with zero.
  for (const auto& ad : {shown, loading}) {
    ad->onAdLoaded.add([&](engine::InterstitialAd&, const engine::AdEventArgs&) { ++events; });
    ad->onAdClosed.add([&](engine::InterstitialAd&, const engine::AdEventArgs&) { ++events; });
  }
  shown->show();
  loading->loadAd({});
  harness.step();
  // One ad is destroyed while on screen and the other while its load is pending. Neither the later
  // answer nor the passing of the delay may call a handler.
  shown->destroy();
  loading->destroy();
  loading->loadAd({});
  ads().resolvePendingShow(ShowResult::Finished);
  harness.step(60);

  EXPECT_EQ(events, 0);
  EXPECT_FALSE(loading->isLoaded());
  const auto& made = ads().mobileAds().interstitials();
  ASSERT_EQ(made.size(), 2U);
  // The load after destroy() is ignored completely, so the count stays at the one made before it.
  // The simulator keeps destroyed ads in its list, which is why they can still be inspected here.
  EXPECT_EQ(made[1]->loadCount(), 1);
  EXPECT_TRUE(made[1]->isDestroyed());
  EXPECT_EQ(ads().pendingShow(), nullptr) << "the screen is free again";
}

TEST_F(SimulatedAdsTest, AdaptiveBannerSizeFollowsTheScreen) {
  struct Case {
    int screenWidth;
    int askedWidth;
    engine::AdSize expected;
  };
  // The unclamped rows fit 15 percent of the width, rounded: 411 gives 61.65 and so 62, 360 gives
  // 54. In the last row the width asked for counts, not the wider screen.
  const std::vector<Case> cases{
      {411, engine::AdSize::kFullWidth, {411, 62}},
      {320, engine::AdSize::kFullWidth, {320, 50}},  // never lower than 50
      {800, engine::AdSize::kFullWidth, {800, 90}},  // never higher than 90
      {411, 360, {360, 54}},
  };
  for (const Case& c : cases) {
    options().screenWidthUnits = c.screenWidth;
    EXPECT_EQ(mobile().anchoredAdaptiveBannerSize(c.askedWidth), c.expected) << c.screenWidth;
  }
  options().pixelsPerUnit = 2.625F;
  auto banner = mobile().createBanner("b", {411, 62}, engine::AdPosition::Bottom);
  // Units times pixelsPerUnit, without rounding: 62 * 2.625 = 162.75 and 411 * 2.625 = 1078.875.
  EXPECT_FLOAT_EQ(banner->heightInPixels(), 162.75F);
  EXPECT_FLOAT_EQ(banner->widthInPixels(), 1078.875F);
}

TEST_F(SimulatedAdsTest, ATappedBannerOpensLeavesAndCloses) {
  auto banner = mobile().createBanner("b", {411, 62}, engine::AdPosition::Bottom);
  std::vector<std::string> events;
  const auto record = [&](const char* name) {
    // The name is captured by value because the handler outlives this call to record(), while
    // events lives as long as the test.
    return [&events, name](engine::BannerView&, const engine::AdEventArgs&) {
      events.emplace_back(name);
    };
  };
  banner->onAdOpening.add(record("opening"));
  banner->onAdLeavingApplication.add(record("leaving"));
  banner->onAdClosed.add(record("closed"));
  auto& simulated = *ads().mobileAds().banners().at(0);
  simulated.tap();  // not loaded yet: nothing to tap
  banner->loadAd({});
  harness.step(31);
  simulated.tap();
  // Covers both taps: the early one left nothing behind during the 31 frames, and the second one
  // waits for the next ad step.
  EXPECT_TRUE(events.empty());
  harness.step();
  EXPECT_EQ(events, (std::vector<std::string>{"opening", "leaving", "closed"}));
}

TEST_F(SimulatedAdsTest, RewardedInterstitialPresentsOnceAndRewardsAWatchedAd) {
  struct Case {
    ShowResult outcome;
    std::vector<std::string> expected;
  };
  // The last "failed" in each row comes from the second show(), since an ad can be used once
  // whatever its outcome. "second reward" appears in no row, so that handler must never run.
  const std::vector<Case> cases{
      {ShowResult::Finished, {"presented", "paid", "reward", "dismissed", "failed"}},
      {ShowResult::Skipped, {"presented", "paid", "dismissed", "failed"}},
      {ShowResult::Failed, {"failed", "failed"}},  // never presented, then already used
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.outcome));
    enginetest::EngineHarness run;
    run.ads().options().videoOutcome = c.outcome;
    std::shared_ptr<engine::RewardedInterstitialAd> ad;
    run.ads().mobileAds().loadRewardedInterstitial(
        "r", {},
        [&](std::shared_ptr<engine::RewardedInterstitialAd> loaded,
            const std::optional<std::string>&) { ad = std::move(loaded); });
    run.step(31);
    ASSERT_NE(ad, nullptr);
    std::vector<std::string> events;
    ad->onAdDidPresentFullScreenContent.add(
        [&](engine::RewardedInterstitialAd&, const engine::AdEventArgs&) {
          events.emplace_back("presented");
        });
    ad->onPaidEvent.add([&](engine::RewardedInterstitialAd&, const engine::AdValueEventArgs& args) {
      EXPECT_GT(args.value.valueMicros, 0);
      events.emplace_back("paid");
    });
    ad->onAdDidDismissFullScreenContent.add(
        [&](engine::RewardedInterstitialAd&, const engine::AdEventArgs&) {
          events.emplace_back("dismissed");
        });
    ad->onAdFailedToPresentFullScreenContent.add(
        [&](engine::RewardedInterstitialAd&, const engine::AdErrorEventArgs&) {
          events.emplace_back("failed");
        });
    ad->show([&](const engine::Reward& reward) {
      EXPECT_GT(reward.amount, 0);
      events.emplace_back("reward");
    });
    // Lets the first show finish before the second is tried, so the second is refused because the
    // ad is used and not because the screen is busy.
    run.step(2);
    ad->show([&](const engine::Reward&) { events.emplace_back("second reward"); });
    run.step(2);
    EXPECT_EQ(events, c.expected);
  }
}

}  // namespace
