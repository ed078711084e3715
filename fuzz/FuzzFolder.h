#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

// A folder of the fuzz target's own under the temporary directory, made on first use and kept
// for the process: "fs-fuzz-<name>-XXXXXX".
inline const std::filesystem::path& fuzzFolder(const char* name) {
  static const std::filesystem::path made = [name] {
    std::string pattern =
        (std::filesystem::temp_directory_path() / ("fs-fuzz-" + std::string(name) + "-XXXXXX"))
            .string();
    if (mkdtemp(pattern.data()) == nullptr) __builtin_trap();
    return std::filesystem::path(pattern);
  }();
  return made;
}
