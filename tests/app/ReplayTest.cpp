/*
 * Runs the game as a child process to make recordings and replay them, then judges it by exit code
 * and printed text. The ReplayTest suite records one bot run before its first case. Its cases
 * replay that file as it is, or read it, change one thing, write the result under another name and
 * expect the replay to name the difference. The damage case works on the raw bytes of a second,
 * shorter recording instead. Two cases outside the fixture check that a run refuses a recording
 * path it must not or cannot write.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "app/ReplayReader.h"
#include "app/ReplayWriter.h"
#include "support/Command.h"
#include "support/TemporaryDirectory.h"

namespace {

namespace fs = std::filesystem;

// Builds a command line by plain joining, so redirections in the arguments keep their meaning.
// Nothing is quoted, so a path passed in must hold no spaces or shell characters.
std::string game(const std::string& arguments) {
  return std::string(FS_FIRECRACKER) + " " + arguments;
}

// Gives an empty vector when the file cannot be opened; no error is raised here.
std::vector<std::uint8_t> bytesOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
  // Truncates because the damage cases reuse one file name, and a longer earlier file would
  // otherwise leave its tail behind.
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

// Fails the test on an unreadable file but still returns an empty recording, so a caller that
// indexes frames or digests depends on the file having been readable.
app::Recording read(const fs::path& file) {
  app::ReadRecording read = app::readRecordingFile(file);
  EXPECT_TRUE(read.recording.has_value()) << read.error;
  return read.recording.value_or(app::Recording{});
}

// Counts frames, not presses: one press held for five frames adds five.
int heldFrames(const app::Recording& recording) {
  int held = 0;
  for (const app::RecordedFrame& frame : recording.frames)
    held += frame.input.pointerHeld ? 1 : 0;
  return held;
}

// One recorded bot run, shared by the cases below: three levels headless, the rewards claimed.
class ReplayTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    temporary_ = new testsupport::TemporaryDirectory("firecracker-replay");
    const auto [code, output] =
        testsupport::runCommand(game("--headless --autoplay --levels 3 --reward claim --seed 11 "
                                     "--log-level error --prefs " +
                                     (*temporary_ / "prefs.sqlite3").string() + " --record " +
                                     recordingPath().string() + " 2>&1"));
    // A failed run leaves the function here, so botOutput_ is set only after a good one.
    ASSERT_EQ(code, 0) << output;
    botOutput_ = output;
  }
  static void TearDownTestSuite() {
    delete temporary_;
    temporary_ = nullptr;
  }
  // Dereferences temporary_, so it may be called only between the suite's set-up and tear-down.
  static fs::path recordingPath() { return *temporary_ / "bot.fcreplay"; }

  // Replays `file` headless: exit code and what it said on stderr.
  static testsupport::CommandRun replay(const fs::path& file) {
    // The order of the redirections matters: stderr is first sent to where stdout goes, then
    // stdout alone is dropped. Swapped, both would end in /dev/null.
    return testsupport::runCommand(
        game("--replay " + file.string() + " --headless --log-level error 2>&1 >/dev/null"));
  }

  // Static because gtest makes a new fixture object for each case, and a pointer so that the
  // directory is made in the set-up and not when the program loads.
  static inline testsupport::TemporaryDirectory* temporary_ = nullptr;
  static inline std::string botOutput_;
};

TEST_F(ReplayTest, ABotRunRecordedHeadlessReplaysToTheSameStoreAndDigests) {
  const app::Recording recording = read(recordingPath());
  ASSERT_GT(recording.frames.size(), 600U);
  EXPECT_EQ(recording.seed, 11U);
  EXPECT_EQ(recording.version, FS_VERSION);
  // The division drops the remainder: frames after the last full interval have no digest of their
  // own.
  EXPECT_EQ(recording.digests.size(), recording.frames.size() / app::kDigestEveryFrames);
  EXPECT_GT(heldFrames(recording), 0) << "the bot's finger is in the recording";
  // The store at the end is the bot's: three claimed rewards.
  const auto coins = recording.storeAtEnd.find("Coins");
  // Must stop the case here, since the next check dereferences the iterator.
  ASSERT_NE(coins, recording.storeAtEnd.end());
  EXPECT_NE(botOutput_.find("coins " + std::to_string(std::get<std::int32_t>(coins->second))),
            std::string::npos)
      << botOutput_;

  // The replay() helper drops stdout, so this case runs the command itself and searches both
  // streams for the success message.
  const auto [code, output] = testsupport::runCommand(
      game("--replay " + recordingPath().string() + " --headless --log-level error 2>&1"));
  EXPECT_EQ(code, 0) << output;
  EXPECT_NE(output.find("replayed " + std::to_string(recording.frames.size()) + " frames"),
            std::string::npos)
      << output;
  EXPECT_NE(output.find("the same world at all " + std::to_string(recording.digests.size()) +
                        " digests and the same store at the end"),
            std::string::npos)
      << output;
}

// A replay that parts from its recording stops at the first digest that differs and names it.
TEST_F(ReplayTest, AReplayThatPartsFromItsRecordingNamesTheFirstDifferingFrame) {
  struct Case {
    const char* name;
    std::function<void(app::Recording&)> tamper;
    std::string said;        // in the one line of the refusal
    std::string names = "";  // and this difference too
  };
  // A change shows at the first digest after it, and digests come every 60 frames. The longer step
  // is in frames[99], the 100th frame: the digest of frame 60 still agrees and that of frame 120
  // differs. Another seed already differs at 60, and digests[2] is the third, so frame 180.
  const std::vector<Case> cases = {
      {"a longer step in frame 100", [](app::Recording& r) { r.frames[99].seconds += 0.25; },
       "at frame 120: ", "engine|time: recorded 1.99"},
      {"another seed", [](app::Recording& r) { r.seed += 1; },
       "at frame 60: ", "engine|random: recorded "},
      {"more coins in the store at the start",
       [](app::Recording& r) { r.storeAtStart["Coins"] = 123456; }, "Text.text: recorded "},
      {"the first tap, on the play button, left out",
       [](app::Recording& r) {
         bool tapped = false;
         for (app::RecordedFrame& frame : r.frames) {
           if (tapped && !frame.input.pointerHeld) break;
           // Noted before the flag is cleared below; the other way round no press would be noticed
           // and the loop would wipe the whole run. With frames 5 and 6 held and 7 free, 5 and 6
           // are cleared and the loop stops at 7.
           tapped = tapped || frame.input.pointerHeld;
           frame.input.fingers.clear();
           frame.input.pointerHeld = false;
         }
       },
       "parts from the recording at frame "},
      {"a digest recorded otherwise",
       [](app::Recording& r) { r.digests[2].entries["engine|frame"] = "7"; },
       "at frame 180: engine|frame: recorded 7, replayed 180"},
      {"a wall-clock reading lost",
       [](app::Recording& r) {
         // Takes one reading from the first frame that has any, so the replay asks for the clock
         // once more than that frame can answer.
         for (app::RecordedFrame& frame : r.frames) {
           if (!frame.readings.empty()) {
             frame.readings.pop_back();
             break;
           }
         }
       },
       "once more than the recorded run"},
      {"a store at the end that the run did not leave",
       [](app::Recording& r) { r.storeAtEnd["Coins"] = 1; },
       "at the end, in the store: Coins: recorded 1, replayed "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Read afresh for each row, so the changes do not add up.
    app::Recording recording = read(recordingPath());
    c.tamper(recording);
    const fs::path file = *temporary_ / "tampered.fcreplay";
    app::writeRecording(file, recording);
    const auto [code, said] = replay(file);
    EXPECT_EQ(code, 1) << said;
    EXPECT_NE(said.find(c.said), std::string::npos) << said;
    EXPECT_NE(said.find(c.names), std::string::npos) << said;
    EXPECT_NE(said.find("firecracker: the replay of "), std::string::npos) << said;
    // The first line break being the last character means exactly one line. Empty output would
    // also pass, as npos equals size() - 1 there, but the searches above fail on it.
    EXPECT_EQ(said.find('\n'), said.size() - 1) << "one line: " << said;
  }
}

// Record boundaries of a file: where each record starts, with its tag.
std::vector<std::pair<std::size_t, char>> recordsOf(const std::vector<std::uint8_t>& bytes) {
  std::vector<std::pair<std::size_t, char>> records;
  // Records start at byte 12, after the format number at bytes 8 to 11. The loop goes on only
  // while the five bytes of a tag and a length are left.
  for (std::size_t at = 12; at + 5 <= bytes.size();) {
    records.emplace_back(at, static_cast<char>(bytes[at]));
    std::uint32_t length = 0;
    // Copied because the length may lie at an unaligned address. It counts the payload alone, so a
    // record at 12 with length 20 is followed by one at 12 + 5 + 20 = 37. The value is taken
    // unchecked: pass only undamaged files.
    std::memcpy(&length, &bytes[at + 1], 4);
    at += 5 + length;
  }
  return records;
}

// Overwrites four bytes in place, in the machine's own byte order, without a bounds check: at + 4
// must not exceed the size.
void putU32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
  std::memcpy(&bytes[at], &value, 4);
}

// Damaged files are refused whole, with one line and exit 1, before a frame is played: cut at
// every record and inside each, a wrong magic, a newer format, and lengths that claim more than
// the file holds.
TEST_F(ReplayTest, ADamagedRecordingIsRefusedWithOneLine) {
  // A short run keeps the cuts at every record quick: 130 frames, two digests.
  const fs::path shortRun = *temporary_ / "short.fcreplay";
  const auto [recorded, output] = testsupport::runCommand(
      game("--headless --frames 130 --seed 3 --log-level error --prefs " +
           (*temporary_ / "short.sqlite3").string() + " --record " + shortRun.string() + " 2>&1"));
  ASSERT_EQ(recorded, 0) << output;
  const std::vector<std::uint8_t> good = bytesOf(shortRun);
  ASSERT_EQ(read(shortRun).digests.size(), 2U);
  const auto records = recordsOf(good);
  ASSERT_GT(records.size(), 10U);

  // Every cut, at and inside every record, is refused in the reader (quick enough for all).
  for (const auto& [at, tag] : records) {
    // Before the record, after its tag, after its length, and four bytes further on. Cuts at or
    // past the file's end are skipped, because they would remove nothing.
    for (const std::size_t cut : {at, at + 1, at + 5, at + 9}) {
      if (cut >= good.size()) continue;
      const std::vector<std::uint8_t> part(good.begin(), good.begin() + static_cast<long>(cut));
      const app::ReadRecording read = app::readRecording(part);
      EXPECT_FALSE(read.recording.has_value()) << "cut at " << cut << " in a " << tag;
      EXPECT_FALSE(read.error.empty());
    }
  }

  // Returns 0 for a tag that does not occur, which cannot be mistaken for a record, since those
  // start at 12.
  auto firstOf = [&](char tag) {
    for (const auto& [at, kind] : records) {
      if (kind == tag) return at;
    }
    return std::size_t{0};
  };
  struct Case {
    const char* name;
    std::function<void(std::vector<std::uint8_t>&)> damage;
    std::string said;
  };
  // Offsets count from a record's tag, and its payload starts at 5. In a frame the screen is at 5
  // + 8 = 13 and the finger count at 5 + 8 + 8 + 1 + 8 = 30. The newer-format row spells out
  // formats 2 and 1 in its message, so it must change together with kReplayFormat.
  const std::vector<Case> cases = {
      {"empty", [](auto& b) { b.clear(); }, "not a recording of this game"},
      {"another magic", [](auto& b) { b[2] = 'X'; }, "not a recording of this game"},
      {"a newer format", [](auto& b) { putU32(b, 8, app::kReplayFormat + 1); },
       "made by a newer game (format 2; this one reads format 1)"},
      {"format 0", [](auto& b) { putU32(b, 8, 0); }, "format 0"},
      {"cut in the header", [&](auto& b) { b.resize(firstOf('H') + 7); }, "cut off: the header"},
      {"cut in the store", [&](auto& b) { b.resize(firstOf('S') + 6); }, "cut off: the store"},
      {"cut in a frame", [&](auto& b) { b.resize(firstOf('F') + 20); }, "cut off: the frame"},
      {"cut in a digest", [&](auto& b) { b.resize(firstOf('D') + 30); }, "cut off: the digest"},
      {"cut before the end", [&](auto& b) { b.resize(firstOf('E')); }, "has no end record"},
      {"cut in the end", [&](auto& b) { b.resize(b.size() - 1); }, "cut off: the end"},
      {"a record longer than the file", [&](auto& b) { putU32(b, firstOf('F') + 1, 0xffffffffU); },
       "needs 4294967295 bytes"},
      {"a frame with four billion fingers",
       [&](auto& b) { putU32(b, firstOf('F') + 5 + 8 + 8 + 1 + 8, 0xfffffff0U); },
       "4294967280 fingers"},
      {"a store of four billion keys", [&](auto& b) { putU32(b, firstOf('S') + 5, 0xffffffffU); },
       "a store of 4294967295 keys"},
      {"a version string longer than its record",
       [&](auto& b) { putU32(b, firstOf('H') + 5, 0x7fffffffU); }, "shorter than its fields"},
      {"a record of an unknown kind", [&](auto& b) { b[firstOf('F')] = 'Z'; },
       "a record of unknown kind 90"},
      {"a frame with no screen", [&](auto& b) { putU32(b, firstOf('F') + 5 + 8, 0); },
       "a screen of 0 x "},
      {"bytes after the end",
       [](auto& b) {
         // A tag with a length of zero, so the record is complete and only its place after the end
         // record is wrong.
         b.insert(b.end(), {'F', 0, 0, 0, 0});
       },
       "a record after the end"},
      {"a digest in a frame that is no 60th", [&](auto& b) { putU32(b, firstOf('D') + 5, 59); },
       "a digest of frame 59"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::uint8_t> bytes = good;
    c.damage(bytes);
    const fs::path file = *temporary_ / "damaged.fcreplay";
    writeBytes(file, bytes);
    const auto [code, said] = replay(file);
    EXPECT_EQ(code, 1) << said;
    // Searching backwards from position 0 can match only at the very start, so nothing may be
    // printed before this message.
    EXPECT_EQ(said.rfind("firecracker: cannot replay " + file.string() + ": ", 0), 0U) << said;
    EXPECT_NE(said.find(c.said), std::string::npos) << said;
    EXPECT_EQ(said.find('\n'), said.size() - 1) << "one line: " << said;
  }
  const auto [code, said] = replay(*temporary_ / "missing.fcreplay");
  EXPECT_EQ(code, 1);
  EXPECT_NE(said.find("cannot be opened: No such file or directory"), std::string::npos) << said;
}

// The recording's own file that cannot be made stops the run before the first frame.
TEST(RecordTest, ARecordingThatCannotBeWrittenEndsTheRunWithOneLine) {
  testsupport::TemporaryDirectory temporary{"firecracker-record"};
  const auto [code, output] = testsupport::runCommand(
      game("--headless --frames 5 --prefs " + (temporary / "p.sqlite3").string() + " --record " +
           (temporary / "no" / "such" / "folder.fcreplay").string() + " 2>&1"));
  EXPECT_EQ(code, 1) << output;
  EXPECT_NE(output.find("firecracker: cannot record to "), std::string::npos) << output;
  // The closing message of a finished run must be missing, as the refusal has to come before the
  // frames.
  EXPECT_EQ(output.find("ran 5 frames"), std::string::npos) << output;
}

// A recording never takes the place of the game's own files: the run does not start.
TEST(RecordTest, ARecordingOverTheStoreIsRefused) {
  testsupport::TemporaryDirectory temporary{"firecracker-record"};
  const fs::path store = temporary / "p.sqlite3";
  // A first run makes the store, so there is real content to compare at the end.
  ASSERT_EQ(
      testsupport::runCommand(game("--headless --frames 2 --prefs " + store.string())).exitCode, 0);
  const std::vector<std::uint8_t> before = bytesOf(store);
  for (const std::string& own :
       {store.string(), store.string() + ".lock", (temporary / "window.ini").string()}) {
    SCOPED_TRACE(own);
    const auto [code, output] = testsupport::runCommand(
        game("--headless --frames 5 --prefs " + store.string() + " --record " + own + " 2>&1"));
    // Exit code 2, as for a bad command line, where a recording that merely cannot be created
    // gives 1.
    EXPECT_EQ(code, 2) << output;
    EXPECT_NE(output.find("would write over the game's own " + own), std::string::npos) << output;
  }
  // Compared once after the loop, so it covers all three refused runs: none of them may have
  // changed the store.
  EXPECT_EQ(bytesOf(store), before);
}

}  // namespace
