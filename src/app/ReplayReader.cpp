/*
 * Turns the bytes of a recording into a Recording, or into one line saying why it is refused. One
 * cursor walks the file record by record, and each payload gets a cursor of its own that the read
 * functions draw fields from. Those functions return a fault as text and leave a payload that ran
 * out to the cursor's short flag, which readRecording checks after every record. The digest
 * entries and key names live across records, since each digest holds only changes to the one
 * before.
 */
#include "app/ReplayReader.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace app {

namespace {

// The most fingers a frame may hold: far more than any screen reports.
constexpr std::uint32_t kMostFingers = 64;
// A screen no bigger than this on either side.
constexpr std::int32_t kLargestScreen = 1 << 16;

// Reads values off the front of a span; a read past the end marks the cursor short and reads 0.
class Cursor {
 public:
  explicit Cursor(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::size_t left() const { return bytes_.size() - at_; }
  bool shortOf() const { return short_; }

  // Compares with what is left instead of adding to at_, so a huge count cannot overflow. A failed
  // take also moves to the end, so later fields read as 0 or empty and callers may check shortOf
  // once after several reads.
  std::span<const std::uint8_t> take(std::size_t count) {
    if (count > left()) {
      short_ = true;
      at_ = bytes_.size();
      return {};
    }
    const std::span<const std::uint8_t> part = bytes_.subspan(at_, count);
    at_ += count;
    return part;
  }
  // Puts the bytes together lowest first, whatever the machine's own order: 02 01 00 00 gives 2 +
  // 256 = 258.
  std::uint64_t unsignedOf(std::size_t width) {
    const std::span<const std::uint8_t> part = take(width);
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < part.size(); ++i)
      value |= static_cast<std::uint64_t>(part[i]) << (8 * i);
    return value;
  }
  std::uint8_t u8() { return static_cast<std::uint8_t>(unsignedOf(1)); }
  std::uint32_t u32() { return static_cast<std::uint32_t>(unsignedOf(4)); }
  std::uint64_t u64() { return unsignedOf(8); }
  float f32() {
    const std::uint32_t bits = u32();
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
  }
  double f64() {
    const std::uint64_t bits = u64();
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
  }
  // A length beyond the payload yields an empty string and the short flag, without allocating that
  // length.
  std::string str() {
    const std::uint32_t length = u32();
    const std::span<const std::uint8_t> part = take(length);
    return {part.begin(), part.end()};
  }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
  bool short_ = false;
};

// A record's payload that does not hold together; `what` says where.
struct Damage {
  std::string what;
};

bool finite(glm::vec2 v) {
  return std::isfinite(v.x) && std::isfinite(v.y);
}

// Expects `fault` to be empty on entry, as the loop stops once it is set. A payload that runs out
// sets no fault here; the caller sees it on the cursor.
engine::PreferenceMap readStore(Cursor& in, std::string& fault) {
  engine::PreferenceMap store;
  const std::uint32_t count = in.u32();
  // Each entry takes at least a key's length, a type and a value's four bytes.
  if (count > in.left() / 9) {
    fault =
        "a store of " + std::to_string(count) + " keys in " + std::to_string(in.left()) + " bytes";
    return store;
  }
  for (std::uint32_t i = 0; i < count && fault.empty() && !in.shortOf(); ++i) {
    std::string key = in.str();
    const std::uint8_t type = in.u8();
    if (type == 0) {
      // A key that appears twice keeps its later value.
      store.insert_or_assign(std::move(key), static_cast<std::int32_t>(in.u32()));
    } else if (type == 1) {
      store.insert_or_assign(std::move(key), in.str());
    } else {
      fault = "a store value of unknown type " + std::to_string(type);
    }
  }
  return store;
}

// Returns the fault, or an empty string when the frame is sound or the payload ran out; the caller
// tells those two apart by shortOf. The order of reads must match ReplayWriter::frame, as the file
// carries no field names.
std::string readFrame(Cursor& in, RecordedFrame& frame) {
  frame.seconds = in.f64();
  frame.screenWidth = static_cast<std::int32_t>(in.u32());
  frame.screenHeight = static_cast<std::int32_t>(in.u32());
  const std::uint8_t held = in.u8();
  frame.input.pointerHeld = (held & 1U) != 0;
  frame.input.backHeld = (held & 2U) != 0;
  frame.input.photoHeld = (held & 4U) != 0;
  // Braces evaluate from left to right, so x is read before y; the arguments of an ordinary call
  // would have no such order.
  frame.input.pointerPosition = {in.f32(), in.f32()};
  // Must come before the range checks: the zeros of a short read would otherwise be reported as a
  // screen of 0 x 0.
  if (in.shortOf()) return "";
  if (!std::isfinite(frame.seconds) || frame.seconds < 0) return "a frame time that is no time";
  if (frame.screenWidth <= 0 || frame.screenHeight <= 0 || frame.screenWidth > kLargestScreen ||
      frame.screenHeight > kLargestScreen) {
    return "a screen of " + std::to_string(frame.screenWidth) + " x " +
           std::to_string(frame.screenHeight);
  }
  // Only bits 0 to 2 have a meaning, so 5 (pointer and photo) passes and 9 is refused for its bit
  // 3.
  if ((held & ~7U) != 0) return "unknown keys held";
  if (!finite(frame.input.pointerPosition)) return "a pointer at no place";
  const std::uint32_t fingers = in.u32();
  if (fingers > kMostFingers) return std::to_string(fingers) + " fingers";
  for (std::uint32_t i = 0; i < fingers; ++i) {
    engine::InputFrame::Finger finger;
    finger.id = static_cast<int>(in.u32());
    finger.position = {in.f32(), in.f32()};
    const std::uint8_t canceled = in.u8();
    if (in.shortOf()) return "";
    if (!finite(finger.position) || canceled > 1) return "a finger at no place";
    finger.canceled = canceled == 1;
    frame.input.fingers.push_back(finger);
  }
  const std::uint32_t readings = in.u32();
  // Each reading takes at least two bytes.
  if (readings > in.left() / 2) return std::to_string(readings) + " readings";
  for (std::uint32_t i = 0; i < readings && !in.shortOf(); ++i) {
    Reading reading;
    // Any byte may be cast, as the enum has a fixed underlying type; values that name no kind end
    // in the default case.
    reading.kind = static_cast<Reading::Kind>(in.u8());
    switch (reading.kind) {
      case Reading::Kind::UtcNow:
      case Reading::Kind::UtcOffset:
        reading.integer = static_cast<std::int64_t>(in.u64());
        break;
      case Reading::Kind::Reachability:
        reading.integer = in.u8();
        if (reading.integer > 2) return "an unknown reachability";
        break;
      case Reading::Kind::Progress:
        reading.share = in.f32();
        // Written as a negated range so that NaN, which fails both comparisons, is refused too.
        if (!(reading.share >= 0 && reading.share <= 1)) return "a progress outside 0 to 1";
        break;
      default:
        return "a reading of unknown kind " + std::to_string(static_cast<int>(reading.kind));
    }
    frame.readings.push_back(reading);
  }
  return "";
}

// Applies one record's changes to `entries`, which must still hold the previous digest, and adds
// newly named keys to `keys`. Both have to be the same objects for the whole file.
std::string readDigest(Cursor& in, engine::Digest::Entries& entries, std::vector<std::string>& keys,
                       std::uint32_t& frame) {
  frame = in.u32();
  const std::uint32_t changes = in.u32();
  // Each change takes at least a key's number and the present flag.
  if (changes > in.left() / 5) return std::to_string(changes) + " changes";
  for (std::uint32_t i = 0; i < changes && !in.shortOf(); ++i) {
    const std::uint32_t number = in.u32();
    // Numbers are given out without gaps: with two keys known, 0 and 1 refer back, 2 names a new
    // key whose text follows, and 3 is refused.
    if (number > keys.size()) return "key " + std::to_string(number) + " before it is named";
    if (number == keys.size()) keys.push_back(in.str());
    if (in.shortOf()) return "";
    const std::string& key = keys[number];
    const std::uint8_t present = in.u8();
    if (present == 1) {
      entries.insert_or_assign(key, in.str());
    } else if (present == 0) {
      entries.erase(key);
    } else {
      return "a change neither made nor undone";
    }
  }
  return "";
}

std::string recordName(char tag) {
  switch (tag) {
    case 'H':
      return "header";
    case 'S':
      return "store";
    case 'F':
      return "frame";
    case 'D':
      return "digest";
    case 'E':
      return "end";
    default:
      return "record";
  }
}

}  // namespace

ReadRecording readRecording(std::span<const std::uint8_t> bytes) {
  ReadRecording result;
  // Drops the partly filled recording, so an error never comes with one. The reference `recording`
  // below is dead after this, which is why each call is returned at once.
  auto refuse = [&](std::string why) {
    result.recording.reset();
    result.error = std::move(why);
    return result;
  };
  Cursor file(bytes);
  const std::span<const std::uint8_t> magic = file.take(sizeof kReplayMagic);
  // The length is tested first, because a short take returns an empty span that memcmp must not
  // read.
  if (file.shortOf() || std::memcmp(magic.data(), kReplayMagic, sizeof kReplayMagic) != 0) {
    return refuse("not a recording of this game (it does not begin with FCREPLAY)");
  }
  const std::uint32_t format = file.u32();
  if (file.shortOf()) return refuse("cut off in its first bytes");
  if (format > kReplayFormat) {
    return refuse("made by a newer game (format " + std::to_string(format) +
                  "; this one reads format " + std::to_string(kReplayFormat) + ")");
  }
  if (format == 0) return refuse("damaged: format 0 is no format");

  Recording& recording = result.recording.emplace();
  bool header = false;
  bool store = false;
  bool ended = false;
  engine::Digest::Entries digest;
  std::vector<std::string> keys;
  while (file.left() > 0) {
    // Taken before the head is read, so messages point at the record's tag.
    const std::size_t offset = bytes.size() - file.left();
    const auto tag = static_cast<char>(file.u8());
    const std::uint32_t length = file.u32();
    if (file.shortOf())
      return refuse("cut off in a record's head at byte " + std::to_string(offset));
    // Tested here so that a file cut short is told apart from a record whose contents are wrong.
    if (length > file.left()) {
      return refuse("cut off: the " + recordName(tag) + " record at byte " +
                    std::to_string(offset) + " needs " + std::to_string(length) + " bytes, " +
                    std::to_string(file.left()) + " are left");
    }
    if (ended) return refuse("damaged: a record after the end at byte " + std::to_string(offset));
    // Limited to this payload, so a wrong field cannot read on into the next record.
    Cursor in(file.take(length));
    std::string fault;
    // The order of these branches enforces the order of records: until a header is seen only 'H'
    // gets through, then only 'S' until the store is seen, then the rest.
    if (tag == 'H') {
      if (header) return refuse("damaged: a second header at byte " + std::to_string(offset));
      header = true;
      recording.version = in.str();
      recording.seed = in.u64();
      const std::uint8_t overlay = in.u8();
      recording.profile.adOverlay = overlay == 1;
      recording.profile.showResolution = in.u8();
      recording.profile.showSeconds = in.f64();
      recording.profile.videoOutcome = in.u8();
      if (overlay > 1 || recording.profile.showResolution > 2 ||
          recording.profile.videoOutcome > 2 || !std::isfinite(recording.profile.showSeconds) ||
          recording.profile.showSeconds < 0) {
        fault = "an unknown set-up of the adverts";
      }
    } else if (!header) {
      return refuse("damaged: no header before byte " + std::to_string(offset));
    } else if (tag == 'S') {
      if (store) return refuse("damaged: a second store at byte " + std::to_string(offset));
      store = true;
      recording.storeAtStart = readStore(in, fault);
    } else if (!store) {
      return refuse("damaged: no store before byte " + std::to_string(offset));
    } else if (tag == 'F') {
      // The frame joins the list before it is checked; a fault discards the whole recording, so a
      // bad one never gets out.
      fault = readFrame(in, recording.frames.emplace_back());
    } else if (tag == 'D') {
      std::uint32_t frame = 0;
      fault = readDigest(in, digest, keys, frame);
      const std::uint32_t last = recording.digests.empty() ? 0 : recording.digests.back().frame;
      // A digest must directly follow the frame it describes: number 120 is accepted only when
      // exactly 120 frames have been read and the last digest was an earlier one.
      if (fault.empty() && !in.shortOf() &&
          (frame == 0 || frame % kDigestEveryFrames != 0 || frame <= last ||
           frame != recording.frames.size())) {
        fault = "a digest of frame " + std::to_string(frame) + " after frame " +
                std::to_string(recording.frames.size());
      }
      // Stores a full copy of the running digest, so each entry in the list stands without those
      // before it.
      recording.digests.push_back({frame, digest});
    } else if (tag == 'E') {
      ended = true;
      const std::uint32_t frames = in.u32();
      recording.storeAtEnd = readStore(in, fault);
      if (fault.empty() && !in.shortOf() && frames != recording.frames.size()) {
        fault = "an end that counts " + std::to_string(frames) + " frames after " +
                std::to_string(recording.frames.size());
      }
    } else {
      return refuse("damaged: a record of unknown kind " +
                    std::to_string(static_cast<unsigned>(static_cast<std::uint8_t>(tag))) +
                    " at byte " + std::to_string(offset));
    }
    // A specific fault wins over the length. Leftover bytes are refused as well, so writer and
    // reader must agree on a payload to the byte.
    if (fault.empty() && in.shortOf()) fault = "it is shorter than its fields";
    if (fault.empty() && in.left() != 0) fault = "it is longer than its fields";
    if (!fault.empty()) {
      return refuse("damaged: the " + recordName(tag) + " record at byte " +
                    std::to_string(offset) + ": " + fault);
    }
  }
  if (!header || !store) return refuse("cut off before its header and store");
  // A recording that was never ended stops at a whole record and passes every check above; only
  // the missing 'E' shows it.
  if (!ended) {
    return refuse("cut off after frame " + std::to_string(recording.frames.size()) +
                  " (it has no end record)");
  }
  return result;
}

// Loads the whole file into memory first. The buffer may go when this returns, since a Recording
// owns copies of its strings and lists.
ReadRecording readRecordingFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {std::nullopt, std::string("cannot be opened: ") + std::strerror(errno)};
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
  if (in.bad()) return {std::nullopt, "cannot be read"};
  return readRecording(bytes);
}

}  // namespace app
