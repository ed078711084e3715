#pragma once

#include <cstdint>

#include "app/AutoplayBot.h"
#include "app/CommandLine.h"

namespace platform {
class DesktopAppServices;
class SimulatedAds;
}  // namespace platform

namespace app {

// What the headless and the windowed run set up alike.

// A seed for the game's random source when the command line gives none.
std::uint64_t freshSeed();

RewardChoice rewardChoice(const Options& options);

// The bot's world: how rewarded videos end and whether the device reports a network.
void configureAutoplay(const Options& options, platform::SimulatedAds& ads,
                       platform::DesktopAppServices& services);

}  // namespace app
