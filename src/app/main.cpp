#include <iostream>
#include <string_view>
#include <vector>

#include "app/CommandLine.h"
#include "app/HeadlessRunner.h"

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
  if (!options.headless) {
    std::cerr << "firecracker: this build has no game window yet; run it with --headless\n";
    return 2;
  }
  if (options.autoplay && !options.levels) {
    std::cerr << "firecracker: --autoplay needs --levels N (see --help)\n";
    return 2;
  }
  if (!options.autoplay && (options.levels || options.reward || options.video || options.offline)) {
    std::cerr << "firecracker: --levels, --reward, --video and --offline go with --autoplay\n";
    return 2;
  }
  if (!options.autoplay && !options.frames) {
    std::cerr << "firecracker: --headless needs --frames N (see --help)\n";
    return 2;
  }
  return app::runHeadless(options, std::cout, std::cerr);
}
