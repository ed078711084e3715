#pragma once

#include <string>
#include <string_view>

#include "engine/ads/AdEvent.h"
#include "engine/ads/AdRequest.h"

namespace engine {

// A banner's size in density-independent units.
struct AdSize {
  // As a width: the full width of the screen in the current orientation.
  static constexpr int kFullWidth = -1;

  int width = 0;
  int height = 0;

  friend bool operator==(const AdSize&, const AdSize&) = default;
};

enum class AdPosition { Top, Bottom };

// A banner docked to an edge of the screen, drawn by the network over the game. The network
// owns it: it stays on screen across scene loads until destroyed.
class BannerView {
 public:
  BannerView(std::string_view adUnitId, AdSize size, AdPosition position)
      : adUnitId_(adUnitId), size_(size), position_(position) {}
  virtual ~BannerView() = default;
  BannerView(const BannerView&) = delete;
  BannerView& operator=(const BannerView&) = delete;

  const std::string& adUnitId() const { return adUnitId_; }
  AdSize size() const { return size_; }
  AdPosition position() const { return position_; }

  AdEvent<BannerView, AdEventArgs> onAdLoaded;
  AdEvent<BannerView, AdFailedToLoadEventArgs> onAdFailedToLoad;
  // The player opened the banner's content, then came back from it.
  AdEvent<BannerView, AdEventArgs> onAdOpening;
  AdEvent<BannerView, AdEventArgs> onAdClosed;
  // The banner's content took the player out of the game.
  AdEvent<BannerView, AdEventArgs> onAdLeavingApplication;

  virtual void loadAd(const AdRequest& request) = 0;
  virtual float heightInPixels() const = 0;
  virtual float widthInPixels() const = 0;
  // Takes the banner off the screen for good.
  virtual void destroy() = 0;
  // Keeps a loaded banner off the screen for a while, and puts it back: the banner stays
  // loaded meanwhile.
  void setHidden(bool hidden) { hidden_ = hidden; }
  bool isHidden() const { return hidden_; }

 private:
  std::string adUnitId_;
  AdSize size_;
  AdPosition position_;
  bool hidden_ = false;
};

}  // namespace engine
