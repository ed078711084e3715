/*
 * Turns the program's arguments into an Options value and words every complaint about them as one
 * line of text. parseCommandLine() judges each argument on its own and stops at the first bad one,
 * while checkCombination() looks at the finished Options and decides whether they make sense
 * together, so it is only useful after a parse without an error. Neither prints or exits; both
 * hand back text, and an empty string means no objection. Words quoted from the command line go
 * through printable() first.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <limits>

namespace app {

namespace {

// Both ends are included.
struct Range {
  std::uint64_t lowest;
  std::uint64_t highest;
};
// The runners count frames and levels in 32-bit integers; a seed takes any 64-bit value.
constexpr std::uint64_t kLargestCount = std::numeric_limits<std::int32_t>::max();
// Zero frames is a valid request, while zero levels or zero crackers is refused.
constexpr Range kFrames{0, kLargestCount};
constexpr Range kLevels{1, kLargestCount};
// The usage text repeats these limits as "1 to 12", so the two must change together.
constexpr Range kCourtyardCrackers{1, 12};
constexpr Range kSeed{0, std::numeric_limits<std::uint64_t>::max()};

// Accepts plain decimal digits only. from_chars on an unsigned type takes no sign and no leading
// space, so "-5", "+5" and " 5" fail at the first character. A number too big for 64 bits comes
// back as a failure and does not wrap. The output means something only when the result is true,
// since a number outside the range has already been written to it.
bool parseWholeNumber(std::string_view text, Range range, std::uint64_t& out) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  const auto [stop, failure] = std::from_chars(text.data(), end, out);
  // The stop == end test refuses trailing text: "600x" parses as 600 but stops at the x.
  return failure == std::errc() && stop == end && out >= range.lowest && out <= range.highest;
}

// For --levels 0 this reads: option --levels needs a whole number from 1 to 2147483647, not '0'.
std::string rangeError(std::string_view name, Range range, std::string_view text) {
  return "option " + std::string(name) + " needs a whole number from " +
         std::to_string(range.lowest) + " to " + std::to_string(range.highest) + ", not '" +
         printable(text) + "'";
}

}  // namespace

std::string printable(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    // Where char is signed, bytes from 0x80 up would be negative and pass the test for control
    // characters. As unsigned they are left alone, so UTF-8 text stays readable.
    const auto byte = static_cast<unsigned char>(c);
    // Backslashes are escaped too, so a typed \x0a cannot be confused with a real newline, which
    // is also written \x0a.
    if (byte < 0x20 || byte == 0x7f || c == '\\') {
      out += "\\x";
      // The high four bits come first, then the low four: a newline, byte 0x0a, gives the digits 0
      // and a.
      out += kHex[byte >> 4U];
      out += kHex[byte & 0xfU];
    } else {
      out += c;
    }
  }
  return out;
}

// Walks the arguments from left to right and returns at the first error, with the options read up
// to there still in the result. A caller must therefore look at the error before using the
// options. The arguments must not include the program's name, since any word that is not an option
// is refused.
ParsedCommandLine parseCommandLine(std::span<const std::string_view> arguments) {
  ParsedCommandLine parsed;
  Options& options = parsed.options;
  // Returns a copy of the result with the message in it, so that each check can fail in a single
  // return statement.
  auto fail = [&](std::string message) {
    parsed.error = std::move(message);
    return parsed;
  };

  for (std::size_t i = 0; i < arguments.size(); ++i) {
    std::string_view argument = arguments[i];
    std::string_view name = argument;
    std::optional<std::string_view> attached;
    // Only words that start with two dashes are split, at the first equals sign: --prefs=a=b gives
    // the name --prefs and the value a=b. The short form -h=1 stays whole and ends as an unknown
    // option.
    if (const auto equals = argument.find('=');
        argument.starts_with("--") && equals != argument.npos) {
      name = argument.substr(0, equals);
      attached = argument.substr(equals + 1);
    }
    // Without an attached value this takes the next argument and moves the loop's index past it,
    // so it must be called at most once per option. The next word is taken whatever it looks like:
    // in "--prefs --headless" the path is "--headless". An attached but empty value, as in
    // --frames=, counts as given and is left for the caller to judge.
    auto value = [&]() -> std::optional<std::string_view> {
      if (attached) return attached;
      if (i + 1 < arguments.size()) return arguments[++i];
      return std::nullopt;
    };
    // An option without a value refuses one that is attached, so --headless=no is an error and
    // does not switch headless on. Repeating such an option is harmless, because it only sets true
    // again.
    auto flag = [&](bool& target) -> bool {
      if (attached) return false;
      target = true;
      return true;
    };

    if (name == "--help" || name == "-h") {
      if (!flag(options.help)) return fail("option " + std::string(name) + " takes no value");
    } else if (name == "--version" || name == "--paths") {
      if (!flag(name == "--version" ? options.version : options.paths)) {
        return fail("option " + std::string(name) + " takes no value");
      }
    } else if (name == "--log-level") {
      // Options with a value may appear only once; a second one is an error and does not replace
      // the first.
      if (options.logLevel) return fail("option --log-level is given twice");
      // A missing value becomes empty text, which matches no level and so ends in the message
      // below.
      const std::string_view text = value().value_or("");
      for (engine::LogLevel level : {engine::LogLevel::Error, engine::LogLevel::Warning,
                                     engine::LogLevel::Info, engine::LogLevel::Debug}) {
        if (text == engine::toString(level)) options.logLevel = level;
      }
      if (!options.logLevel) {
        return fail("option --log-level takes error, warning, info or debug, not '" +
                    printable(text) + "'");
      }
    } else if (name == "--headless") {
      if (!flag(options.headless)) return fail("option --headless takes no value");
    } else if (name == "--frames" || name == "--seed") {
      // The two options share one path and differ only in where the number goes and which range
      // applies.
      auto& target = name == "--frames" ? options.frames : options.seed;
      if (target) return fail("option " + std::string(name) + " is given twice");
      const auto text = value();
      if (!text) return fail("option " + std::string(name) + " needs a value");
      const Range range = name == "--frames" ? kFrames : kSeed;
      std::uint64_t number = 0;
      // The message names the range and quotes the text, so --frames= reports not ''.
      if (!parseWholeNumber(*text, range, number)) return fail(rangeError(name, range, *text));
      target = number;
    } else if (name == "--autoplay") {
      if (!flag(options.autoplay)) return fail("option --autoplay takes no value");
    } else if (name == "--offline") {
      if (!flag(options.offline)) return fail("option --offline takes no value");
    } else if (name == "--levels") {
      if (options.levels) return fail("option --levels is given twice");
      const auto text = value();
      if (!text) return fail("option --levels needs a value");
      std::uint64_t number = 0;
      if (!parseWholeNumber(*text, kLevels, number)) return fail(rangeError(name, kLevels, *text));
      options.levels = number;
    } else if (name == "--courtyard") {
      if (options.courtyard) return fail("option --courtyard is given twice");
      const auto text = value();
      if (!text) return fail("option --courtyard needs a value");
      std::uint64_t number = 0;
      if (!parseWholeNumber(*text, kCourtyardCrackers, number)) {
        return fail(rangeError(name, kCourtyardCrackers, *text));
      }
      options.courtyard = number;
    } else if (name == "--reward") {
      if (options.reward) return fail("option --reward is given twice");
      const auto text = value();
      // An optional without a value equals none of these words, so a missing value falls through
      // to the error and is quoted as ''. --quality and --video work in the same way.
      if (text == "nothanks") {
        options.reward = Reward::NoThanks;
      } else if (text == "claim") {
        options.reward = Reward::Claim;
      } else if (text == "home") {
        options.reward = Reward::Home;
      } else {
        return fail("option --reward takes nothanks, claim or home, not '" +
                    printable(text.value_or("")) + "'");
      }
    } else if (name == "--quality") {
      if (options.quality) return fail("option --quality is given twice");
      const auto text = value();
      if (text == "auto") {
        options.quality = Quality::Auto;
      } else if (text == "low") {
        options.quality = Quality::Low;
      } else if (text == "medium") {
        options.quality = Quality::Medium;
      } else if (text == "high") {
        options.quality = Quality::High;
      } else {
        return fail("option --quality takes low, medium, high or auto, not '" +
                    printable(text.value_or("")) + "'");
      }
    } else if (name == "--video") {
      if (options.video) return fail("option --video is given twice");
      const auto text = value();
      if (text == "finish") {
        options.video = VideoOutcome::Finish;
      } else if (text == "skip") {
        options.video = VideoOutcome::Skip;
      } else if (text == "fail") {
        options.video = VideoOutcome::Fail;
      } else {
        return fail("option --video takes finish, skip or fail, not '" +
                    printable(text.value_or("")) + "'");
      }
    } else if (name == "--prefs") {
      if (options.prefsPath) return fail("option --prefs is given twice");
      const auto text = value();
      // An attached empty path, --prefs=, is refused like a missing one. The other options that
      // name a file or folder do the same.
      if (!text || text->empty()) return fail("option --prefs needs a file path");
      // Copied into a string, since the view points at the caller's argument text.
      options.prefsPath = std::string(*text);
    } else if (name == "--screenshot") {
      if (options.screenshotPath) return fail("option --screenshot is given twice");
      const auto text = value();
      if (!text || text->empty()) return fail("option --screenshot needs a file path");
      options.screenshotPath = std::string(*text);
    } else if (name == "--shots") {
      if (options.shotsDir) return fail("option --shots is given twice");
      const auto text = value();
      if (!text || text->empty()) return fail("option --shots needs a folder");
      options.shotsDir = std::string(*text);
    } else if (name == "--record" || name == "--replay") {
      auto& target = name == "--record" ? options.recordPath : options.replayPath;
      if (target) return fail("option " + std::string(name) + " is given twice");
      const auto text = value();
      if (!text || text->empty()) return fail("option " + std::string(name) + " needs a file path");
      target = std::string(*text);
    } else if (argument.starts_with("-")) {
      // Quotes the whole argument, attached value included. A lone "-" ends here as well.
      return fail("unknown option '" + printable(argument) + "'");
    } else {
      return fail("unexpected argument '" + printable(argument) + "'");
    }
  }
  return parsed;
}

// The order of the checks decides which message a user sees when several apply. Help, version and
// paths are not looked at here.
std::string checkCombination(const Options& options) {
  if (options.replayPath) {
    if (options.recordPath) return "--replay plays a recording; it cannot be recorded again";
    // Seed, bot choices, store and the rest come from the recording, so a value given beside it
    // would contradict the file. Replay is settled first and returns, and none of the rules below
    // apply to it.
    if (options.frames || options.seed || options.prefsPath || options.autoplay || options.levels ||
        options.reward || options.video || options.offline || options.screenshotPath ||
        options.shotsDir || options.quality || options.courtyard) {
      return "--replay FILE takes only --headless and --log-level: the recording holds the rest";
    }
    return "";
  }
  if (options.courtyard) {
    // In the window the courtyard needs a screenshot to end on; the check for --frames that goes
    // with it comes further down.
    if (!options.headless && !options.screenshotPath) {
      return "--courtyard N runs headless, or in the window with --screenshot FILE --frames N";
    }
    if (options.autoplay || options.recordPath || (options.headless && options.frames)) {
      return "--courtyard N goes with neither --autoplay, --record nor --headless --frames";
    }
  }
  if (options.autoplay && !options.levels) return "--autoplay needs --levels N (see --help)";
  // By now --autoplay is known to have its --levels, so this catches the opposite case of bot
  // settings without the bot.
  if (!options.autoplay && (options.levels || options.reward || options.video || options.offline)) {
    return "--levels, --reward, --video and --offline go with --autoplay";
  }
  if (options.shotsDir && !options.autoplay) return "--shots DIR goes with --autoplay";
  if (options.headless) {
    if (options.screenshotPath) return "--screenshot needs the window; leave out --headless";
    if (options.shotsDir) return "--shots needs the window; leave out --headless";
    if (options.quality) return "--quality needs the window; leave out --headless";
    // A headless run has no window to close, so something must end it: a frame count, the bot's
    // number of levels or the courtyard's show.
    if (!options.autoplay && !options.frames && !options.courtyard) {
      return "--headless needs --frames N (see --help)";
    }
    return "";
  }
  // From here the run has a window. A screenshot and a frame number need each other: the number
  // says which frame to save, and on its own it would have no effect.
  if (options.screenshotPath && !options.frames) return "--screenshot FILE needs --frames N";
  if (options.frames && !options.screenshotPath) {
    return "--frames N goes with --headless or --screenshot FILE (see --help)";
  }
  return "";
}

// Written by hand and not derived from the parser, so a new option, range or default must be added
// here as well. The text ends with a newline.
std::string usage() {
  return "Usage: firecracker [--seed S] [--prefs PATH] [--quality Q]\n"
         "       firecracker --screenshot FILE --frames N [--seed S] [--prefs PATH]\n"
         "       firecracker --autoplay --levels N [--reward R] [--video V] [--offline]\n"
         "                   [--screenshot FILE --frames N] [--shots DIR] [--seed S]\n"
         "                   [--prefs PATH]\n"
         "       firecracker --headless --frames N [--seed S] [--prefs PATH]\n"
         "       firecracker --headless --autoplay --levels N [--seed S] [--prefs PATH]\n"
         "                   [--reward nothanks|claim|home] [--video finish|skip|fail]\n"
         "                   [--offline]\n"
         "       firecracker [--headless] --courtyard N [--seed S] [--prefs PATH]\n"
         "                   [--screenshot FILE --frames N]\n"
         "       firecracker --replay FILE [--headless]\n"
         "       firecracker --paths [--prefs PATH]\n"
         "       firecracker --version | --help\n"
         "\n"
         "Firecracker Square: light the crackers in the town square.\n"
         "\n"
         "Without --headless the game opens its window (F11 toggles full screen, F12 saves\n"
         "a screenshot beside the preference file, P opens and closes the photo mode in a\n"
         "level) and runs until the window closes or the game quits. The game pauses while\n"
         "its window is minimised or has lost the focus.\n"
         "\n"
         "Options:\n"
         "  --headless     run without a window or sound device\n"
         "  --frames N     headless: step N frames of 1/60 s, then exit;\n"
         "                 with --screenshot: the frame to save\n"
         "  --screenshot FILE  in the window, step frames of 1/60 s, save frame N to FILE\n"
         "                 (PNG) and exit (with --autoplay too, however far the bot got)\n"
         "  --shots DIR    with --autoplay in the window: save each level's home panel,\n"
         "                 detonation and popup as DIR/level<K>-home.png, -detonation.png\n"
         "                 and -popup.png\n"
         "  --seed S       seed of the game's random source (default: a fresh one, logged)\n"
         "  --prefs PATH   the preference file (default:\n"
         "                 $XDG_DATA_HOME/firecracker-square/prefs.sqlite3)\n"
         "  --autoplay     let the bot play (in the window, its input replaces the mouse):\n"
         "                 one line per completed level on stdout\n"
         "  --levels N     with --autoplay: the number of levels to play\n"
         "  --courtyard N  open the free-play courtyard, place N (1 to 12) of the set-ups\n"
         "                 already played at places drawn from the seed, chain them and\n"
         "                 light the first: one line per cracker on stdout (headless, or\n"
         "                 in the window to film it with --screenshot)\n"
         "  --reward R     the bot's choice at the reward popup (default nothanks)\n"
         "  --video V      how rewarded videos end (default finish)\n"
         "  --offline      the device reports no network: no advert loads, no video plays\n"
         "  --log-level L  how much of the log reaches stderr: error, warning, info or\n"
         "                 debug (default: warning on a terminal, info elsewhere)\n"
         "  --record FILE  record the run (window or headless) to FILE, to be replayed\n"
         "  --replay FILE  play a recorded run again (in the window, or with --headless as\n"
         "                 fast as it goes); exit 1 at the first frame where the world or\n"
         "                 the store differs from the recording\n"
         "  --paths        print where the store, the screenshots and the window\n"
         "                 settings are kept, then exit\n"
         "  --version      print the name and version, then exit\n"
         "  --quality Q    the window's 3D view: low, medium, high, or auto (the default),\n"
         "                 which lowers and raises it to hold 60 frames a second,\n"
         "                 starting where it last held on this machine\n"
         "  --help         show this text\n";
}

std::string versionLine() {
  // FS_VERSION is a macro that the build must define as a string. Starting from a std::string
  // makes each + join text.
  return std::string("firecracker (Firecracker Square) ") + FS_VERSION + "\n";
}

}  // namespace app
