#include "app/HeadlessRunner.h"

#include <cstdint>
#include <cstdio>
#include <iostream>
#include <random>

#include "content/Content.h"
#include "engine/core/ConfigurationFault.h"
#include "engine/core/Engine.h"
#include "engine/input/ScriptedInput.h"
#include "engine/prefs/PreferenceStore.h"
#include "platform/DesktopAppServices.h"
#include "platform/RecordingHaptics.h"
#include "platform/SqlitePreferenceBackend.h"
#include "platform/StoragePaths.h"

namespace app {

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

std::uint64_t freshSeed() {
  std::random_device device;
  return (static_cast<std::uint64_t>(device()) << 32U) | device();
}

}  // namespace

int runHeadless(const Options& options, std::ostream& out, std::ostream& err) {
  engine::Log log;
  log.setSink([&err](const engine::LogEntry& entry) {
    err << "[" << engine::toString(entry.level) << "] " << entry.text << '\n';
  });
  try {
    const std::filesystem::path prefsPath = options.prefsPath
                                                ? std::filesystem::path(*options.prefsPath)
                                                : platform::StoragePaths::defaultPreferencesPath();
    platform::StoragePaths::ensureDirectory(
        prefsPath.parent_path().empty() ? std::filesystem::path(".") : prefsPath.parent_path());
    platform::SqlitePreferenceBackend backend(prefsPath, log);
    engine::PreferenceStore store(backend);
    platform::DesktopAppServices services(log);
    engine::ScriptedInput input;         // headless: no finger touches the screen
    platform::RecordingHaptics haptics;  // headless: no controller to rumble

    const std::uint64_t seed = options.seed.value_or(freshSeed());
    engine::Engine engine({store, services, input, haptics}, seed);
    engine.log().setSink(log.sink());
    engine.log().info("seed " + std::to_string(seed));

    content::registerAll(engine);
    // The first scene of the build: the loading screen once it exists, else the game itself.
    if (engine.scenes().has(0)) {
      engine.scenes().load(0);
    } else {
      engine.scenes().load(content::kGameSceneBuildIndex);
    }
    const std::uint64_t frames = *options.frames;
    std::uint64_t ran = 0;
    while (ran < frames && !services.quitRequested()) {
      engine.runOneFrame(kFrameSeconds);
      ++ran;
    }
    // Quitting is the moment the store makes everything durable.
    store.flush();
    out << "firecracker: ran " << ran << " frames (" << engine.time().time()
        << " s of game time) with seed " << seed << '\n';
    return 0;
  } catch (const platform::StorageError& error) {
    err << "firecracker: " << error.what() << '\n';
    return 1;
  } catch (const engine::ConfigurationFault& fault) {
    err << "firecracker: configuration fault: " << fault.what() << '\n';
    return 1;
  }
}

}  // namespace app
