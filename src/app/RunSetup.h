#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>

#include "app/AutoplayBot.h"
#include "app/CommandLine.h"

namespace engine {
class Engine;
class PreparationTask;
}  // namespace engine

namespace platform {
struct AdOverlayLooks;
class DesktopAppServices;
class SimulatedAds;
}  // namespace platform

namespace app {

// What the headless and the windowed run set up alike.

// A seed for the game's random source when the command line gives none.
std::uint64_t freshSeed();

// The run's seed: --seed, else a fresh one.
std::uint64_t chosenSeed(const Options& options);

// Runs `run` (from opening the store to the last frame) and returns its exit code, or ends it
// with one line on `err` and exit code 1 at a fault any run can meet: a store that cannot be
// opened or kept, or a recording that cannot be written ("firecracker: <why>"), missing or
// malformed content ("firecracker:
// configuration fault: <what>").
int reportingRunFaults(std::ostream& err, const std::function<int()>& run);

// The store's file: --prefs, else the XDG default. Throws platform::StorageError.
std::filesystem::path preferencesPath(const Options& options);

// --paths: where the store, the screenshots and the window settings are kept, one per line.
// Returns the exit code (1 when there is nowhere to keep them).
int printPaths(const Options& options, std::ostream& out, std::ostream& err);

// What --record FILE would write over of the game's own files (the store, its journal and lock,
// the window settings), or empty when it writes over none of them.
std::string recordingClash(const Options& options);

RewardChoice rewardChoice(const Options& options);

// The simulated networks' adverts in the game's own pictures.
platform::AdOverlayLooks adLooks();

// A run that draws (the window, the browser): its loading bar also paints the pictures the game
// opens with and has `renderer` compile its shaders, and works by time rather than by count of
// slices, since its frames are not all alike anyway.
void prepareWhileLoading(engine::Engine& engine, engine::PreparationTask& renderer);

// The bot's world: how rewarded videos end and whether the device reports a network.
void configureAutoplay(const Options& options, platform::SimulatedAds& ads,
                       platform::DesktopAppServices& services);

}  // namespace app
