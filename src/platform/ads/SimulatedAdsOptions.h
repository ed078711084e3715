#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/ads/RewardedVideoAds.h"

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

}  // namespace platform
