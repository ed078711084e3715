// "Reduce flashing" measured in the real window: the busiest set-up of each group at night,
// played by the bot with the setting off and on, every frame's mean relative luminance read back
// from the picture at a fixed step of 1/60 s, and the flashes counted per one-second window.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceBackend.h"
#include "platform/SqlitePreferenceBackend.h"
#include "platform/render/Luminance.h"
#include "support/Command.h"
#include "support/TemporaryDirectory.h"

namespace {

namespace fs = std::filesystem;
using platform::FlashCount;

constexpr std::size_t kFramesPerSecond = 60;

struct Busiest {
  const char* group;  // as the bot reports it
  int setUp;
};

// The strongest row of each group: the biggest ground bang and sutli bomb, the strongest
// fountain, the sky shot with the widest shell and its glitter curtain, the multi-shot with the
// most shells, the fastest bright wheel.
const Busiest kBusiest[] = {
    {"ground", 22},  {"sutli", 48},     {"fountain", 30},
    {"skyshot", 41}, {"multishot", 45}, {"wheel", 50},
};

// A returning player at night (the new-year theme, whose own show fills the sky too) whose next
// level is set-up `number`, with flashes reduced or not.
void writeStore(const fs::path& file, int number, bool reduceFlashing) {
  engine::Log log;
  platform::SqlitePreferenceBackend store(file, log);
  const engine::PreferenceMap values{{"firstaa", std::string("123456")},
                                     {"DefaultVals", 1},
                                     {"FirstCracker", 1},
                                     {"SoundPref", 0},
                                     {"MusicPref", 0},
                                     {"CurrentTheme", std::string("Theme9")},
                                     {"CurrentLighter", std::string("Lighter1")},
                                     {"Theme1", std::string("IsAvailable")},
                                     {"Lighter1", std::string("IsAvailable")},
                                     {"count", 1},
                                     {"player0", number},
                                     {"ReduceFlashingPref", reduceFlashing ? 1 : 0}};
  std::vector<engine::PreferenceWrite> writes;
  for (const auto& [key, value] : values)
    writes.push_back({key, value});
  ASSERT_TRUE(store.commit(writes));
}

std::vector<double> readLuminance(const fs::path& file) {
  std::vector<double> series;
  std::ifstream in(file);
  double time = 0, luminance = 0;
  while (in >> time >> luminance)
    series.push_back(luminance);
  return series;
}

// How far the brightest frame stands above the run's usual picture (its median).
double peakAboveMedian(std::vector<double> series) {
  if (series.empty()) return 0;
  const double peak = *std::max_element(series.begin(), series.end());
  std::nth_element(series.begin(), series.begin() + static_cast<long>(series.size() / 2),
                   series.end());
  return peak - series[series.size() / 2];
}

void PrintTo(const Busiest& busiest, std::ostream* out) {
  *out << busiest.group << " set-up " << busiest.setUp;
}

class FlashSafeTest : public ::testing::TestWithParam<Busiest> {};

TEST_P(FlashSafeTest, WithReduceFlashingNoSecondHoldsMoreThanThreeFlashes) {
  if (!fs::exists("/usr/bin/xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
#ifdef __SANITIZE_ADDRESS__
  // A measurement of the picture, the same in every build: the sanitizer build's windowed runs
  // are the smoke tests', and twelve levels drawn in software would only double the wait.
  GTEST_SKIP() << "the picture is measured in the optimised build";
#endif
  const Busiest busiest = GetParam();
  testsupport::TemporaryDirectory temporary{"firecracker-flashes"};
  // Both runs at once, each in its own virtual display; a fixed quality with the glow, so the
  // two differ only in the setting. The software renderer draws with a few threads each, as
  // several of these checks run side by side.
  std::string command = "(";
  for (const bool reduce : {false, true}) {
    const std::string mode = reduce ? "on" : "off";
    const fs::path prefs = temporary / ("prefs-" + mode + ".sqlite3");
    writeStore(prefs, busiest.setUp, reduce);
    command += "LP_NUM_THREADS=3 FS_LUMINANCE_LOG=" + (temporary / ("luminance-" + mode)).string() +
               " ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 xvfb-run -a -s "
               "'-screen 0 1080x1920x24' " FS_FIRECRACKER
               " --autoplay --levels 1 --seed 7 --quality medium --prefs " +
               prefs.string() + " >" + (temporary / ("output-" + mode)).string() + " 2>&1 & ";
  }
  command += "wait)";
  testsupport::runCommand(command);

  FlashCount counted[2]{FlashCount(std::vector<double>{}), FlashCount(std::vector<double>{})};
  double peaks[2] = {0, 0};
  for (const bool reduce : {false, true}) {
    const std::string mode = reduce ? "on" : "off";
    SCOPED_TRACE("reduce flashing " + mode);
    std::ifstream outputFile(temporary / ("output-" + mode));
    std::stringstream output;
    output << outputFile.rdbuf();
    ASSERT_NE(output.str().find("level 1 setup " + std::to_string(busiest.setUp) + " group " +
                                busiest.group),
              std::string::npos)
        << output.str();
    const std::vector<double> series = readLuminance(temporary / ("luminance-" + mode));
    // From the loading screen through the bang to the reward popup: several seconds of frames.
    ASSERT_GT(series.size(), 8 * kFramesPerSecond) << output.str();
    EXPECT_GT(*std::min_element(series.begin(), series.end()), 0.0) << "a black frame";
    counted[reduce ? 1 : 0] = FlashCount(series);
    peaks[reduce ? 1 : 0] = peakAboveMedian(series);
  }
  const int off = counted[0].mostFlashesIn(kFramesPerSecond);
  const int on = counted[1].mostFlashesIn(kFramesPerSecond);
  std::cout << "set-up " << busiest.setUp << " (" << busiest.group << "): most flashes in a second "
            << off << " off, " << on << " on; brightest frame above the median " << peaks[0]
            << " off, " << peaks[1] << " on\n";
  EXPECT_LE(on, 3) << "more than three flashes in a second with flashes reduced";
  EXPECT_LE(on, off);
  // Even with the setting off the bangs of one set-up flash less than three times a second, so
  // the setting shows in how far the picture brightens: with it, no bang brightens the whole
  // picture by as much as a flash's change, and each brightens it by well under half as much.
  EXPECT_LT(peaks[1], FlashCount::kLeastChange);
  EXPECT_LT(peaks[1], 0.5 * peaks[0]);
}

INSTANTIATE_TEST_SUITE_P(BusiestOfEachGroupAtNight, FlashSafeTest, ::testing::ValuesIn(kBusiest),
                         [](const ::testing::TestParamInfo<Busiest>& row) {
                           return std::string(row.param.group);
                         });

}  // namespace
