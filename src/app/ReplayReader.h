#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "app/ReplayFormat.h"

namespace app {

struct ReadRecording {
  std::optional<Recording> recording;
  std::string error;  // one line when there is no recording: why the file was refused
};

// Reads a whole recording (the format is in ReplayFormat.h), checking every length against
// what is left: a file cut short, damaged, or written by a newer format is refused with one
// line, before anything of it is played.
ReadRecording readRecording(std::span<const std::uint8_t> bytes);
ReadRecording readRecordingFile(const std::filesystem::path& path);

}  // namespace app
