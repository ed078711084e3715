#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

// The game cannot keep its preferences: main() reports it and exits with status 1. The message
// names the path that failed.
class StorageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Another running game holds the store.
class StoreInUse : public StorageError {
 public:
  using StorageError::StorageError;
};

// Where the desktop game keeps its files, following the XDG base directory rules.
class StoragePaths {
 public:
  // The value of an environment variable, or nullopt when it is unset.
  using Environment = std::function<std::optional<std::string>(std::string_view name)>;

  // The environment of this process.
  static std::optional<std::string> processEnvironment(std::string_view name);

  // $XDG_DATA_HOME/firecracker-square/prefs.sqlite3, where an unset, empty or relative
  // XDG_DATA_HOME means $HOME/.local/share. Throws StorageError when HOME is needed and is not
  // an absolute path either.
  static std::filesystem::path defaultPreferencesPath(
      const Environment& environment = processEnvironment);

  // Creates every missing component of dir with mode 0700 whatever the umask, then proves that
  // dir takes new files by creating and removing one. Throws StorageError naming dir otherwise.
  static void ensureDirectory(const std::filesystem::path& dir);

  // Why a store at this path could keep nothing (SQLite's in-memory or URI names, a device, a
  // folder, a pipe), or empty when it is a file path. The game takes every name as a plain path;
  // these it refuses rather than play a session that saves nothing.
  static std::string whyNotDurable(const std::filesystem::path& path);
};

}  // namespace platform
