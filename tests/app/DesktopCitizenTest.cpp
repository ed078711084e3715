#include <gtest/gtest.h>
#include <stb_image.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "support/Command.h"
#include "support/TemporaryDirectory.h"

// The game as a desktop program: a quiet start, --version and --paths, the remembered window,
// and the pause while nobody can see it. The window cases run the real binary on a virtual
// display.
namespace {

namespace fs = std::filesystem;

// The display and GL libraries keep memory until the process ends, which a sanitizer's leak
// check would report as the game's; the headless runs check the game's own.
const std::string kOnAVirtualDisplay =
    "ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 xvfb-run -a -s '-screen 0 "
    "1080x1920x24' ";

std::string readFile(const fs::path& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  return lines;
}

class DesktopCitizenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists("/usr/bin/xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
  }

  // Frame 10 of the window on a virtual display; stderr alone lands in `stderr_`.
  testsupport::CommandRun tenFramesInAWindow(const std::string& environment,
                                             const std::string& options = "") {
    const testsupport::CommandRun run = testsupport::runCommand(
        environment + " " + kOnAVirtualDisplay + FS_FIRECRACKER " --screenshot " +
        (dir / "frame.png").string() + " --frames 10 --seed 2 --prefs " + prefs.string() + " " +
        options + " 2>" + (dir / "stderr").string());
    stderr_ = readFile(dir / "stderr");
    return run;
  }

  // The width and height of the picture the last run saved.
  std::pair<int, int> savedPictureSize() const {
    int width = 0, height = 0, channels = 0;
    if (stbi_info((dir / "frame.png").c_str(), &width, &height, &channels) == 0) return {0, 0};
    return {width, height};
  }

  testsupport::TemporaryDirectory dir{"firecracker-desktop"};
  fs::path prefs = dir / "prefs.sqlite3";
  std::string stderr_;
};

// No sound card is the usual case on a server and common on a laptop's first boot: the sound
// libraries' probing (ALSA's nine lines among them) stays out of the player's terminal, and the
// one line that matters is ours. With a device, info names it. At debug, the libraries' lines
// come back, in the game's log.
TEST_F(DesktopCitizenTest, TheSoundDeviceIsReportedInExactlyOneLine) {
  const fs::path emptyAlsa = dir / "no-cards.conf";
  std::ofstream(emptyAlsa) << "";
  const std::string noDevice = "ALSOFT_DRIVERS=alsa ALSA_CONFIG_PATH=" + emptyAlsa.string();
  struct Case {
    std::string environment;
    std::string expected;
  };
  // Besides the sound's line, info names the render quality the window draws at.
  const std::string quality = "[info] render quality high\n";
  for (const Case& c :
       {Case{noDevice, "[warning] no audio device: the game runs silent\n" + quality},
        Case{"ALSOFT_DRIVERS=null", "[info] sound device: No Output\n" + quality}}) {
    SCOPED_TRACE(c.environment);
    const auto run = tenFramesInAWindow(c.environment);
    ASSERT_EQ(run.exitCode, 0) << stderr_;
    EXPECT_EQ(stderr_, c.expected);
  }

  const auto run = tenFramesInAWindow(noDevice, "--log-level debug");
  ASSERT_EQ(run.exitCode, 0) << stderr_;
  EXPECT_NE(stderr_.find("[debug] sound library: ALSA lib"), std::string::npos) << stderr_;
  for (const std::string& line : linesOf(stderr_)) {
    EXPECT_EQ(line.front(), '[') << "a line that is not the game's: " << line;
  }
  EXPECT_EQ(tenFramesInAWindow(noDevice, "--log-level error").exitCode, 0);
  EXPECT_EQ(stderr_, "");
}

TEST(DesktopCommandTest, VersionAndPathsAnswerAndExit) {
  const auto version = testsupport::runCommand(FS_FIRECRACKER " --version 2>&1");
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.output, std::string("firecracker (Firecracker Square) ") + FS_VERSION + "\n");

  testsupport::TemporaryDirectory dir{"firecracker-paths"};
  const auto paths = testsupport::runCommand("env -u XDG_DATA_HOME HOME=" + dir.path().string() +
                                             " " FS_FIRECRACKER " --paths 2>&1");
  EXPECT_EQ(paths.exitCode, 0) << paths.output;
  const std::string folder = (dir / ".local/share/firecracker-square/").string();
  EXPECT_EQ(paths.output, "store:           " + folder + "prefs.sqlite3\n" +
                              "screenshots:     " + folder + "screenshot-<UTC time>.png\n" +
                              "window settings: " + folder + "window.ini\n");
  EXPECT_FALSE(fs::exists(dir / ".local")) << "--paths only tells";

  const auto elsewhere =
      testsupport::runCommand(FS_FIRECRACKER " --paths --prefs /srv/game/p.db 2>&1");
  EXPECT_NE(elsewhere.output.find("window settings: /srv/game/window.ini\n"), std::string::npos)
      << elsewhere.output;
}

// The window comes back where the player left it, unless the file is not one the game wrote or
// that place is on no screen now (the virtual screen is 1080 x 1920): then the default window.
// The saved picture is the window's letterbox, so its size tells which window opened.
TEST_F(DesktopCitizenTest, TheWindowReopensWhereItWasOrElseAtItsDefault) {
  struct Case {
    const char* what;
    const char* file;  // nullptr: no file
    std::pair<int, int> picture;
  };
  const Case cases[] = {
      {"no file", nullptr, {540, 960}},
      {"a place on the screen", "x=20\ny=30\nwidth=300\nheight=600\nfullscreen=0\n", {300, 533}},
      {"damaged", "x=20\ny=30\nwidth=3\x01\x02", {540, 960}},
      {"a key missing", "x=20\ny=30\nwidth=300\nfullscreen=0\n", {540, 960}},
      {"a size out of range", "x=0\ny=0\nwidth=0\nheight=600\nfullscreen=0\n", {540, 960}},
      {"off every screen", "x=5000\ny=40\nwidth=300\nheight=600\nfullscreen=0\n", {540, 960}},
      {"only its edge on the screen",
       "x=1070\ny=40\nwidth=300\nheight=600\nfullscreen=0\n",
       {540, 960}},
      // A window dragged down to a few pixels still fits the game's picture into it.
      {"tiny", "x=10\ny=10\nwidth=2\nheight=3\nfullscreen=0\n", {2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(dir / "window.ini");
    if (c.file != nullptr) std::ofstream(dir / "window.ini") << c.file;
    const auto run = tenFramesInAWindow("ALSOFT_DRIVERS=null");
    ASSERT_EQ(run.exitCode, 0) << stderr_;
    EXPECT_EQ(savedPictureSize(), c.picture) << stderr_;
  }
}

// F11 in the player's window, then the game is told to quit (SIGTERM, which SDL turns into a
// quit as closing the window does): the file beside the store says full screen, with the
// windowed place to come back to; the next start opens full screen, and F11 there brings back
// that window.
TEST_F(DesktopCitizenTest, F11TogglesFullScreenAndTheNextStartRemembersIt) {
  if (!fs::exists("/usr/bin/xdotool")) GTEST_SKIP() << "xdotool is not installed";
  const fs::path script = dir / "f11.sh";
  std::ofstream(script)
      << "timeout 120 \"$1\" --prefs \"$2\" & game=$!\n"
         "w=$(timeout 60 xdotool search --sync --name 'Firecracker Square' | head -n 1)\n"
         "xdotool windowfocus --sync \"$w\" key F11\n"
         "sleep 2\n"
         "kill -TERM $game\n"
         "wait $game\n";
  const std::string command = "ALSOFT_DRIVERS=null " + kOnAVirtualDisplay + "bash " +
                              script.string() + " " FS_FIRECRACKER " " + prefs.string() + " 2>&1";
  const std::string windowed = "x=270\ny=480\nwidth=540\nheight=960\n";
  for (const char* expected : {"fullscreen=1\n", "fullscreen=0\n"}) {
    SCOPED_TRACE(expected);
    const auto run = testsupport::runCommand(command);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string remembered = readFile(dir / "window.ini");
    EXPECT_NE(remembered.find(windowed + expected), std::string::npos) << remembered;
  }
}

// Following the frame rate, the view starts at the level it held when the game last closed, and
// a machine it has not run on at low; a level asked for on the command line leaves the
// remembered one as it was. Each run is told to quit after six seconds, time for a slow start
// but too soon for a try up to hold (300 frames on time, then 120 more), and low cannot go
// lower: the file's level after the run is certain.
TEST_F(DesktopCitizenTest, TheViewStartsAtTheLevelItLastHeldOnThisMachine) {
  const std::string place = "x=20\ny=30\nwidth=540\nheight=960\nfullscreen=0\n";
  struct Case {
    const char* what;
    const char* quality;  // the file's quality line, nullptr: no file
    const char* option;
    const char* started;
    const char* remembered;
  };
  const Case cases[] = {
      {"a new machine", nullptr, "", "render quality low, following the frame rate", "low"},
      {"last held high", "quality=high\n", "", "render quality high, following the frame rate",
       nullptr},
      {"last held low", "quality=low\n", "", "render quality low, following the frame rate", "low"},
      {"high asked for", "quality=low\n", "--quality high", "render quality high\n", "low"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(dir / "window.ini");
    if (c.quality != nullptr) std::ofstream(dir / "window.ini") << place << c.quality;
    const auto run =
        testsupport::runCommand("ALSOFT_DRIVERS=null " + kOnAVirtualDisplay +
                                "timeout -s TERM 6 " FS_FIRECRACKER " --log-level info --prefs " +
                                prefs.string() + " " + c.option + " 2>&1");
    EXPECT_NE(run.output.find(c.started), std::string::npos) << run.output;
    const std::string saved = readFile(dir / "window.ini");
    if (c.remembered != nullptr) {
      EXPECT_NE(saved.find(std::string("\nquality=") + c.remembered + "\n"), std::string::npos)
          << saved;
    }
  }
}

// A level mid-fuse, and the window goes: game time stops (the fuse with it), the store is
// committed, and when the window comes back and has the focus again the level goes on from the
// same moment to its completion. The bot says when the fuse is lit; the script then hides the
// window for two seconds.
TEST_F(DesktopCitizenTest, AFuseWaitsWhileTheWindowIsHidden) {
  if (!fs::exists("/usr/bin/xdotool")) GTEST_SKIP() << "xdotool is not installed";
  const fs::path script = dir / "hide.sh";
  std::ofstream(script)
      << "timeout 300 \"$1\" --autoplay --levels 1 --seed 7 --prefs \"$2\" --log-level debug "
         "2>&1 | while IFS= read -r line; do\n"
         "  printf '%s\\n' \"$line\"\n"
         "  case $line in *'bot: the fuse is lit'*)\n"
         "    w=$(timeout 60 xdotool search --sync --name 'Firecracker Square' | head -n 1)\n"
         "    xdotool windowunmap --sync \"$w\"; sleep 2\n"
         "    xdotool windowmap --sync \"$w\"; xdotool windowfocus --sync \"$w\";;\n"
         "  esac\n"
         "done\n";
  const auto run =
      testsupport::runCommand("ALSOFT_DRIVERS=null " + kOnAVirtualDisplay + "bash " +
                              script.string() + " " FS_FIRECRACKER " " + prefs.string());
  ASSERT_EQ(run.exitCode, 0) << run.output;

  // The number that follows `marker` (searched from `from`), or nullopt.
  auto numberAfter = [&](const std::string& marker, std::size_t from = 0) -> std::optional<double> {
    const std::size_t at = run.output.find(marker, from);
    if (at == std::string::npos) return std::nullopt;
    return std::stod(run.output.substr(at + marker.size()));
  };
  const std::size_t pausedAt = run.output.find("[debug] paused (window ");
  ASSERT_NE(pausedAt, std::string::npos) << run.output;
  const auto paused = numberAfter(") at ", pausedAt);
  const auto resumed = numberAfter("[debug] resumed at ", pausedAt);
  ASSERT_TRUE(paused && resumed) << run.output;
  EXPECT_EQ(*paused, *resumed) << "game time went on while the window was hidden";
  EXPECT_GT(*paused, 0.0);

  const auto ignite = numberAfter("level 1 setup 0 group ground ignite ");
  const auto clear = numberAfter(" clear ", run.output.find("level 1 setup 0"));
  ASSERT_TRUE(ignite && clear) << run.output;
  // The first level's ground bang: 4 s of fuse, then 2.4 s to the popup, each wait ending on
  // the first frame at or after its time, and the window's frames can be a quarter of a second
  // long on a software renderer.
  EXPECT_GE(*clear - *ignite, 6.39) << run.output;
  EXPECT_LT(*clear - *ignite, 6.4 + 3 * 0.25) << run.output;

  // The player's window is remembered for the next start.
  const auto remembered = readFile(dir / "window.ini");
  EXPECT_NE(remembered.find("width=540\nheight=960\n"), std::string::npos) << remembered;
}

}  // namespace
