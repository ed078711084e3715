/*
 * Writes a recording record by record: begin starts a buffer, the small writers append fields to
 * it, and finishRecord fills in the length and sends it to the file. The calls must come as
 * header, then frames with their digests, then a single end. Failed writes are not reported along
 * the way; end checks for them all at once and closes the file. Key numbers and the previous
 * digest are kept between calls, because digests are written as differences.
 */
#include "app/ReplayWriter.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <variant>

namespace app {

ReplayWriter::ReplayWriter(const std::filesystem::path& path) : path_(path) {
  // Only the player reads it, as the store it holds.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  file_ = fd < 0 ? nullptr : ::fdopen(fd, "wb");
  if (file_ == nullptr) {
    // Saved at once, as close may change errno. The descriptor is closed here because a failed
    // fdopen does not take it over.
    const int error = errno;
    if (fd >= 0) ::close(fd);
    throw ReplayFileError("cannot record to " + path.string() + ": " + std::strerror(error));
  }
  std::fwrite(kReplayMagic, 1, sizeof kReplayMagic, file_);
  record_.clear();
  // Borrows the record buffer to get the format in little-endian bytes; it has no tag or length.
  u32(kReplayFormat);
  std::fwrite(record_.data(), 1, record_.size(), file_);
}

// Closes a file that end never reached; such a recording lacks its 'E' record and the reader
// refuses it.
ReplayWriter::~ReplayWriter() {
  if (file_ != nullptr) std::fclose(file_);
}

void ReplayWriter::begin(char tag) {
  record_.clear();
  u8(static_cast<std::uint8_t>(tag));
  u32(0);  // the length, filled in by finishRecord
}

void ReplayWriter::finishRecord() {
  // The 5 bytes of tag and length do not count. A digest without changes has 8 bytes of payload,
  // so the buffer holds 13 and 13 - 5 = 8 goes into bytes 1 to 4.
  const auto length = static_cast<std::uint32_t>(record_.size() - 5);
  for (int i = 0; i < 4; ++i)
    record_[1 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(length >> (8 * i));
  std::fwrite(record_.data(), 1, record_.size(), file_);
}

void ReplayWriter::u8(std::uint8_t value) {
  record_.push_back(value);
}

void ReplayWriter::u32(std::uint32_t value) {
  for (int i = 0; i < 4; ++i)
    record_.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void ReplayWriter::u64(std::uint64_t value) {
  for (int i = 0; i < 8; ++i)
    record_.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// The bits as they are (memcpy: the browser's library has no std::bit_cast).
void ReplayWriter::f32(float value) {
  std::uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  u32(bits);
}

void ReplayWriter::f64(double value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  u64(bits);
}

void ReplayWriter::str(std::string_view text) {
  u32(static_cast<std::uint32_t>(text.size()));
  record_.insert(record_.end(), text.begin(), text.end());
}

// The size is taken before the insertion, so the first key gets 0 and the third gets 2. A known
// key keeps its number and its text is not written again.
void ReplayWriter::key(const std::string& name) {
  const auto [entry, added] = keys_.try_emplace(name, static_cast<std::uint32_t>(keys_.size()));
  u32(entry->second);
  if (added) str(name);
}

void ReplayWriter::store(const engine::PreferenceMap& contents) {
  u32(static_cast<std::uint32_t>(contents.size()));
  for (const auto& [key, value] : contents) {
    str(key);
    if (const auto* number = std::get_if<std::int32_t>(&value)) {
      u8(0);
      // The cast keeps the bits, so -1 is written as FF FF FF FF and the reader's cast back
      // restores it.
      u32(static_cast<std::uint32_t>(*number));
    } else {
      u8(1);
      str(std::get<std::string>(value));
    }
  }
}

// Writes two records, since the reader wants the store before any frame.
void ReplayWriter::header(const std::string& version, std::uint64_t seed, const RunProfile& profile,
                          const engine::PreferenceMap& contents) {
  begin('H');
  str(version);
  u64(seed);
  u8(profile.adOverlay ? 1 : 0);
  u8(profile.showResolution);
  f64(profile.showSeconds);
  u8(profile.videoOutcome);
  finishRecord();
  begin('S');
  store(contents);
  finishRecord();
}

void ReplayWriter::frame(const RecordedFrame& frame) {
  begin('F');
  f64(frame.seconds);
  u32(static_cast<std::uint32_t>(frame.screenWidth));
  u32(static_cast<std::uint32_t>(frame.screenHeight));
  const engine::InputFrame& input = frame.input;
  // Pointer and photo held together give 1 | 4 = 5.
  u8(static_cast<std::uint8_t>((input.pointerHeld ? 1U : 0U) | (input.backHeld ? 2U : 0U) |
                               (input.photoHeld ? 4U : 0U)));
  f32(input.pointerPosition.x);
  f32(input.pointerPosition.y);
  u32(static_cast<std::uint32_t>(input.fingers.size()));
  for (const engine::InputFrame::Finger& finger : input.fingers) {
    u32(static_cast<std::uint32_t>(finger.id));
    f32(finger.position.x);
    f32(finger.position.y);
    u8(finger.canceled ? 1 : 0);
  }
  u32(static_cast<std::uint32_t>(frame.readings.size()));
  for (const Reading& reading : frame.readings) {
    u8(static_cast<std::uint8_t>(reading.kind));
    switch (reading.kind) {
      case Reading::Kind::UtcNow:
      case Reading::Kind::UtcOffset:
        u64(static_cast<std::uint64_t>(reading.integer));
        break;
      case Reading::Kind::Reachability:
        u8(static_cast<std::uint8_t>(reading.integer));
        break;
      case Reading::Kind::Progress:
        f32(reading.share);
        break;
    }
  }
  finishRecord();
}

// Writes what turns the previous digest into this one. From {a:1, b:2} to {b:3, c:4} it notes a as
// gone, b as changed and c as new, 3 changes in all. Without any change the record is still
// written, with a count of 0.
void ReplayWriter::digest(std::uint32_t frame, const engine::Digest::Entries& entries) {
  begin('D');
  u32(frame);
  // The count is known only after the walk, so its place is kept and filled in below.
  const std::size_t countAt = record_.size();
  u32(0);
  std::uint32_t changes = 0;
  // Both maps are sorted: one walk finds what is new, changed or gone.
  auto before = previous_.begin();
  auto now = entries.begin();
  while (before != previous_.end() || now != entries.end()) {
    // The smaller key exists only in the previous digest, so it is gone; only that side moves on.
    if (now == entries.end() || (before != previous_.end() && before->first < now->first)) {
      key(before->first);
      u8(0);
      ++changes;
      ++before;
      continue;
    }
    const bool added = before == previous_.end() || now->first < before->first;
    if (added || before->second != now->second) {
      key(now->first);
      u8(1);
      str(now->second);
      ++changes;
    }
    // For a new key the previous side must wait, as its key is still to be compared.
    if (!added) ++before;
    ++now;
  }
  for (int i = 0; i < 4; ++i)
    record_[countAt + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(changes >> (8 * i));
  finishRecord();
  previous_ = entries;
}

void ReplayWriter::end(std::uint32_t frames, const engine::PreferenceMap& contents) {
  begin('E');
  u32(frames);
  store(contents);
  finishRecord();
  // The flush brings out errors of data still in the buffer, and ferror those of earlier writes.
  // errno is copied before fclose can change it.
  const bool failed = std::fflush(file_) != 0 || std::ferror(file_) != 0;
  const int error = errno;
  std::fclose(file_);
  // Cleared before the throw, so the destructor does not close the file a second time.
  file_ = nullptr;
  if (failed) {
    throw ReplayFileError("cannot write the recording " + path_.string() + ": " +
                          std::strerror(error));
  }
}

void writeRecording(const std::filesystem::path& path, const Recording& recording) {
  ReplayWriter writer(path);
  writer.header(recording.version, recording.seed, recording.profile, recording.storeAtStart);
  std::size_t nextDigest = 0;
  for (std::size_t i = 0; i < recording.frames.size(); ++i) {
    writer.frame(recording.frames[i]);
    // Frame numbers start at 1, so digest 60 follows index 59, as the reader requires. The digests
    // must be in frame order: one that matches no frame holds back all those after it.
    while (nextDigest < recording.digests.size() && recording.digests[nextDigest].frame == i + 1) {
      writer.digest(recording.digests[nextDigest].frame, recording.digests[nextDigest].entries);
      ++nextDigest;
    }
  }
  writer.end(static_cast<std::uint32_t>(recording.frames.size()), recording.storeAtEnd);
}

}  // namespace app
