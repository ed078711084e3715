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

  std::string calls() const {
    std::ifstream in(dir / "calls");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  testsupport::TemporaryDirectory temporary{"firecracker-open"};
  fs::path dir = temporary.path();
  std::string savedPath;
  engine::Log log;
  platform::DesktopAppServices services{log};
};

TEST_F(DesktopAppServicesTest, OpensAWebAddressAsOneArgumentWithoutAShell) {
  services.openUrl("https://example.org/privacy?a=1&b=2; touch pwned");
  EXPECT_EQ(calls(), "https://example.org/privacy?a=1&b=2; touch pwned\n");
  EXPECT_FALSE(fs::exists(dir / "pwned"));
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
