#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "app/LighterFinger.h"
#include "app/WindowedPlayer.h"
#include "e2e/GameHarness.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/prefs/PreferenceBackend.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEffect.h"
#include "platform/SqlitePreferenceBackend.h"
#include "support/Command.h"
#include "support/Picture.h"
#include "support/TemporaryDirectory.h"

namespace {

namespace fs = std::filesystem;
using testsupport::difference;
using testsupport::load;
using testsupport::Picture;

constexpr int kWidth = 540;
constexpr int kHeight = 960;
// The longest show of all: a spinning wheel, some fifteen seconds from the ignition to the
// reward popup, time enough to turn the view three times and zoom out.
constexpr int kSetUp = 50;
// The banner at the foot of the window, drawn over the view during a level.
constexpr int kBannerRows = 80;

// A returning player whose next level is the wheel, with the hints already seen.
engine::PreferenceMap playerStore() {
  engine::PreferenceMap store = e2e::storeForSetUp(kSetUp);
  store["HandAnim"] = 1;
  store["SwipeAnim"] = 1;
  return store;
}

// Where a player's finger goes at the start of that level, in the window's pixels from its
// top-left: it presses the lighter and drags it so the flame lands on the fuse's tip. Taken
// from the same scene headless, through its camera, so the drag follows the framing.
struct LighterDrag {
  glm::ivec2 press{0};
  glm::ivec2 release{0};
};

LighterDrag lighterDrag() {
  e2e::GameHarness game(7, playerStore());
  game.engine().screen().width = kWidth;
  game.engine().screen().height = kHeight;
  game.tap("GamePlayPop/PlayBtn");
  game.step(10);
  const engine::Camera& camera = *game.lighter().cam;
  engine::SceneObject* fuse = app::fuseOf(game.engine());
  const engine::ParticleEffect* flame = game.lighter().Flame.get();
  if (fuse == nullptr || flame == nullptr) return {};
  const glm::vec2 lighter(camera.worldToScreenPoint(game.lighter().transform().position()));
  const glm::vec2 flameAt(camera.worldToScreenPoint(flame->transform().position()));
  const glm::vec2 tip(camera.worldToScreenPoint(fuse->transform().position()));
  // The lighter moves with the finger in the plane of the screen: the flame keeps its offset.
  const glm::vec2 release = tip - (flameAt - lighter);
  const auto window = [](glm::vec2 p) {
    return glm::ivec2(glm::round(glm::vec2(p.x, static_cast<float>(kHeight) - p.y)));
  };
  return {window(lighter), window(release)};
}

// What is wrong with one row of the picture, or empty: the clear colour showing through (the
// empty world under the horizon), or one flat colour across it (land that is not drawn).
std::string faultOfRow(const Picture& picture, int y) {
  int cleared = 0;
  std::set<unsigned> colours;
  for (int x = 0; x < picture.width; ++x) {
    const unsigned char* p = picture.at(x, y);
    if (p[0] == 0 && p[1] == 0 && p[2] == 0) ++cleared;
    colours.insert((static_cast<unsigned>(p[0]) << 16U) | (static_cast<unsigned>(p[1]) << 8U) |
                   p[2]);
  }
  if (cleared > picture.width / 50) return std::to_string(cleared) + " pixels of the clear colour";
  if (colours.size() < 12) return "a flat colour (" + std::to_string(colours.size()) + " colours)";
  return "";
}

// The square closes on every side: turned by a quarter, a half and three quarters with a
// player's drags in the window (175 pixels a quarter), and zoomed out to the far view's widest,
// no row of the picture below the horizon shows the empty world or one flat colour.
TEST(WindowedViewTurnTest, EveryTurnAndTheWidestZoomShowLandBelowTheHorizon) {
  if (!fs::exists("/usr/bin/xvfb-run") || !fs::exists("/usr/bin/xdotool")) {
    GTEST_SKIP() << "xvfb-run or xdotool is not installed";
  }
  const LighterDrag drag = lighterDrag();
  ASSERT_NE(drag.press, drag.release) << "no lighter or fuse in the level's scene";
  testsupport::TemporaryDirectory temporary{"firecracker-turns"};
  const fs::path prefs = temporary / "prefs.sqlite3";
  windowed::writeStore(prefs, playerStore());
  const fs::path script = temporary / "turns.sh";
  // Each picture is taken with F12, as a player would, beside the store.
  std::ofstream(script)
      << windowed::scriptStart("--seed 7", 300)
      << "xdotool mousemove --window \"$w\" 270 840 click 1\n"
         "sleep 1\n"
         "xdotool mousemove --window \"$w\" $4 $5 mousedown 1\n"
         "sleep 0.4\n"
         "for s in 1 2 3 4 5 6 7 8; do\n"
         "  xdotool mousemove --window \"$w\" $(($4 + ($6 - $4) * s / 8)) $(($5 + ($7 - $5) * s / "
         "8))\n"
         "  sleep 0.08\n"
         "done\n"
         "sleep 1.5\n"
         "xdotool mouseup 1\n"
         "sleep 2\n"
         "shoot() { xdotool key F12; sleep 1.1; }\n"
         "shoot\n"
         "for turn in 1 2 3; do\n"
         "  xdotool mousemove --window \"$w\" 100 600 mousedown 1\n"
         "  sleep 0.4\n"
         "  for s in 1 2 3 4 5; do xdotool mousemove_relative 35 0; sleep 0.1; done\n"
         "  sleep 0.4\n"
         "  xdotool mouseup 1\n"
         "  sleep 0.5\n"
         "  shoot\n"
         "done\n"
         "xdotool mousemove --window \"$w\" 270 400 click --repeat 12 --delay 60 5\n"
         "sleep 1.5\n"
         "shoot\n"
         "kill -TERM $pid\n"
         "wait $pid\n";
  const std::string command =
      "ALSOFT_DRIVERS=null xvfb-run -a -s '-screen 0 " + std::to_string(kWidth) + "x" +
      std::to_string(kHeight) + "x24' bash " + script.string() + " " FS_FIRECRACKER " " +
      prefs.string() + " " + (temporary / "frames.log").string() + " " +
      std::to_string(drag.press.x) + " " + std::to_string(drag.press.y) + " " +
      std::to_string(drag.release.x) + " " + std::to_string(drag.release.y) + " 2>&1";
  const auto [code, output] = testsupport::runCommand(command);
  ASSERT_EQ(code, 0) << output;

  std::vector<fs::path> shots;
  for (const auto& entry : fs::directory_iterator(temporary.path())) {
    if (entry.path().filename().string().starts_with("screenshot-")) shots.push_back(entry.path());
  }
  std::sort(shots.begin(), shots.end(), [](const fs::path& a, const fs::path& b) {
    return fs::last_write_time(a) < fs::last_write_time(b);
  });
  // Before the turns, after each of three, and zoomed out.
  ASSERT_EQ(shots.size(), 5U) << output;
  const char* const names[] = {"the far view", "a quarter turn", "a half turn", "three quarters",
                               "the widest zoom"};
  std::vector<Picture> pictures;
  for (const fs::path& shot : shots) {
    pictures.push_back(load(shot));
    ASSERT_EQ(pictures.back().width, kWidth) << shot;
    ASSERT_EQ(pictures.back().height, kHeight) << shot;
  }
  for (std::size_t i = 1; i < pictures.size(); ++i) {
    SCOPED_TRACE(names[i]);
    EXPECT_GT(difference(pictures[i], pictures[i - 1]), 4) << "the view did not move";
    // The camera looks level, so the horizon is the middle row; the banner covers the foot.
    int faults = 0;
    for (int y = kHeight / 2 + 8; y < kHeight - kBannerRows && faults < 5; ++y) {
      const std::string fault = faultOfRow(pictures[i], y);
      if (!fault.empty()) {
        ADD_FAILURE() << "row " << y << ": " << fault << " (" << shots[i].filename() << ")";
        ++faults;
      }
    }
  }
}

}  // namespace
