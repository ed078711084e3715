#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceBackend.h"
#include "platform/SqlitePreferenceBackend.h"
#include "support/Command.h"
#include "support/Picture.h"
#include "support/TemporaryDirectory.h"

namespace {

namespace fs = std::filesystem;
using testsupport::difference;
using testsupport::load;
using testsupport::Picture;

std::size_t distinctColours(const Picture& picture) {
  std::vector<bool> seen(1U << 24U, false);
  std::size_t count = 0;
  for (std::size_t i = 0; i < picture.rgb.size(); i += 3) {
    const unsigned key = (picture.rgb[i] << 16U) | (picture.rgb[i + 1] << 8U) | picture.rgb[i + 2];
    if (!seen[key]) {
      seen[key] = true;
      ++count;
    }
  }
  return count;
}

// The real game in its window on a virtual display: the bot plays the first level, and the
// pictures of the home panel, the detonation and the reward popup show what a player would see.
TEST(WindowSmokeTest, TheBotPlaysALevelInTheWindowAndEveryMomentLooksRight) {
  if (!fs::exists("/usr/bin/xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
  testsupport::TemporaryDirectory temporary{"firecracker-smoke"};
  const fs::path shots = temporary / "shots";
  // The sanitizer build's leak check leaves out only the system libraries (config/lsan.supp).
  const auto [code, output] = testsupport::runCommand(
      "xvfb-run -a -s '-screen 0 "
      "1080x1920x24' " FS_FIRECRACKER " --autoplay --levels 1 --seed 7 --shots " +
      shots.string() + " --prefs " + (temporary / "prefs.sqlite3").string() + " 2>&1");
  ASSERT_EQ(code, 0) << output;
  EXPECT_NE(output.find("level 1 setup 0 group ground"), std::string::npos) << output;

  const Picture home = load(shots / "level1-home.png");
  const Picture detonation = load(shots / "level1-detonation.png");
  const Picture popup = load(shots / "level1-popup.png");
  for (const Picture* picture : {&home, &detonation, &popup}) {
    ASSERT_EQ(picture->width, 540) << output;
    ASSERT_EQ(picture->height, 960);
    EXPECT_GT(distinctColours(*picture), 1000U) << "a flat picture";
    EXPECT_GT(picture->brightness(0, 0, 1, 1), 40) << "a dark picture";
  }
  EXPECT_GT(difference(home, detonation), 6) << "the home panel and the play look alike";
  EXPECT_GT(difference(detonation, popup), 6) << "the play and the popup look alike";
  EXPECT_GT(difference(home, popup), 6) << "the home panel and the popup look alike";

  // The day sky of the first theme fills the top of the view, the square the bottom.
  const auto sky = detonation.mean(0.05, 0.12, 0.6, 0.28);
  EXPECT_GT(sky[2], sky[0] + 25) << "the top of the view is not a blue sky";
  const auto square = detonation.mean(0.05, 0.7, 0.95, 0.8);
  EXPECT_LT(square[2], square[0] + 25) << "the bottom of the view is not the square";

  // The popup dims the square and puts its green claim button below the middle.
  EXPECT_LT(popup.brightness(0.05, 0.12, 0.6, 0.28),
            0.8 * detonation.brightness(0.05, 0.12, 0.6, 0.28));
  // Below its lettering: the button is 170 units high about 400 below the middle.
  const double claimMiddle = 0.5 + 400.0 / 1920;
  const auto claim = popup.mean(0.4, claimMiddle + 0.025, 0.6, claimMiddle + 0.038);
  EXPECT_GT(claim[1], claim[0] + 30) << "no claim button where the popup puts it";
  EXPECT_GT(claim[1], claim[2] + 30) << "no claim button where the popup puts it";
}

// A player's store whose next level is set-up `number`, written where the game will read it.
void storeForSetUp(const fs::path& file, int number) {
  engine::Log log;
  platform::SqlitePreferenceBackend store(file, log);
  const engine::PreferenceMap values{{"firstaa", std::string("123456")},
                                     {"DefaultVals", 1},
                                     {"FirstCracker", 1},
                                     {"CurrentTheme", std::string("Theme1")},
                                     {"CurrentLighter", std::string("Lighter1")},
                                     {"Theme1", std::string("owned")},
                                     {"Lighter1", std::string("owned")},
                                     {"count", 1},
                                     {"player0", number}};
  std::vector<engine::PreferenceWrite> writes;
  for (const auto& [key, value] : values)
    writes.push_back({key, value});
  ASSERT_TRUE(store.commit(writes));
}

// The far view of a sky shot: the shell opens in the top half of the picture. The burst's own
// pixels are those it made bright since the launch's picture.
TEST(WindowSmokeTest, AFarSkyBurstOpensInTheTopHalfOfThePicture) {
  if (!fs::exists("/usr/bin/xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
  testsupport::TemporaryDirectory temporary{"firecracker-burst"};
  const fs::path shots = temporary / "shots";
  const fs::path prefs = temporary / "prefs.sqlite3";
  storeForSetUp(prefs, 35);
  const auto [code, output] = testsupport::runCommand(
      "ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 xvfb-run -a -s '-screen 0 "
      "1080x1920x24' " FS_FIRECRACKER " --autoplay --levels 1 --seed 7 --shots " +
      shots.string() + " --prefs " + prefs.string() + " 2>&1");
  ASSERT_EQ(code, 0) << output;
  ASSERT_NE(output.find("level 1 setup 35 group skyshot"), std::string::npos) << output;
  const Picture launch = load(shots / "level1-detonation.png");
  const Picture burst = load(shots / "level1-burst.png");
  ASSERT_EQ(burst.width, 540) << output;
  ASSERT_EQ(launch.width, burst.width);
  ASSERT_EQ(launch.height, burst.height);
  long lit = 0;
  long litAbove = 0;
  for (int y = 0; y < burst.height; ++y) {
    for (int x = 0; x < burst.width; ++x) {
      const std::size_t at = (static_cast<std::size_t>(y) * burst.width + x) * 3;
      int now = 0;
      int before = 0;
      for (int c = 0; c < 3; ++c) {
        now += burst.rgb[at + c];
        before += launch.rgb[at + c];
      }
      if (now > 600 && now - before > 150) {
        ++lit;
        if (y < burst.height / 2) ++litAbove;
      }
    }
  }
  EXPECT_GT(lit, 300) << "no burst in the picture";
  EXPECT_GT(static_cast<double>(litAbove), 0.85 * static_cast<double>(lit))
      << litAbove << " of " << lit << " burst pixels in the top half";
}

}  // namespace
