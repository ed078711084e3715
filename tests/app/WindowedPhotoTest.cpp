#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/WindowedPlayer.h"
#include "e2e/GameHarness.h"
#include "engine/prefs/PreferenceBackend.h"
#include "support/Command.h"
#include "support/Picture.h"
#include "support/TemporaryDirectory.h"

namespace {

namespace fs = std::filesystem;
using testsupport::load;
using testsupport::Picture;

constexpr int kWidth = 540;
constexpr int kHeight = 960;

// The mean difference per channel of two pictures inside a box of window pixels.
double differenceIn(const Picture& a, const Picture& b, int left, int top, int right, int bottom) {
  double sum = 0;
  long count = 0;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      for (int c = 0; c < 3; ++c)
        sum += std::abs(static_cast<int>(a.at(x, y)[c]) - static_cast<int>(b.at(x, y)[c]));
      count += 3;
    }
  }
  return sum / static_cast<double>(count);
}

// In the window, as a player would: play, P opens the photo mode, a click on the shutter keeps a
// picture beside the store (where F12 keeps its own), then F12 in the photo mode, P to close it
// and F12 again. The shutter's picture is the photo mode's frame without its controls: the same
// still view as F12's in the photo mode, but no shutter; and none of the game's interface,
// which F12's after closing shows again.
TEST(WindowedPhotoTest, TheShutterKeepsThePictureBesideTheStoreWithoutAnyControls) {
  if (!fs::exists("/usr/bin/xvfb-run") || !fs::exists("/usr/bin/xdotool")) {
    GTEST_SKIP() << "xvfb-run or xdotool is not installed";
  }
  testsupport::TemporaryDirectory temporary{"firecracker-photo"};
  const fs::path prefs = temporary / "prefs.sqlite3";
  engine::PreferenceMap store = e2e::storeForSetUp(12);
  store["HandAnim"] = 1;
  windowed::writeStore(prefs, store);
  const fs::path script = temporary / "photo.sh";
  // The shutter sits low in the middle of the window, just above where the play button was.
  std::ofstream(script) << windowed::scriptStart("--seed 7 --quality high", 120)
                        << "xdotool mousemove --window \"$w\" 270 840 click 1\n"
                           "sleep 1\n"
                           "xdotool key p\n"
                           "sleep 0.6\n"
                           "xdotool mousemove --window \"$w\" 270 830 click 1\n"
                           "sleep 1.1\n"
                           "xdotool key F12\n"
                           "sleep 1.1\n"
                           "xdotool key p\n"
                           "sleep 0.6\n"
                           "xdotool key F12\n"
                           "sleep 1.1\n"
                           "kill -TERM $pid\n"
                           "wait $pid\n";
  const std::string command = "ALSOFT_DRIVERS=null xvfb-run -a -s '-screen 0 " +
                              std::to_string(kWidth) + "x" + std::to_string(kHeight) +
                              "x24' bash " + script.string() + " " FS_FIRECRACKER " " +
                              prefs.string() + " " + (temporary / "frames.log").string() + " 2>&1";
  const auto [code, output] = testsupport::runCommand(command);
  ASSERT_EQ(code, 0) << output;

  std::vector<fs::path> shots;
  for (const auto& entry : fs::directory_iterator(temporary.path())) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("screenshot-") && name.ends_with(".png")) shots.push_back(entry.path());
  }
  std::sort(shots.begin(), shots.end(), [](const fs::path& a, const fs::path& b) {
    return fs::last_write_time(a) < fs::last_write_time(b);
  });
  ASSERT_EQ(shots.size(), 3U) << output;
  std::vector<Picture> pictures;
  for (const fs::path& shot : shots) {
    pictures.push_back(load(shot));
    ASSERT_EQ(pictures.back().width, kWidth) << shot;
    ASSERT_EQ(pictures.back().height, kHeight) << shot;
  }
  const Picture& shutter = pictures[0];
  const Picture& inPhotoMode = pictures[1];
  const Picture& closed = pictures[2];
  EXPECT_LT(differenceIn(shutter, inPhotoMode, 0, 150, kWidth, 650), 1.0)
      << "the game's time stood still between the two pictures";
  EXPECT_GT(differenceIn(shutter, inPhotoMode, 230, 790, 310, 870), 20.0)
      << "the shutter is in F12's picture only";
  // The coin counter at the top right.
  EXPECT_GT(differenceIn(shutter, closed, 360, 30, 510, 80), 10.0)
      << "the game's interface is back after closing, and was not in the photo";
}

}  // namespace
