#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/ads/MobileAds.h"
#include "engine/ads/RewardedVideoAds.h"
#include "engine/app/AppServices.h"
#include "engine/core/Time.h"

// Both ad networks played locally: no ad is fetched and nothing is drawn. Loads succeed or fail
// after a simulated delay, full-screen ads occupy one simulated screen until they are resolved
// (at once, after a delay, or by whatever UI draws them), and every result is delivered in the
// frame's ad step. Header-only, like the other headless services, so that every test harness
// can own one.
namespace platform {

// What a load that gets no ad reports.
inline constexpr std::string_view kNoFillMessage = "No fill.";
// What a load made while the device has no network reports.
inline constexpr std::string_view kNoNetworkMessage = "Network error: the device is offline.";
// What a full-screen ad that cannot be presented reports.
inline constexpr std::string_view kNotReadyMessage = "The ad is not ready to be shown.";
inline constexpr std::string_view kScreenBusyMessage = "Another full-screen ad is showing.";
inline constexpr std::string_view kShowFailedMessage = "The ad failed to show.";

// How a full-screen ad leaves the simulated screen.
enum class ShowResolution {
  Immediately,  // in the ad step of the frame in which it was shown
  AfterDelay,   // showSeconds later, as if the player watched it
  ByUi,         // when SimulatedAds::resolvePendingShow is called (an overlay with a close button)
};

// Options apply to the requests and shows made after they change.
struct SimulatedAdsOptions {
  // Asked at every load and show: false means the device is offline, so every load fails with
  // kNoNetworkMessage and no video plays. Unset: always online.
  std::function<bool()> online;
  bool fill = true;                // false: every load fails with kNoFillMessage
  std::string loadFailureMessage;  // not empty: every load fails with this text, fill or not
  double loadSeconds = 0.5;        // from a load request to its loaded or failed event
  ShowResolution showResolution = ShowResolution::Immediately;
  double showSeconds = 5;  // AfterDelay: how long a full-screen ad stays up
  // How automatically resolved shows end. For an interstitial every outcome is a close; a
  // rewarded interstitial grants its reward on Finished and fails to present on Failed.
  engine::ShowResult videoOutcome = engine::ShowResult::Finished;
  bool rewardedVideoSupported = true;
  // Tests read every ad and request the game made. A long run keeps only the ads the game (or a
  // pending result) still holds, and the latest request, so its memory stays flat.
  bool keepHistory = true;
  // The screen in the current orientation, for banner sizes.
  int screenWidthUnits = 411;
  float pixelsPerUnit = 2.625F;
};

enum class FullScreenKind { Interstitial, RewardedVideo, RewardedInterstitial };

// The full-screen ad on the simulated screen; `unit` is its ad unit or placement.
struct PendingShow {
  FullScreenKind kind;
  std::string unit;
};

namespace simulated {

// Results waiting for their ad step. A result's delay counts from the ad step of the frame in
// which it was queued (the next frame's, when queued between frames); a result queued while
// results are delivered waits at least until the next frame, so handlers cannot loop a frame.
class DeliveryQueue {
 public:
  void post(double delaySeconds, std::function<void()> action) {
    Entry entry{std::move(action), delaySeconds, 0, false, nextSequence_++};
    if (delivering_) {
      entry.due = now_ + delaySeconds;
      entry.stamped = true;
    }
    entries_.push_back(std::move(entry));
  }

  void deliverDue(double nowSeconds) {
    if (entries_.empty()) return;
    now_ = nowSeconds;
    for (Entry& entry : entries_) {
      if (!entry.stamped) {
        entry.due = nowSeconds + entry.delay;
        entry.stamped = true;
      }
    }
    auto due = [&](const Entry& entry) { return entry.due <= nowSeconds + engine::kTimeTolerance; };
    batch_.clear();
    for (Entry& entry : entries_) {
      if (due(entry)) batch_.push_back(std::move(entry));
    }
    if (batch_.empty()) return;
    std::erase_if(entries_, due);
    std::stable_sort(batch_.begin(), batch_.end(), [](const Entry& a, const Entry& b) {
      return a.due != b.due ? a.due < b.due : a.sequence < b.sequence;
    });
    delivering_ = true;
    for (Entry& entry : batch_)
      entry.action();
    delivering_ = false;
    batch_.clear();
  }

  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    std::function<void()> action;
    double delay;
    double due;
    bool stamped;
    std::uint64_t sequence;
  };

  std::vector<Entry> entries_;
  std::vector<Entry> batch_;
  std::uint64_t nextSequence_ = 0;
  double now_ = 0;
  bool delivering_ = false;
};

// The one screen that full-screen ads of both networks share.
class FullScreen {
 public:
  using Resolve = std::function<void(engine::ShowResult)>;

  bool busy() const { return current_.has_value(); }
  const PendingShow* current() const { return current_ ? &*current_ : nullptr; }

  // Puts an ad up; it leaves as the options say, with `resolve` run in `queue`'s ad step.
  void open(PendingShow show, DeliveryQueue& queue, Resolve resolve,
            const SimulatedAdsOptions& options) {
    current_ = std::move(show);
    queue_ = &queue;
    resolve_ = std::move(resolve);
    const std::uint64_t id = ++showId_;
    switch (options.showResolution) {
      case ShowResolution::Immediately:
        post(id, options.videoOutcome, 0);
        break;
      case ShowResolution::AfterDelay:
        post(id, options.videoOutcome, options.showSeconds);
        break;
      case ShowResolution::ByUi:
        break;
    }
  }

  // The UI's answer for the ad on screen, delivered in the next ad step.
  bool resolve(engine::ShowResult outcome) {
    if (!current_) return false;
    post(showId_, outcome, 0);
    return true;
  }

 private:
  void post(std::uint64_t id, engine::ShowResult outcome, double delaySeconds) {
    queue_->post(delaySeconds, [this, id, outcome] { finish(id, outcome); });
  }

  void finish(std::uint64_t id, engine::ShowResult outcome) {
    // A show resolved twice (the UI and a timer) ends once.
    if (!current_ || id != showId_) return;
    Resolve resolve = std::move(resolve_);
    current_.reset();
    resolve(outcome);
  }

  std::optional<PendingShow> current_;
  DeliveryQueue* queue_ = nullptr;
  Resolve resolve_;
  std::uint64_t showId_ = 0;
};

struct Context {
  SimulatedAdsOptions& options;
  DeliveryQueue& queue;
  FullScreen& screen;

  bool online() const { return !options.online || options.online(); }

  // Decided when the request is made.
  std::optional<std::string> loadFailure() const {
    if (!online()) return std::string(kNoNetworkMessage);
    if (!options.loadFailureMessage.empty()) return options.loadFailureMessage;
    if (!options.fill) return std::string(kNoFillMessage);
    return std::nullopt;
  }
};

}  // namespace simulated

class SimulatedInterstitial final : public engine::InterstitialAd,
                                    public std::enable_shared_from_this<SimulatedInterstitial> {
 public:
  SimulatedInterstitial(std::string_view adUnitId, simulated::Context context)
      : engine::InterstitialAd(adUnitId), context_(context) {}

  void loadAd(const engine::AdRequest& request) override {
    if (destroyed_) return;
    ++loadCount_;
    lastRequest_ = request;
    loaded_ = false;
    // Only the latest load reports.
    const std::uint64_t load = ++loadId_;
    context_.queue.post(context_.options.loadSeconds,
                        [self = shared_from_this(), load, failure = context_.loadFailure()] {
                          self->finishLoad(load, failure);
                        });
  }

  bool isLoaded() const override { return loaded_ && !destroyed_; }

  void show() override {
    if (!isLoaded() || context_.screen.busy()) return;
    loaded_ = false;
    showing_ = true;
    ++showCount_;
    auto self = shared_from_this();
    context_.queue.post(0, [self] {
      if (!self->destroyed_) self->onAdOpening.raise(*self, {});
    });
    context_.screen.open(
        {FullScreenKind::Interstitial, adUnitId()}, context_.queue,
        [self](engine::ShowResult) { self->close(); }, context_.options);
  }

  void destroy() override {
    destroyed_ = true;
    loaded_ = false;
  }

  bool isDestroyed() const { return destroyed_; }
  bool isShowing() const { return showing_; }
  int loadCount() const { return loadCount_; }
  int showCount() const { return showCount_; }
  const std::optional<engine::AdRequest>& lastRequest() const { return lastRequest_; }

 private:
  void finishLoad(std::uint64_t load, const std::optional<std::string>& failure) {
    if (destroyed_ || load != loadId_) return;
    if (failure) {
      onAdFailedToLoad.raise(*this, {*failure});
      return;
    }
    loaded_ = true;
    onAdLoaded.raise(*this, {});
  }

  void close() {
    showing_ = false;
    if (!destroyed_) onAdClosed.raise(*this, {});
  }

  simulated::Context context_;
  std::optional<engine::AdRequest> lastRequest_;
  std::uint64_t loadId_ = 0;
  int loadCount_ = 0;
  int showCount_ = 0;
  bool loaded_ = false;
  bool showing_ = false;
  bool destroyed_ = false;
};

class SimulatedBanner final : public engine::BannerView,
                              public std::enable_shared_from_this<SimulatedBanner> {
 public:
  SimulatedBanner(std::string_view adUnitId, engine::AdSize size, engine::AdPosition position,
                  simulated::Context context)
      : engine::BannerView(adUnitId, size, position), context_(context) {}

  void loadAd(const engine::AdRequest& request) override {
    if (destroyed_) return;
    ++loadCount_;
    lastRequest_ = request;
    const std::uint64_t load = ++loadId_;
    context_.queue.post(context_.options.loadSeconds,
                        [self = shared_from_this(), load, failure = context_.loadFailure()] {
                          self->finishLoad(load, failure);
                        });
  }

  float heightInPixels() const override {
    return static_cast<float>(size().height) * context_.options.pixelsPerUnit;
  }
  float widthInPixels() const override {
    return static_cast<float>(size().width) * context_.options.pixelsPerUnit;
  }

  void destroy() override {
    destroyed_ = true;
    loaded_ = false;
  }

  // The player taps the loaded banner, leaves for its content and comes back.
  void tap() {
    if (!loaded_ || destroyed_) return;
    auto self = shared_from_this();
    const auto raise =
        [self](
            engine::AdEvent<engine::BannerView, engine::AdEventArgs> engine::BannerView::*event) {
          return [self, event] {
            if (!self->destroyed_) (self.get()->*event).raise(*self, {});
          };
        };
    context_.queue.post(0, raise(&engine::BannerView::onAdOpening));
    context_.queue.post(0, raise(&engine::BannerView::onAdLeavingApplication));
    context_.queue.post(0, raise(&engine::BannerView::onAdClosed));
  }

  bool isLoaded() const { return loaded_; }
  bool isDestroyed() const { return destroyed_; }
  int loadCount() const { return loadCount_; }
  const std::optional<engine::AdRequest>& lastRequest() const { return lastRequest_; }

 private:
  void finishLoad(std::uint64_t load, const std::optional<std::string>& failure) {
    if (destroyed_ || load != loadId_) return;
    if (failure) {
      onAdFailedToLoad.raise(*this, {*failure});
      return;
    }
    loaded_ = true;
    onAdLoaded.raise(*this, {});
  }

  simulated::Context context_;
  std::optional<engine::AdRequest> lastRequest_;
  std::uint64_t loadId_ = 0;
  int loadCount_ = 0;
  bool loaded_ = false;
  bool destroyed_ = false;
};

class SimulatedRewardedInterstitial final
    : public engine::RewardedInterstitialAd,
      public std::enable_shared_from_this<SimulatedRewardedInterstitial> {
 public:
  static constexpr std::int64_t kImpressionMicros = 1500;

  SimulatedRewardedInterstitial(std::string_view adUnitId, simulated::Context context)
      : engine::RewardedInterstitialAd(adUnitId), context_(context) {}

  void show(RewardEarned rewardEarned) override {
    auto self = shared_from_this();
    if (destroyed_ || shown_ || context_.screen.busy()) {
      const std::string_view why = destroyed_ || shown_ ? kNotReadyMessage : kScreenBusyMessage;
      context_.queue.post(0, [self, message = std::string(why)] { self->failToPresent(message); });
      return;
    }
    shown_ = true;
    const SimulatedAdsOptions& options = context_.options;
    if (options.showResolution != ShowResolution::ByUi &&
        options.videoOutcome == engine::ShowResult::Failed) {
      context_.queue.post(0, [self] { self->failToPresent(std::string(kShowFailedMessage)); });
      return;
    }
    context_.queue.post(0, [self] {
      if (self->destroyed_) return;
      self->onAdDidPresentFullScreenContent.raise(*self, {});
      self->onPaidEvent.raise(*self, {{kImpressionMicros, "USD"}});
    });
    context_.screen.open(
        {FullScreenKind::RewardedInterstitial, adUnitId()}, context_.queue,
        [self, rewardEarned = std::move(rewardEarned)](engine::ShowResult outcome) {
          if (outcome == engine::ShowResult::Failed) {
            self->failToPresent(std::string(kShowFailedMessage));
            return;
          }
          if (outcome == engine::ShowResult::Finished && rewardEarned && !self->destroyed_) {
            rewardEarned({"Reward", 1});
          }
          if (!self->destroyed_) self->onAdDidDismissFullScreenContent.raise(*self, {});
        },
        context_.options);
  }

  void destroy() override { destroyed_ = true; }

  bool isDestroyed() const { return destroyed_; }
  bool wasShown() const { return shown_; }

 private:
  void failToPresent(const std::string& message) {
    if (!destroyed_) onAdFailedToPresentFullScreenContent.raise(*this, {message});
  }

  simulated::Context context_;
  bool shown_ = false;
  bool destroyed_ = false;
};

// One load request of a rewarded interstitial, as the game made it.
struct RewardedInterstitialRequest {
  std::string adUnitId;
  engine::AdRequest request;
};

class SimulatedMobileAds final : public engine::MobileAds {
 public:
  explicit SimulatedMobileAds(simulated::Context context) : context_(context) {}

  void initialize(InitializationCompleted completed) override {
    ++initializeCount_;
    context_.queue.post(0, [completed = std::move(completed)] {
      if (completed) completed({true});
    });
  }

  std::shared_ptr<engine::InterstitialAd> createInterstitial(std::string_view adUnitId) override {
    auto ad = std::make_shared<SimulatedInterstitial>(adUnitId, context_);
    forgetReleased(interstitials_);
    interstitials_.push_back(ad);
    return ad;
  }

  engine::AdSize anchoredAdaptiveBannerSize(int width) const override {
    const int units =
        width == engine::AdSize::kFullWidth ? context_.options.screenWidthUnits : width;
    // About a sixth of the width, within what a phone's bottom edge can spare.
    const int height =
        std::clamp(static_cast<int>(std::lround(static_cast<double>(units) * 0.15)), 50, 90);
    return {units, height};
  }

  std::shared_ptr<engine::BannerView> createBanner(std::string_view adUnitId, engine::AdSize size,
                                                   engine::AdPosition position) override {
    auto banner = std::make_shared<SimulatedBanner>(adUnitId, size, position, context_);
    forgetReleased(banners_);
    banners_.push_back(banner);
    return banner;
  }

  void loadRewardedInterstitial(std::string_view adUnitId, const engine::AdRequest& request,
                                RewardedInterstitialLoaded completed) override {
    if (!context_.options.keepHistory) rewardedInterstitialRequests_.clear();
    rewardedInterstitialRequests_.push_back({std::string(adUnitId), request});
    context_.queue.post(context_.options.loadSeconds,
                        [this, unit = std::string(adUnitId), failure = context_.loadFailure(),
                         completed = std::move(completed)] {
                          if (!completed) return;
                          if (failure) {
                            completed(nullptr, failure);
                            return;
                          }
                          auto ad = std::make_shared<SimulatedRewardedInterstitial>(unit, context_);
                          forgetReleased(rewardedInterstitials_);
                          rewardedInterstitials_.push_back(ad);
                          completed(ad, std::nullopt);
                        });
  }

  void deliverDue(double nowSeconds) override { context_.queue.deliverDue(nowSeconds); }

  int initializeCount() const { return initializeCount_; }
  // What the game created, oldest first; with keepHistory each is kept for the whole run.
  const std::vector<std::shared_ptr<SimulatedInterstitial>>& interstitials() const {
    return interstitials_;
  }
  const std::vector<std::shared_ptr<SimulatedBanner>>& banners() const { return banners_; }
  const std::vector<RewardedInterstitialRequest>& rewardedInterstitialRequests() const {
    return rewardedInterstitialRequests_;
  }
  const std::vector<std::shared_ptr<SimulatedRewardedInterstitial>>& rewardedInterstitials() const {
    return rewardedInterstitials_;
  }

 private:
  // Without history, an ad that only this list still holds (the game has let it go) is freed.
  template <typename Ad>
  void forgetReleased(std::vector<std::shared_ptr<Ad>>& ads) const {
    if (context_.options.keepHistory) return;
    std::erase_if(ads, [](const std::shared_ptr<Ad>& ad) { return ad.use_count() == 1; });
  }

  simulated::Context context_;
  int initializeCount_ = 0;
  std::vector<std::shared_ptr<SimulatedInterstitial>> interstitials_;
  std::vector<std::shared_ptr<SimulatedBanner>> banners_;
  std::vector<RewardedInterstitialRequest> rewardedInterstitialRequests_;
  std::vector<std::shared_ptr<SimulatedRewardedInterstitial>> rewardedInterstitials_;
};

class SimulatedRewardedVideoAds;

class SimulatedPlacement final : public engine::PlacementContent,
                                 public std::enable_shared_from_this<SimulatedPlacement> {
 public:
  SimulatedPlacement(std::string placementId, const SimulatedRewardedVideoAds& network,
                     simulated::Context context)
      : placementId_(std::move(placementId)), network_(network), context_(context) {}

  bool isReady() const override;
  bool isRewardedVideo() const override { return true; }

  void show(Finished finished, Started started = {}) override {
    ++showCount_;
    if (!isReady() || context_.screen.busy()) {
      context_.queue.post(0, [finished = std::move(finished)] {
        if (finished) finished(engine::ShowResult::Failed);
      });
      return;
    }
    if (started) context_.queue.post(0, std::move(started));
    context_.screen.open(
        {FullScreenKind::RewardedVideo, placementId_}, context_.queue,
        [finished = std::move(finished)](engine::ShowResult result) {
          if (finished) finished(result);
        },
        context_.options);
  }

  const std::string& placementId() const { return placementId_; }
  int showCount() const { return showCount_; }

 private:
  std::string placementId_;
  const SimulatedRewardedVideoAds& network_;
  simulated::Context context_;
  int showCount_ = 0;
};

class SimulatedRewardedVideoAds final : public engine::RewardedVideoAds {
 public:
  explicit SimulatedRewardedVideoAds(simulated::Context context) : context_(context) {}

  bool isSupported() const override { return context_.options.rewardedVideoSupported; }

  void initialize(std::string_view gameId, bool testMode) override {
    ++initializeCount_;
    gameId_ = gameId;
    testMode_ = testMode;
    if (!isSupported() || initialized_) return;
    initialized_ = true;
    fetchVideos();
  }

  bool isInitialized() const override { return initialized_; }

  std::shared_ptr<engine::PlacementContent> placementContent(
      std::string_view placementId) override {
    // Videos that could not be fetched offline are fetched when they are next asked for online.
    if (initialized_ && !hasVideos_ && !fetching_ && fetchFailedOffline_ && context_.online()) {
      fetchVideos();
    }
    auto found = placements_.find(placementId);
    if (found == placements_.end()) {
      found = placements_
                  .emplace(std::string(placementId), std::make_shared<SimulatedPlacement>(
                                                         std::string(placementId), *this, context_))
                  .first;
    }
    return found->second;
  }

  void deliverDue(double nowSeconds) override { context_.queue.deliverDue(nowSeconds); }

  // Fetched, and the device online to play them.
  bool hasVideos() const { return initialized_ && hasVideos_ && context_.online(); }
  int initializeCount() const { return initializeCount_; }
  const std::string& gameId() const { return gameId_; }
  bool testMode() const { return testMode_; }

 private:
  // Without fill, or offline, there are none.
  void fetchVideos() {
    fetching_ = true;
    const bool offline = !context_.online();
    context_.queue.post(context_.options.loadSeconds,
                        [this, offline, filled = !context_.loadFailure()] {
                          fetching_ = false;
                          fetchFailedOffline_ = offline;
                          hasVideos_ = filled;
                        });
  }

  simulated::Context context_;
  std::map<std::string, std::shared_ptr<SimulatedPlacement>, std::less<>> placements_;
  std::string gameId_;
  int initializeCount_ = 0;
  bool testMode_ = false;
  bool initialized_ = false;
  bool hasVideos_ = false;
  bool fetching_ = false;
  bool fetchFailedOffline_ = false;
};

inline bool SimulatedPlacement::isReady() const {
  return network_.hasVideos();
}

// Both networks with their shared options and screen; hand mobileAds() and rewardedVideoAds()
// to the engine.
class SimulatedAds {
 public:
  explicit SimulatedAds(SimulatedAdsOptions options = {}) : options_(std::move(options)) {}
  SimulatedAds(const SimulatedAds&) = delete;
  SimulatedAds& operator=(const SimulatedAds&) = delete;

  SimulatedAdsOptions& options() { return options_; }
  // Both networks are online exactly when the device reports a network.
  void followReachability(const engine::AppServices& app) {
    options_.online = [&app] { return app.reachability() != engine::Reachability::NotReachable; };
  }
  SimulatedMobileAds& mobileAds() { return mobileAds_; }
  SimulatedRewardedVideoAds& rewardedVideoAds() { return rewardedVideoAds_; }

  // The full-screen ad waiting on the screen, if any.
  const PendingShow* pendingShow() const { return screen_.current(); }
  // Ends the pending show as the player did: its result arrives in the next ad step. False when
  // nothing is on screen.
  bool resolvePendingShow(engine::ShowResult outcome) { return screen_.resolve(outcome); }

 private:
  SimulatedAdsOptions options_;
  simulated::FullScreen screen_;
  simulated::DeliveryQueue mobileQueue_;
  simulated::DeliveryQueue videoQueue_;
  SimulatedMobileAds mobileAds_{{options_, mobileQueue_, screen_}};
  SimulatedRewardedVideoAds rewardedVideoAds_{{options_, videoQueue_, screen_}};
};

}  // namespace platform
