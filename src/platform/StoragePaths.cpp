/*
 * Works out where the preferences file belongs, prepares its folder and screens out paths that
 * could not hold a lasting store. The location comes from environment variables read through a
 * replaceable function, so a caller can supply its own values. Folder problems end in a
 * StorageError, while an unsuitable store path is only described in a returned string, leaving the
 * decision to the caller.
 */
#include "platform/StoragePaths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace platform {
namespace {

constexpr std::string_view kGameFolder = "firecracker-square";
constexpr std::string_view kPreferencesFile = "prefs.sqlite3";
constexpr mode_t kDirectoryMode = 0700;

std::optional<std::filesystem::path> absoluteVariable(const StoragePaths::Environment& environment,
                                                      std::string_view name) {
  const std::optional<std::string> value = environment(name);
  if (!value || value->empty()) return std::nullopt;
  std::filesystem::path path(*value);
  if (!path.is_absolute()) return std::nullopt;
  return path;
}

[[noreturn]] void fail(const std::filesystem::path& dir, const std::string& why) {
  throw StorageError("cannot use the directory " + dir.string() + ": " + why);
}

// The error number comes in as an argument because building the path text could change errno
// before it is read.
std::string errnoText(const std::filesystem::path& path, int error) {
  return path.string() + ": " + std::strerror(error);
}

}  // namespace

std::optional<std::string> StoragePaths::processEnvironment(std::string_view name) {
  // A string_view need not end in a null character, which getenv requires, hence the temporary
  // string.
  const char* value = std::getenv(std::string(name).c_str());
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

std::filesystem::path StoragePaths::defaultPreferencesPath(const Environment& environment) {
  std::optional<std::filesystem::path> dataHome = absoluteVariable(environment, "XDG_DATA_HOME");
  if (!dataHome) {
    const std::optional<std::filesystem::path> home = absoluteVariable(environment, "HOME");
    if (!home) {
      throw StorageError(
          "cannot find where to keep the preferences: neither XDG_DATA_HOME nor HOME is an "
          "absolute path");
    }
    // With HOME=/home/u and no usable XDG_DATA_HOME, the result is
    // /home/u/.local/share/firecracker-square/prefs.sqlite3.
    dataHome = *home / ".local" / "share";
  }
  return *dataHome / kGameFolder / kPreferencesFile;
}

// Walks down from the first component: for /a/b it checks /a, then /a/b, so each parent exists
// before its child is made. Directories that already exist keep their mode.
void StoragePaths::ensureDirectory(const std::filesystem::path& dir) {
  std::filesystem::path prefix;
  for (const std::filesystem::path& part : dir) {
    if (part.empty()) continue;  // the trailing separator of "a/b/"
    prefix /= part;
    struct stat info {};
    // stat follows symbolic links, so a link to a directory is accepted as one.
    if (::stat(prefix.c_str(), &info) == 0) {
      if (!S_ISDIR(info.st_mode)) fail(dir, prefix.string() + " is not a directory");
      continue;
    }
    if (errno != ENOENT) fail(dir, errnoText(prefix, errno));
    if (::mkdir(prefix.c_str(), kDirectoryMode) != 0) {
      if (errno != EEXIST) fail(dir, errnoText(prefix, errno));
      continue;  // made by someone else meanwhile; the next component's stat checks it
    }
    // mkdir's mode passes through the umask; the game's folders are exactly owner-only.
    if (::chmod(prefix.c_str(), kDirectoryMode) != 0) fail(dir, errnoText(prefix, errno));
  }

  // Modes say nothing when running as root, or on a read-only mount: only a real file tells.
  std::string probe = (dir / ".write-probe-XXXXXX").string();
  // mkstemp replaces the X characters inside probe itself, so the unlink below removes the very
  // file created here.
  const int fd = ::mkstemp(probe.data());
  if (fd < 0) fail(dir, "cannot create a file in it: " + std::string(std::strerror(errno)));
  ::close(fd);
  if (::unlink(probe.c_str()) != 0) {
    fail(dir, "cannot remove a file from it: " + std::string(std::strerror(errno)));
  }
}

}  // namespace platform

namespace platform {

// The name checks come before stat, so they hold even when nothing exists at the path; an empty
// result means no objection.
std::string StoragePaths::whyNotDurable(const std::filesystem::path& path) {
  const std::string name = path.string();
  if (name.empty()) return "an empty name";
  if (name == ":memory:") return "SQLite's name for a store in memory, which saves nothing";
  if (name.starts_with("file:")) {
    return "an SQLite URI; give the file's path (a URI may keep the store in memory)";
  }
  struct stat info {};
  if (::stat(name.c_str(), &info) != 0) return "";  // absent: the game creates it
  if (S_ISREG(info.st_mode)) return "";
  if (S_ISDIR(info.st_mode)) return "a folder, not a file";
  return "not a regular file (a device, pipe or socket keeps nothing)";
}

}  // namespace platform
