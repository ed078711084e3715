#pragma once

// What a recording of a run holds, in memory, and how it lies in the file.
//
// The file, little-endian throughout:
//   "FCREPLAY"                 8 bytes, the magic
//   format                     u32, 1 (a newer format is refused, never guessed at)
//   records, each:             tag u8, payload length u32, payload
//     'H' header, first:       version str, seed u64, ad overlay u8 (0/1), show resolution u8,
//                              show seconds f64, video outcome u8
//     'S' store at the start:  count u32, then count entries (below)
//     'F' one frame:           frame seconds f64, screen width i32, screen height i32,
//                              held u8 (bit 0 pointer, 1 back, 2 photo), pointer x f32, y f32,
//                              fingers u32, each: id i32, x f32, y f32, canceled u8,
//                              readings u32, each: kind u8 ('U' wall clock i64 ns since the
//                              epoch, 'O' zone offset i64 s, 'R' reachability u8, 'P' loading
//                              progress f32)
//     'D' digest:              frame u32 (a multiple of 60), changes u32, each: key u32,
//                              present u8, value str when present: what changed since the
//                              previous digest (the first: since an empty one). Keys are
//                              numbered from 0 in the order the file first uses them; the
//                              number of the next new key is followed by the key's text (str)
//     'E' end, last:           frames u32, the store at the end as count u32 and entries
//   str: length u32 and that many bytes; a store entry: key str, type u8 (0 integer: i32,
//   1 text: str).
// A reading is whatever the outside world answered the game in that frame, in the order asked;
// the first frame's include those made while the run was set up.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Digest.h"
#include "engine/input/Input.h"
#include "engine/prefs/PreferenceValue.h"

namespace app {

inline constexpr char kReplayMagic[8] = {'F', 'C', 'R', 'E', 'P', 'L', 'A', 'Y'};
inline constexpr std::uint32_t kReplayFormat = 1;
// The world is compared at every frame whose number is a multiple of this.
inline constexpr std::uint32_t kDigestEveryFrames = 60;

struct Reading {
  enum class Kind : std::uint8_t {
    UtcNow = 'U',
    UtcOffset = 'O',
    Reachability = 'R',
    Progress = 'P',
  };
  Kind kind = Kind::UtcNow;
  std::int64_t integer = 0;  // the wall clock, the zone offset or the reachability
  float share = 0;           // the loading progress
};

struct RecordedFrame {
  double seconds = 0;
  std::int32_t screenWidth = 0;
  std::int32_t screenHeight = 0;
  engine::InputFrame input;
  std::vector<Reading> readings;
};

struct RecordedDigest {
  std::uint32_t frame = 0;
  engine::Digest::Entries entries;  // the whole digest, rebuilt from the file's changes
};

// How the run was set up around the game: the window draws the simulated adverts with the
// game's own overlay, where the player closes them; the headless run resolves them by itself.
struct RunProfile {
  bool adOverlay = false;
  std::uint8_t showResolution = 0;  // platform::ShowResolution
  double showSeconds = 0;
  std::uint8_t videoOutcome = 0;  // engine::ShowResult
};

struct Recording {
  std::string version;
  std::uint64_t seed = 0;
  RunProfile profile;
  engine::PreferenceMap storeAtStart;
  std::vector<RecordedFrame> frames;
  std::vector<RecordedDigest> digests;
  engine::PreferenceMap storeAtEnd;
};

}  // namespace app
