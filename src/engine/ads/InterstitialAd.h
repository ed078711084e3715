#pragma once

#include <string>
#include <string_view>

#include "engine/ads/AdEvent.h"
#include "engine/ads/AdRequest.h"

namespace engine {

// A full-screen ad between moments of play, as the first network hands it out. The network owns
// the ad itself: dropping the handle does not stop an ad that is loading or on screen.
class InterstitialAd {
 public:
  explicit InterstitialAd(std::string_view adUnitId) : adUnitId_(adUnitId) {}
  virtual ~InterstitialAd() = default;
  InterstitialAd(const InterstitialAd&) = delete;
  InterstitialAd& operator=(const InterstitialAd&) = delete;

  const std::string& adUnitId() const { return adUnitId_; }

  AdEvent<InterstitialAd, AdEventArgs> onAdLoaded;
  AdEvent<InterstitialAd, AdFailedToLoadEventArgs> onAdFailedToLoad;
  AdEvent<InterstitialAd, AdEventArgs> onAdOpening;
  AdEvent<InterstitialAd, AdEventArgs> onAdClosed;

  virtual void loadAd(const AdRequest& request) = 0;
  // True from the loaded event until the ad is shown or destroyed.
  virtual bool isLoaded() const = 0;
  // Does nothing unless the ad is loaded.
  virtual void show() = 0;
  // Releases the ad; a destroyed ad raises no more events and cannot be loaded again.
  virtual void destroy() = 0;

 private:
  std::string adUnitId_;
};

}  // namespace engine
