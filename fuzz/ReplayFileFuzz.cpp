// Any bytes as a recording: the reader refuses them with a reason or accepts them, never reading
// past the end; what it accepts, written again, reads back to the same file.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "FuzzFolder.h"
#include "app/ReplayReader.h"
#include "app/ReplayWriter.h"

namespace fs = std::filesystem;

namespace {

const fs::path& folder() {
  return fuzzFolder("replay");
}

std::vector<std::uint8_t> written(const app::Recording& recording) {
  const fs::path file = folder() / "again.fcreplay";
  app::writeRecording(file, recording);
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const app::ReadRecording read = app::readRecording(std::span(data, size));
  if (!read.recording) {
    if (read.error.empty() || read.error.find('\n') != std::string::npos) __builtin_trap();
    return 0;
  }
  const std::vector<std::uint8_t> once = written(*read.recording);
  const app::ReadRecording again = app::readRecording(once);
  if (!again.recording) __builtin_trap();
  if (written(*again.recording) != once) __builtin_trap();
  return 0;
}
