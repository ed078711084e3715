#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceBackend.h"
#include "platform/SqlitePreferenceBackend.h"

// A player in the real window under a virtual display, played by a shell script of xdotool
// commands, as the windowed tests write them.
namespace windowed {

// The store a windowed run starts on.
inline void writeStore(const std::filesystem::path& file, const engine::PreferenceMap& values) {
  engine::Log log;
  platform::SqlitePreferenceBackend store(file, log);
  std::vector<engine::PreferenceWrite> writes;
  for (const auto& [key, value] : values)
    writes.push_back({key, value});
  ASSERT_TRUE(store.commit(writes));
}

// The script's first lines: the game ($1) on the store $2 with its frame log at $3, started
// with `options` and stopped after `seconds` at the latest; then its window ($w) is found, the
// loading bar is over (the frame log names the active scene, the loading bar's is 0), and the
// window has the focus. $pid is the game's.
inline std::string scriptStart(const std::string& options, int seconds) {
  return "set -u\n"
         "game=$1 prefs=$2 log=$3\n"
         "FS_FRAME_LOG=$log timeout " +
         std::to_string(seconds) + " \"$game\" --prefs \"$prefs\" " + options +
         " & pid=$!\n"
         "w=$(timeout 60 xdotool search --sync --onlyvisible --pid $pid "
         "--name '^Firecracker Square$' | head -n 1)\n"
         "for i in $(seq 1200); do\n"
         "  awk 'NF == 4 && $4 != 0 { up = 1 } END { exit !up }' \"$log\" 2>/dev/null && break\n"
         "  sleep 0.1\n"
         "done\n"
         "sleep 1.5\n"
         "xdotool windowfocus --sync \"$w\"\n";
}

}  // namespace windowed
