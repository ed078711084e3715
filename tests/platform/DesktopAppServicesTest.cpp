#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/DesktopAppServices.h"
#include "support/TemporaryDirectory.h"

namespace {

namespace fs = std::filesystem;

// Puts a stand-in xdg-open first on PATH that writes each argument it gets on its own line.
class DesktopAppServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path script = dir / "xdg-open";
    std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >> '"
                          << (dir / "calls").string() << "'\n";
    fs::permissions(script, fs::perms::owner_all);
    const char* path = std::getenv("PATH");
    savedPath = path != nullptr ? path : "";
    setenv("PATH", (dir.string() + ":" + savedPath).c_str(), 1);
  }
  void TearDown() override { setenv("PATH", savedPath.c_str(), 1); }

  static std::string contents(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  std::string calls() const { return contents(dir / "calls"); }
  // The opener runs in the background: its output comes when it comes (within seconds).
  std::string callsOnceWritten() const {
    for (int wait = 0; wait < 1000 && !fs::exists(dir / "calls"); ++wait)
      ::usleep(10000);
    ::usleep(50000);
    return calls();
  }

  testsupport::TemporaryDirectory temporary{"firecracker-open"};
  fs::path dir = temporary.path();
  std::string savedPath;
  engine::Log log;
  platform::DesktopAppServices services{log};
};

TEST_F(DesktopAppServicesTest, OpensAWebAddressAsOneArgumentWithoutAShell) {
  services.openUrl("https://example.org/privacy?a=1&b=2; touch pwned");
  EXPECT_EQ(callsOnceWritten(), "https://example.org/privacy?a=1&b=2; touch pwned\n");
  EXPECT_FALSE(fs::exists(dir / "pwned"));
}

// An opener that keeps the browser in the foreground: openUrl returns while it runs, and once it
// ends it is reaped, not left as a zombie of the game.
TEST_F(DesktopAppServicesTest, TheOpenerRunsDetachedAndIsReapedWhenItEnds) {
  const fs::path release = dir / "release";
  std::ofstream(dir / "xdg-open") << "#!/bin/sh\necho $$ > '" << (dir / "pid.tmp").string()
                                  << "'\nmv '" << (dir / "pid.tmp").string() << "' '"
                                  << (dir / "pid").string() << "'\n"
                                  << "i=0; while [ ! -e '" << release.string()
                                  << "' ] && [ $i -lt 600 ]; do sleep 0.05; i=$((i+1)); done\n";
  services.openUrl("https://example.org/privacy");
  for (int wait = 0; wait < 1000 && !fs::exists(dir / "pid"); ++wait)
    ::usleep(10000);
  const std::string pid = contents(dir / "pid").substr(0, contents(dir / "pid").find('\n'));
  ASSERT_FALSE(pid.empty());
  const fs::path process = "/proc/" + pid;
  // The state field of /proc/<pid>/stat: R or S while it runs, Z once it is a zombie.
  const auto state = [&] {
    const std::string stat = contents(process / "stat");
    const auto close = stat.rfind(')');
    return close == std::string::npos || close + 2 >= stat.size() ? '?' : stat[close + 2];
  };
  EXPECT_TRUE(fs::exists(process)) << "openUrl returned while the opener still runs";
  EXPECT_NE(state(), 'Z');
  std::ofstream(release) << "go";
  for (int wait = 0; wait < 1000 && fs::exists(process); ++wait)
    ::usleep(10000);
  EXPECT_FALSE(fs::exists(process)) << "the ended opener was not reaped (state " << state() << ")";
}

TEST_F(DesktopAppServicesTest, RefusesAddressesThatAreNotWebPages) {
  for (const char* address : {"file:///etc/passwd", "--help", "javascript:alert(1)", ""}) {
    services.openUrl(address);
  }
  EXPECT_EQ(calls(), "");
  EXPECT_EQ(log.count(engine::LogLevel::Warning), 4U);
}

TEST_F(DesktopAppServicesTest, TheWallClockReportsTheLocalZonesOffset) {
  const char* saved = std::getenv("TZ");
  const std::string savedZone = saved != nullptr ? saved : "";
  setenv("TZ", "UTC-3", 1);  // POSIX zones count westwards: three hours east of UTC
  tzset();
  EXPECT_EQ(services.utcOffset(services.utcNow()), std::chrono::hours(3));
  if (saved != nullptr) {
    setenv("TZ", savedZone.c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
}

}  // namespace
