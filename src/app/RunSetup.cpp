/*
 * Holds the choices and steps that several kinds of run share, from the seed and the file paths to
 * the adverts and the loading work. Options left unset get their defaults here, so the runners
 * need not repeat them. The path functions all start from preferencesPath, which keeps what
 * --paths prints and what a recording is checked against in step with the store in use.
 */
#include "app/RunSetup.h"

#include <chrono>
#include <ostream>
#include <random>

#include "app/ReplayWriter.h"
#include "content/Content.h"
#include "content/pictures/PictureNames.h"
#include "content/scene/SceneKit.h"
#include "engine/core/ConfigurationFault.h"
#include "engine/core/Engine.h"
#include "platform/DesktopAppServices.h"
#include "platform/SimulatedAds.h"
#include "platform/StoragePaths.h"
#include "platform/ads/SimulatedAdOverlay.h"
#include "platform/window/WindowPlacement.h"

namespace app {

std::uint64_t freshSeed() {
  std::random_device device;
  // The first factor is widened before the shift, since shifting a 32-bit value by 32 is
  // undefined. Draws of 1 for the upper half and 2 for the lower give 4294967298.
  return (static_cast<std::uint64_t>(device()) << 32U) | device();
}

std::uint64_t chosenSeed(const Options& options) {
  // A given seed of 0 is kept, as only an unset option falls back to the fresh one.
  return options.seed.value_or(freshSeed());
}

// Exceptions of other types pass through to the caller, which is why runReplay has a catch of its
// own around this call.
int reportingRunFaults(std::ostream& err, const std::function<int()>& run) {
  try {
    return run();
  } catch (const platform::StorageError& error) {
    err << "firecracker: " << error.what() << '\n';
    return 1;
  } catch (const engine::ConfigurationFault& fault) {
    err << "firecracker: configuration fault: " << fault.what() << '\n';
    return 1;
  } catch (const ReplayFileError& error) {
    err << "firecracker: " << error.what() << '\n';
    return 1;
  }
}

std::filesystem::path preferencesPath(const Options& options) {
  return options.prefsPath ? std::filesystem::path(*options.prefsPath)
                           : platform::StoragePaths::defaultPreferencesPath();
}

int printPaths(const Options& options, std::ostream& out, std::ostream& err) {
  try {
    const std::filesystem::path store = preferencesPath(options);
    out << "store:           " << store.string() << '\n'
        << "screenshots:     " << (store.parent_path() / "screenshot-<UTC time>.png").string()
        << '\n'
        << "window settings: " << platform::WindowPlacement::pathBeside(store).string() << '\n';
    return 0;
  } catch (const platform::StorageError& error) {
    err << "firecracker: " << error.what() << '\n';
    return 1;
  }
}

std::string recordingClash(const Options& options) {
  if (!options.recordPath) return "";
  try {
    const std::filesystem::path store = preferencesPath(options);
    // Both sides are made canonical before they are compared, so links and ".." cannot hide a
    // clash, and the recording need not exist yet. With the store at /a/save.db, recording to
    // /a/b/../save.db-wal returns /a/save.db-wal.
    const std::filesystem::path recording = std::filesystem::weakly_canonical(*options.recordPath);
    for (const std::filesystem::path& own : {store, std::filesystem::path(store.string() + "-wal"),
                                             std::filesystem::path(store.string() + "-shm"),
                                             std::filesystem::path(store.string() + ".lock"),
                                             platform::WindowPlacement::pathBeside(store)}) {
      if (std::filesystem::weakly_canonical(own) == recording) return own.string();
    }
  } catch (const std::exception&) {
    // A store that cannot be found is the run's own fault to report.
  }
  return "";
}

RewardChoice rewardChoice(const Options& options) {
  const Reward reward = options.reward.value_or(Reward::NoThanks);
  return reward == Reward::Claim  ? RewardChoice::Claim
         : reward == Reward::Home ? RewardChoice::Home
                                  : RewardChoice::NoThanks;
}

platform::AdOverlayLooks adLooks() {
  return {content::kit::picture(content::pic::kAdCard, 900, 1300),
          content::kit::picture(content::pic::kClose, 120, 120),
          content::kit::picture(content::pic::kSkip, 360, 120),
          content::kit::picture(content::pic::kBanner, 1080, 140)};
}

void prepareWhileLoading(engine::Engine& engine, engine::PreparationTask& renderer) {
  // Room for the bar's own drawing within a frame of 60 a second.
  constexpr double kPreparationSeconds = 0.008;
  content::preparePictures(engine);
  engine.preparation().add(renderer);
  // A frame at 60 a second lasts about 16.7 ms, so 8 ms of work leaves about 8.7 ms. The clock is
  // a steady one, so setting the system time cannot stretch or cut the budget; its readings mean
  // something only as differences.
  engine.preparation().setTimeBudget(kPreparationSeconds, [] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
  });
}

void configureAutoplay(const Options& options, platform::SimulatedAds& ads,
                       platform::DesktopAppServices& services) {
  // An unset option counts as Finish, and what is neither Finish nor Skip becomes Failed.
  const VideoOutcome video = options.video.value_or(VideoOutcome::Finish);
  ads.options().videoOutcome = video == VideoOutcome::Finish ? engine::ShowResult::Finished
                               : video == VideoOutcome::Skip ? engine::ShowResult::Skipped
                                                             : engine::ShowResult::Failed;
  // Fixed either way, so the machine's real network has no say. The session's adverts follow this
  // value, so an offline run gets none.
  services.fixReachability(options.offline ? engine::Reachability::NotReachable
                                           : engine::Reachability::ViaLocalAreaNetwork);
}

}  // namespace app
