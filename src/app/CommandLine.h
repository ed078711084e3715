#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace app {

enum class Reward { NoThanks, Claim, Home };
enum class VideoOutcome { Finish, Skip, Fail };

struct Options {
  bool help = false;
  bool headless = false;
  std::optional<std::uint64_t> frames;
  std::optional<std::uint64_t> seed;
  std::optional<std::string> prefsPath;
  // The autoplay bot.
  bool autoplay = false;
  std::optional<std::uint64_t> levels;
  std::optional<Reward> reward;
  std::optional<VideoOutcome> video;
  bool offline = false;
};

struct ParsedCommandLine {
  Options options;
  std::string error;  // one line naming the offending option; empty when the line is good
};

// Options take their value as the next argument or after "=": --frames 600, --frames=600.
ParsedCommandLine parseCommandLine(std::span<const std::string_view> arguments);

std::string usage();

}  // namespace app
