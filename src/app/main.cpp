/*
 * Turns the command line into one run and its exit code. Each test returns as soon as it applies,
 * so their order decides which option wins: help, version, paths, replay, then the headless or
 * windowed game. Refused arguments return 2.
 */
#include <iostream>
#include <string_view>
#include <vector>

#include "app/CommandLine.h"
#include "app/HeadlessRunner.h"
#include "app/Replayer.h"
#include "app/RunSetup.h"
#include "app/WindowedRunner.h"
#include "platform/StoragePaths.h"

int main(int argc, char** argv) {
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  const app::ParsedCommandLine parsed = app::parseCommandLine(arguments);
  if (!parsed.error.empty()) {
    std::cerr << "firecracker: " << parsed.error << " (see --help)\n";
    return 2;
  }
  const app::Options& options = parsed.options;
  if (options.help) {
    std::cout << app::usage();
    return 0;
  }
  if (options.version) {
    std::cout << app::versionLine();
    return 0;
  }
  if (options.paths) return app::printPaths(options, std::cout, std::cerr);
  // Comes after help, version and paths, so a misfit found here never keeps those from answering.
  if (const std::string misfit = app::checkCombination(options); !misfit.empty()) {
    std::cerr << "firecracker: " << misfit << '\n';
    return 2;
  }
  if (options.replayPath) return app::runReplay(options, std::cout, std::cerr);
  // A replay has returned by now, so neither path check below applies to it.
  if (options.prefsPath) {
    if (const std::string why = platform::StoragePaths::whyNotDurable(*options.prefsPath);
        !why.empty()) {
      std::cerr << "firecracker: --prefs '" << app::printable(*options.prefsPath)
                << "' cannot keep the game: " << why << '\n';
      return 2;
    }
  }
  // The message dereferences recordPath, so a non-empty result must imply that --record was given.
  if (const std::string own = app::recordingClash(options); !own.empty()) {
    std::cerr << "firecracker: --record '" << app::printable(*options.recordPath)
              << "' would write over the game's own " << app::printable(own) << '\n';
    return 2;
  }
  if (options.headless) return app::runHeadless(options, std::cout, std::cerr);
  return app::runWindowed(options, std::cout, std::cerr);
}
