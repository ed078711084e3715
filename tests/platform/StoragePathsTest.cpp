/*
 * Checks where the preferences database is placed and how its folder is made. The first test hands
 * the environment in as a lookup function, so the real variables of the process play no part. The
 * other two share a fixture with a temporary folder and work on the real file system: one reads
 * back the permission bits of the folders that were made, the other checks the error for a path
 * that cannot be a folder.
 */
#include "platform/StoragePaths.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include "support/TemporaryDirectory.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Keeps the permission, set-id and sticky bits and drops the file type. A failed stat is recorded
// as a test failure and gives 0, as info starts zeroed.
mode_t modeOf(const fs::path& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return info.st_mode & 07777;
}

class StoragePathsTest : public ::testing::Test {
 protected:
  testsupport::TemporaryDirectory temporary_{"fs-paths"};
  fs::path root_ = temporary_.path();
};

TEST(StoragePathsDefaultTest, FollowsTheXdgDataHomeRules) {
  using Variable = std::optional<std::string>;
  struct Case {
    Variable xdgDataHome;
    Variable home;
    const char* expected;  // nullptr: no usable location, StorageError
  };
  // An empty or relative value counts as unset: "data" falls back to HOME, and "data" with
  // "home/ada" leaves nothing usable, so the call throws.
  const Case cases[] = {
      {"/xdg", "/home/ada", "/xdg/firecracker-square/prefs.sqlite3"},
      {"/xdg/", "/home/ada", "/xdg/firecracker-square/prefs.sqlite3"},
      {"/xdg", std::nullopt, "/xdg/firecracker-square/prefs.sqlite3"},
      {std::nullopt, "/home/ada", "/home/ada/.local/share/firecracker-square/prefs.sqlite3"},
      {"", "/home/ada", "/home/ada/.local/share/firecracker-square/prefs.sqlite3"},
      {"data", "/home/ada", "/home/ada/.local/share/firecracker-square/prefs.sqlite3"},
      {std::nullopt, std::nullopt, nullptr},
      {"", "", nullptr},
      {"data", "home/ada", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xdgDataHome.value_or("(unset)") + " / " + c.home.value_or("(unset)"));
    std::map<std::string, Variable, std::less<>> variables{{"XDG_DATA_HOME", c.xdgDataHome},
                                                           {"HOME", c.home}};
    const StoragePaths::Environment environment = [&](std::string_view name) -> Variable {
      const auto it = variables.find(name);
      return it == variables.end() ? std::nullopt : it->second;
    };
    if (c.expected == nullptr) {
      EXPECT_THROW(StoragePaths::defaultPreferencesPath(environment), StorageError);
    } else {
      EXPECT_EQ(StoragePaths::defaultPreferencesPath(environment), fs::path(c.expected));
    }
  }
}

TEST_F(StoragePathsTest, CreatesEveryMissingFolderOwnerOnlyWhateverTheUmask) {
  ::chmod(root_.c_str(), 0755);
  // Mask 0777 strips every permission bit from a new folder, so 0700 cannot come from the mode
  // given to mkdir alone.
  for (const mode_t mask : {mode_t{0}, mode_t{022}, mode_t{0777}}) {
    SCOPED_TRACE("umask " + std::to_string(mask));
    const fs::path top = root_ / ("umask" + std::to_string(mask));
    const fs::path deepest = top / "b" / "c";
    // The umask belongs to the whole process, so it is put back before the checks below.
    // EXPECT_NO_THROW keeps an exception from skipping that.
    const mode_t previous = ::umask(mask);
    EXPECT_NO_THROW(StoragePaths::ensureDirectory(deepest));
    EXPECT_NO_THROW(StoragePaths::ensureDirectory(deepest));  // already there
    ::umask(previous);
    for (const fs::path& folder : {top, top / "b", deepest}) {
      EXPECT_EQ(modeOf(folder), 0700u) << folder;
    }
    EXPECT_TRUE(fs::is_empty(deepest)) << "the write probe must be removed";
  }
  EXPECT_EQ(modeOf(root_), 0755u) << "existing folders keep their mode";
}

TEST_F(StoragePathsTest, UnusableFolderThrowsNamingIt) {
  std::ofstream(root_ / "afile") << "not a folder";
  // The second path runs through a regular file, so no folder can be made below it.
  for (const fs::path& folder : {root_ / "afile", root_ / "afile" / "sub"}) {
    SCOPED_TRACE(folder.string());
    try {
      StoragePaths::ensureDirectory(folder);
      ADD_FAILURE() << "expected a StorageError";
    } catch (const StorageError& error) {
      EXPECT_NE(std::string(error.what()).find(folder.string()), std::string::npos) << error.what();
    }
  }
}

}  // namespace
}  // namespace platform
