#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace app {

enum class Reward { NoThanks, Claim, Home };
enum class VideoOutcome { Finish, Skip, Fail };
// The window's 3D quality: a fixed level, or chosen from the measured frame times.
enum class Quality { Auto, Low, Medium, High };

struct Options {
  bool help = false;
  bool version = false;
  bool paths = false;                        // print where the game keeps its files, then exit
  std::optional<engine::LogLevel> logLevel;  // unset: warning on a terminal, info elsewhere
  bool headless = false;
  std::optional<std::uint64_t> frames;
  std::optional<std::uint64_t> seed;
  std::optional<std::string> prefsPath;
  // The autoplay bot.
  bool autoplay = false;
  std::optional<std::uint64_t> levels;
  std::optional<std::uint64_t> courtyard;  // the free-play bot: the crackers it places
  std::optional<Reward> reward;
  std::optional<VideoOutcome> video;
  bool offline = false;
  // The window: save the picture of frame `frames` to this PNG file, then exit.
  std::optional<std::string> screenshotPath;
  // The window with --autoplay: pictures of each level's milestones go to this folder.
  std::optional<std::string> shotsDir;
  std::optional<Quality> quality;  // the window's; unset is Auto
  // Record the run to this file, or play such a file again (see Recorder and Replayer).
  std::optional<std::string> recordPath;
  std::optional<std::string> replayPath;
};

struct ParsedCommandLine {
  Options options;
  std::string error;  // one line naming the offending option; empty when the line is good
};

// Options take their value as the next argument or after "=": --frames 600, --frames=600.
ParsedCommandLine parseCommandLine(std::span<const std::string_view> arguments);

// Options that parse but do not go together (--levels without --autoplay, --screenshot with
// --headless, ...): one line naming them, or empty when they fit.
std::string checkCombination(const Options& options);

std::string usage();
// --version: the program, the game's name and the version, as help2man reads them.
std::string versionLine();

// The text with control characters (a newline among them) and backslashes written as \xNN, so
// that a message quoting a command-line word stays one line.
std::string printable(std::string_view text);

}  // namespace app
