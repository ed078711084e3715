#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/ReplayFormat.h"

namespace app {

// A recording that cannot be written, or read back: one line saying why.
class ReplayFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Writes a recording record by record as the run goes (the format is in ReplayFormat.h). Its
// buffer keeps its capacity, so a frame's record allocates nothing once the run is warm.
class ReplayWriter {
 public:
  // Creates (or empties) the file; throws ReplayFileError when it cannot.
  explicit ReplayWriter(const std::filesystem::path& path);
  ~ReplayWriter();
  ReplayWriter(const ReplayWriter&) = delete;
  ReplayWriter& operator=(const ReplayWriter&) = delete;

  void header(const std::string& version, std::uint64_t seed, const RunProfile& profile,
              const engine::PreferenceMap& store);
  void frame(const RecordedFrame& frame);
  // The digest after frame `frame`, written as its changes from the last one.
  void digest(std::uint32_t frame, const engine::Digest::Entries& entries);
  // The last record; throws ReplayFileError when anything of the file could not be written.
  void end(std::uint32_t frames, const engine::PreferenceMap& store);

 private:
  void begin(char tag);
  void finishRecord();
  void u8(std::uint8_t value);
  void u32(std::uint32_t value);
  void u64(std::uint64_t value);
  void f32(float value);
  void f64(double value);
  void str(std::string_view text);
  void store(const engine::PreferenceMap& contents);
  // A digest's key by its number, named the first time it is used.
  void key(const std::string& name);

  std::filesystem::path path_;
  std::FILE* file_ = nullptr;
  std::vector<std::uint8_t> record_;
  engine::Digest::Entries previous_;
  std::map<std::string, std::uint32_t, std::less<>> keys_;
};

// Writes a whole recording at once (one read back, or made by hand); throws ReplayFileError.
void writeRecording(const std::filesystem::path& path, const Recording& recording);

}  // namespace app
