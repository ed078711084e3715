#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <tuple>

#include "support/Command.h"
#include "support/TemporaryDirectory.h"

namespace {

namespace fs = std::filesystem;

// The bot in the real window, where adverts are drawn by the overlay and end on their own: every
// choice at the popup, with every way a video can end, completes its level with the payout it
// should carry (a multiplied reward only after a finished video, else the base reward).
class WindowedBotTest : public ::testing::TestWithParam<std::tuple<const char*, const char*>> {};

TEST_P(WindowedBotTest, CompletesALevelWithThePayoutItChose) {
  if (!fs::exists("/usr/bin/xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
  const auto [reward, video] = GetParam();
  testsupport::TemporaryDirectory temporary{"firecracker-windowbot"};
  const auto [code, output] =
      testsupport::runCommand("xvfb-run -a -s '-screen 0 540x960x24' " FS_FIRECRACKER
                              " --autoplay --levels 1 --seed 11 --reward " +
                              std::string(reward) + " --video " + video + " --prefs " +
                              (temporary / "prefs.sqlite3").string() + " 2>&1");
  ASSERT_EQ(code, 0) << output;
  const auto at = output.find("level 1 setup 0 group ground");
  ASSERT_NE(at, std::string::npos) << output;
  std::istringstream line(output.substr(output.find(" reward ", at) + 8));
  int paid = 0;
  line >> paid;
  const bool multiplied = std::string(reward) == "claim" && std::string(video) == "finish";
  if (multiplied) {
    EXPECT_GE(paid, 200) << output;
    EXPECT_LE(paid, 500) << output;
  } else {
    EXPECT_EQ(paid, 100) << output;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryRewardAndVideo, WindowedBotTest,
                         ::testing::Combine(::testing::Values("nothanks", "claim", "home"),
                                            ::testing::Values("finish", "skip", "fail")),
                         [](const auto& param) {
                           return std::string(std::get<0>(param.param)) + "_" +
                                  std::get<1>(param.param);
                         });

}  // namespace
