/*
 * Checks the command line in two steps: app::parseCommandLine turns arguments into options or an
 * error text, and app::checkCombination then says whether parsed options belong together. The
 * first two tests cover accepted and refused lines, the third the usage text, and the last the
 * combinations, for lines that parse without error. An empty text means no objection in both
 * steps. Messages are compared whole, so a change of wording in the parser needs the same change
 * in the tables here.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/CommandLine.h"

namespace {

// Takes a vector so that a test can write its arguments as a braced list. The program's name is
// not among them: parse({}) is a line without arguments.
app::ParsedCommandLine parse(std::vector<std::string_view> arguments) {
  return app::parseCommandLine(arguments);
}

TEST(CommandLineTest, GoodLinesGiveTheirOptions) {
  // Values are given both as the next argument and after '=', and both forms must fill the options
  // alike.
  const auto parsed = parse({"--headless", "--frames", "600", "--seed=42", "--prefs", "/tmp/p.db"});
  ASSERT_EQ(parsed.error, "");
  EXPECT_TRUE(parsed.options.headless);
  EXPECT_EQ(parsed.options.frames, 600U);
  EXPECT_EQ(parsed.options.seed, 42U);
  EXPECT_EQ(parsed.options.prefsPath, "/tmp/p.db");
  EXPECT_FALSE(parsed.options.help);
  EXPECT_TRUE(parse({"--help"}).options.help);
  // Zero is a value for --frames, while --levels begins at 1 and the next test has its 0 refused.
  EXPECT_EQ(parse({"--frames", "0"}).options.frames, 0U);
  // The ends of each range are taken.
  EXPECT_EQ(parse({"--frames", "2147483647"}).options.frames, 2147483647U);
  // 2147483647 is the largest signed 32-bit number; one more is refused in the next test.
  EXPECT_EQ(parse({"--levels", "2147483647"}).options.levels, 2147483647U);
  EXPECT_EQ(parse({"--seed", "18446744073709551615"}).options.seed, 18446744073709551615U);

  const auto bot = parse({"--headless", "--autoplay", "--levels", "53", "--reward", "claim",
                          "--video=skip", "--offline"});
  ASSERT_EQ(bot.error, "");
  EXPECT_TRUE(bot.options.autoplay);
  EXPECT_EQ(bot.options.levels, 53U);
  EXPECT_EQ(bot.options.reward, app::Reward::Claim);
  EXPECT_EQ(bot.options.video, app::VideoOutcome::Skip);
  EXPECT_TRUE(bot.options.offline);

  const auto film = parse({"--screenshot", "/tmp/shot.png", "--frames=120"});
  ASSERT_EQ(film.error, "");
  EXPECT_EQ(film.options.screenshotPath, "/tmp/shot.png");
  EXPECT_EQ(film.options.frames, 120U);
  // A screenshot by itself does not switch to headless; checkCombination even refuses the two
  // together.
  EXPECT_FALSE(film.options.headless);

  EXPECT_TRUE(parse({"--version"}).options.version);
  EXPECT_TRUE(parse({"--paths", "--prefs", "/tmp/p.db"}).options.paths);
  // Left out, the level stays empty rather than taking one of the four below, so a caller can tell
  // that nothing was asked.
  EXPECT_FALSE(parse({}).options.logLevel.has_value());
  for (const auto& [text, level] :
       {std::pair{"error", engine::LogLevel::Error},
        std::pair{"warning", engine::LogLevel::Warning}, std::pair{"info", engine::LogLevel::Info},
        std::pair{"debug", engine::LogLevel::Debug}}) {
    // An empty optional is unequal to every level, so this also fails when the option was ignored.
    EXPECT_EQ(parse({"--log-level", text}).options.logLevel, level) << text;
  }
  EXPECT_EQ(parse({}).options.quality, std::nullopt) << "auto unless asked";
  // "auto" spelled out gives Quality::Auto, which is not the same as the empty value of a line
  // without --quality.
  for (const auto& [name, quality] :
       {std::pair{"low", app::Quality::Low}, std::pair{"medium", app::Quality::Medium},
        std::pair{"high", app::Quality::High}, std::pair{"auto", app::Quality::Auto}}) {
    const std::string argument = std::string("--quality=") + name;
    EXPECT_EQ(parse({argument}).options.quality, quality) << name;
  }
}

TEST(CommandLineTest, EachBadLineIsRefusedWithOneLineNamingTheOption) {
  struct Case {
    std::vector<std::string_view> arguments;
    const char* error;
  };
  // Several rows sit just outside a range: --frames 2147483648, --levels 0, --courtyard 0 and 13.
  // "-5" after --frames is read as its value, not as another option. A missing value is worded by
  // kind: a number or path says it needs one, while a choice lists its words and shows ''. Case
  // matters, so INFO is refused. Control characters and the backslash appear as hex: fail, a
  // carriage return and a backslash become fail\x0d\x5c. Escaping the backslash too keeps a typed
  // \x0d distinct from a real carriage return.
  const Case cases[] = {
      {{"--bogus"}, "unknown option '--bogus'"},
      // Control characters are written out, so the message stays one line.
      {{"-o\n1"}, "unknown option '-o\\x0a1'"},
      {{"--video", "fail\r\\"}, "option --video takes finish, skip or fail, not 'fail\\x0d\\x5c'"},
      {{"-x"}, "unknown option '-x'"},
      {{"level"}, "unexpected argument 'level'"},
      {{"--frames"}, "option --frames needs a value"},
      {{"--frames", "abc"}, "option --frames needs a whole number from 0 to 2147483647, not 'abc'"},
      {{"--frames", "-5"}, "option --frames needs a whole number from 0 to 2147483647, not '-5'"},
      {{"--frames=12x"}, "option --frames needs a whole number from 0 to 2147483647, not '12x'"},
      {{"--frames", "2147483648"},
       "option --frames needs a whole number from 0 to 2147483647, not '2147483648'"},
      {{"--frames", "18446744073709551615"},
       "option --frames needs a whole number from 0 to 2147483647, not '18446744073709551615'"},
      {{"--seed", ""}, "option --seed needs a whole number from 0 to 18446744073709551615, not ''"},
      {{"--seed", "99999999999999999999999"},
       "option --seed needs a whole number from 0 to 18446744073709551615, not "
       "'99999999999999999999999'"},
      {{"--levels", "2147483648"},
       "option --levels needs a whole number from 1 to 2147483647, not '2147483648'"},
      {{"--levels", "-1"}, "option --levels needs a whole number from 1 to 2147483647, not '-1'"},
      {{"--frames", "1", "--frames", "2"}, "option --frames is given twice"},
      {{"--prefs"}, "option --prefs needs a file path"},
      {{"--prefs="}, "option --prefs needs a file path"},
      {{"--headless=yes"}, "option --headless takes no value"},
      {{"--levels", "0"}, "option --levels needs a whole number from 1 to 2147483647, not '0'"},
      {{"--reward", "later"}, "option --reward takes nothanks, claim or home, not 'later'"},
      {{"--reward"}, "option --reward takes nothanks, claim or home, not ''"},
      {{"--video", "maybe"}, "option --video takes finish, skip or fail, not 'maybe'"},
      {{"--offline=1"}, "option --offline takes no value"},
      {{"--screenshot"}, "option --screenshot needs a file path"},
      {{"--screenshot="}, "option --screenshot needs a file path"},
      {{"--screenshot", "a.png", "--screenshot", "b.png"}, "option --screenshot is given twice"},
      {{"--version=2"}, "option --version takes no value"},
      {{"--paths=/tmp"}, "option --paths takes no value"},
      {{"--log-level", "loud"},
       "option --log-level takes error, warning, info or debug, not 'loud'"},
      {{"--log-level"}, "option --log-level takes error, warning, info or debug, not ''"},
      {{"--log-level=INFO"}, "option --log-level takes error, warning, info or debug, not 'INFO'"},
      {{"--log-level", "info", "--log-level", "debug"}, "option --log-level is given twice"},
      {{"--log-level", "lou\nd"},
       "option --log-level takes error, warning, info or debug, not 'lou\\x0ad'"},
      {{"--quality", "ultra"}, "option --quality takes low, medium, high or auto, not 'ultra'"},
      {{"--quality=low", "--quality=high"}, "option --quality is given twice"},
      {{"--record"}, "option --record needs a file path"},
      {{"--replay="}, "option --replay needs a file path"},
      {{"--record", "a", "--record", "b"}, "option --record is given twice"},
      {{"--courtyard", "0"}, "option --courtyard needs a whole number from 1 to 12, not '0'"},
      {{"--courtyard", "13"}, "option --courtyard needs a whole number from 1 to 12, not '13'"},
      {{"--courtyard"}, "option --courtyard needs a value"},
      {{"--courtyard=2", "--courtyard=3"}, "option --courtyard is given twice"},
  };
  for (const Case& c : cases) {
    const auto parsed = parse(c.arguments);
    EXPECT_EQ(parsed.error, c.error);
    // Not covered by the comparison above: a raw line break in both the message and its table row
    // would pass there.
    EXPECT_EQ(parsed.error.find('\n'), std::string::npos);
  }
}

TEST(CommandLineTest, HelpListsEveryOption) {
  const std::string text = app::usage();
  // The value's placeholder is part of the search, so "--frames N" must stand in the text just so.
  // The list is kept by hand; a new option is checked only once it is added here.
  for (const char* option :
       {"--headless", "--frames N", "--seed S", "--prefs PATH", "--help", "--autoplay",
        "--levels N", "--reward R", "--video V", "--offline", "--screenshot FILE", "--log-level L",
        "--paths", "--version", "--quality Q", "--record FILE", "--replay FILE", "--courtyard N"}) {
    EXPECT_NE(text.find(option), std::string::npos) << option;
  }
}

// Each line parses; whether its options go together is a second question, answered in one line.
TEST(CommandLineTest, OptionsThatDoNotGoTogetherAreNamed) {
  struct Case {
    std::vector<std::string_view> arguments;
    const char* misfit;  // empty: the line is good
  };
  // Some rows break more than one rule and so fix which message wins. --headless with --autoplay
  // alone is told about --levels, not --frames. --replay with --record gets its own message, while
  // --replay with --courtyard, --seed or --prefs gets the general one. --headless passes without
  // --frames when --replay, --courtyard, or --autoplay with --levels is there. --courtyard takes
  // --frames together with --screenshot, but not with --headless.
  const Case cases[] = {
      {{}, ""},
      {{"--seed", "4", "--prefs", "/tmp/p"}, ""},
      {{"--screenshot", "s.png", "--frames", "120"}, ""},
      {{"--autoplay", "--levels", "1", "--screenshot", "s.png", "--frames", "9"}, ""},
      {{"--autoplay", "--levels", "2", "--reward", "claim"}, ""},
      {{"--headless", "--frames", "5"}, ""},
      {{"--headless", "--autoplay", "--levels", "2"}, ""},
      {{"--headless"}, "--headless needs --frames N (see --help)"},
      {{"--autoplay"}, "--autoplay needs --levels N (see --help)"},
      {{"--headless", "--autoplay"}, "--autoplay needs --levels N (see --help)"},
      {{"--levels", "3"}, "--levels, --reward, --video and --offline go with --autoplay"},
      {{"--offline"}, "--levels, --reward, --video and --offline go with --autoplay"},
      {{"--frames", "3"}, "--frames N goes with --headless or --screenshot FILE (see --help)"},
      {{"--screenshot", "s.png"}, "--screenshot FILE needs --frames N"},
      {{"--headless", "--frames", "3", "--screenshot", "s.png"},
       "--screenshot needs the window; leave out --headless"},
      {{"--quality", "low", "--autoplay", "--levels", "1"}, ""},
      {{"--headless", "--frames", "3", "--quality", "low"},
       "--quality needs the window; leave out --headless"},
      {{"--record", "r", "--autoplay", "--levels", "1"}, ""},
      {{"--record", "r", "--headless", "--frames", "9"}, ""},
      {{"--replay", "r", "--headless"}, ""},
      {{"--replay", "r", "--headless", "--log-level", "debug"}, ""},
      {{"--replay", "r"}, ""},
      {{"--headless", "--courtyard", "12", "--seed", "3", "--prefs", "/tmp/p"}, ""},
      {{"--courtyard", "3"},
       "--courtyard N runs headless, or in the window with --screenshot FILE --frames N"},
      {{"--courtyard", "3", "--screenshot", "s.png", "--frames", "600"}, ""},
      {{"--headless", "--courtyard", "3", "--autoplay", "--levels", "1"},
       "--courtyard N goes with neither --autoplay, --record nor --headless --frames"},
      {{"--headless", "--courtyard", "3", "--frames", "9"},
       "--courtyard N goes with neither --autoplay, --record nor --headless --frames"},
      {{"--replay", "r", "--headless", "--courtyard", "2"},
       "--replay FILE takes only --headless and --log-level: the recording holds the rest"},
      {{"--replay", "r", "--headless", "--record", "s"},
       "--replay plays a recording; it cannot be recorded again"},
      {{"--replay", "r", "--headless", "--seed", "4"},
       "--replay FILE takes only --headless and --log-level: the recording holds the rest"},
      {{"--replay", "r", "--headless", "--prefs", "/tmp/p"},
       "--replay FILE takes only --headless and --log-level: the recording holds the rest"},
  };
  for (const Case& c : cases) {
    const auto parsed = parse(c.arguments);
    // A row that does not even parse would say nothing about combinations, so it ends the test
    // instead of being compared.
    ASSERT_EQ(parsed.error, "");
    // The label is the first argument; the row without arguments needs the fixed text because
    // front() on an empty vector is undefined.
    EXPECT_EQ(app::checkCombination(parsed.options), c.misfit)
        << (c.arguments.empty() ? "(nothing)" : c.arguments.front());
  }
}

}  // namespace
