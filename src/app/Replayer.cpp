/*
 * Runs a recording through a fresh Session built on a store in memory, replayed services, scripted
 * input and simulated adverts, and reports the first point where the two runs part. runReplay
 * reads the file, sets up the log and the optional window, then hands over to replay. Each frame
 * there goes in a fixed order: readings to the services, screen size, input, one step of the
 * session, then the checks. The services report wrong questions by their mismatch text, the digest
 * covers the world, and the store is compared once after the last frame.
 */
#include "app/Replayer.h"

#include <unistd.h>

#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <variant>

#include "app/LogOutput.h"
#include "app/ReplayReader.h"
#include "app/ReplayServices.h"
#include "app/ReplayWindow.h"
#include "app/RunSetup.h"
#include "app/Session.h"
#include "app/SoundWorkers.h"
#include "content/audio/SoundBank.h"
#include "engine/app/Haptics.h"
#include "engine/core/Digest.h"
#include "engine/core/Engine.h"
#include "engine/input/ScriptedInput.h"
#include "engine/prefs/MemoryPreferenceBackend.h"
#include "platform/SimulatedAds.h"

namespace app {

namespace {

// At most this many differences are named; the rest are counted.
constexpr int kDifferencesShown = 5;

// Numbers print bare and text in quotes, so a stored 5 and a stored "5" can be told apart in the
// report.
std::string shown(const engine::PreferenceValue& value) {
  if (const auto* number = std::get_if<std::int32_t>(&value)) return std::to_string(*number);
  std::string text = "\"";
  text += printable(std::get<std::string>(value));
  text += '"';
  return text;
}

// "<what>: recorded <a>, replayed <b>" for each key where two sorted maps differ.
template <class Map, class Show>
std::string differences(const Map& recorded, const Map& replayed, Show show) {
  std::string text;
  int named = 0;
  int more = 0;
  auto note = [&](const std::string& key, const std::string& was, const std::string& is) {
    // Past the limit a difference is only counted, so a world that parted everywhere still gives
    // one short line.
    if (named == kDifferencesShown) {
      ++more;
      return;
    }
    if (named > 0) text += "; ";
    text += printable(key);
    text += ": recorded ";
    text += was;
    text += ", replayed ";
    text += is;
    ++named;
  };
  auto a = recorded.begin();
  auto b = replayed.begin();
  // Walks both maps at once, which works only because both are sorted by key: the smaller key is
  // missing from the other side. Recorded {a:1, c:3} against replayed {a:2, b:5, c:3} notes a as 1
  // and 2, then b as nothing and 5, and passes over c. The tests for an end come first in each
  // condition, so an iterator at its end is never read.
  while (a != recorded.end() || b != replayed.end()) {
    if (b == replayed.end() || (a != recorded.end() && a->first < b->first)) {
      note(a->first, show(a->second), "nothing");
      ++a;
    } else if (a == recorded.end() || b->first < a->first) {
      note(b->first, "nothing", show(b->second));
      ++b;
    } else {
      if (a->second != b->second) note(a->first, show(a->second), show(b->second));
      ++a;
      ++b;
    }
  }
  // Seven differences give five named ones and "; and 2 more".
  if (more > 0) {
    text += "; and ";
    text += std::to_string(more);
    text += " more";
  }
  return text;
}

int replay(const Recording& recording, const std::string& file, std::ostream& out,
           std::ostream& err, engine::Log& log, ReplayWindow* window) {
  SoundWorkers sounds(content::sharedSoundBank());
  engine::MemoryPreferenceBackend storage(recording.storeAtStart);
  ReplayServices services(recording.version);
  engine::ScriptedInput input;
  engine::NullHaptics haptics;
  platform::SimulatedAds ads;
  ads.options().keepHistory = false;
  static const std::vector<Reading> kNone;
  const std::vector<Reading>& first =
      recording.frames.empty() ? kNone : recording.frames.front().readings;
  // Frame 1's readings must be in place before the session is built, because its constructor
  // already works with the services. The loop below therefore skips beginFrame for its first pass.
  // A recording without frames gets the empty list.
  services.beginFrame(1, first);

  Session session({storage, services, input, haptics, ads},
                  {.seed = recording.seed, .logSink = log.sink()});
  engine::Engine& engine = session.engine();
  // The tap keeps a reference to the services, which are declared before the session and so
  // outlive its engine.
  engine.preparation().setProgressTap([&services](float own) { return services.progress(own); });
  const RunProfile& profile = recording.profile;
  if (profile.adOverlay) session.addAdOverlay();
  // Undoes the casts in Session::runOneFrame, which hands these enums to the recorder as bytes.
  ads.options().showResolution = static_cast<platform::ShowResolution>(profile.showResolution);
  ads.options().showSeconds = profile.showSeconds;
  ads.options().videoOutcome = static_cast<engine::ShowResult>(profile.videoOutcome);

  // Gives back the exit code as well, so a check can report and leave in one return.
  auto parted = [&](const std::string& what) {
    err << "firecracker: the replay of " << file << " parts from the recording at " << what << '\n';
    return 1;
  };
  engine::Digest digest;
  std::size_t nextDigest = 0;
  for (std::size_t i = 0; i < recording.frames.size(); ++i) {
    const RecordedFrame& frame = recording.frames[i];
    // Frames are numbered from 1 in digests and messages: index 59 is frame 60.
    const auto number = static_cast<std::int64_t>(i + 1);
    if (i > 0) services.beginFrame(number, frame.readings);
    engine.screen().width = frame.screenWidth;
    engine.screen().height = frame.screenHeight;
    input.push(frame.input);
    session.runOneFrame(frame.seconds);
    // Asked before the digest is compared, so that a parting in the outside answers is named
    // itself rather than by what it did to the world.
    if (!services.mismatch().empty()) return parted(services.mismatch());
    // Closing the window counts as the viewer's choice and not as a difference, so it ends the
    // replay with 0 and skips the checks that remain.
    if (window != nullptr && !window->show(engine, frame.seconds)) {
      out << "firecracker: the replay of " << file << " stopped at frame " << number << " of "
          << recording.frames.size() << ": the window was closed\n";
      return 0;
    }
    // One cursor runs through the digests, which must be in rising order of frame. With digests at
    // 60 and 120 it waits at the first until index 59, then at the second until index 119.
    if (nextDigest < recording.digests.size() &&
        recording.digests[nextDigest].frame == static_cast<std::uint64_t>(number)) {
      digest.takeOf(engine);
      const engine::Digest::Entries& recorded = recording.digests[nextDigest].entries;
      if (digest.entries() != recorded) {
        return parted("frame " + std::to_string(number) + ": " +
                      differences(recorded, digest.entries(),
                                  [](const std::string& value) { return value; }));
      }
      ++nextDigest;
    }
  }
  // What the last frame left unread counts as well.
  services.beginFrame(static_cast<std::int64_t>(recording.frames.size()) + 1, kNone);
  if (!services.mismatch().empty()) return parted(services.mismatch());
  const engine::PreferenceMap end = session.store().contents();
  if (end != recording.storeAtEnd) {
    return parted("the end, in the store: " + differences(recording.storeAtEnd, end, shown));
  }
  out << "firecracker: replayed " << recording.frames.size() << " frames of " << file
      << ": the same world at all " << recording.digests.size()
      << " digests and the same store at the end\n";
  return 0;
}

}  // namespace

int runReplay(const Options& options, std::ostream& out, std::ostream& err) {
  const std::string file = printable(*options.replayPath);
  // The file is opened by its path as given; the printable form is for messages only.
  const ReadRecording read = readRecordingFile(*options.replayPath);
  if (!read.recording) {
    err << "firecracker: cannot replay " << file << ": " << read.error << '\n';
    return 1;
  }
  const Recording& recording = *read.recording;
  // Another version is only warned about: the replay still runs, and its own comparisons decide
  // the exit code.
  if (recording.version != FS_VERSION) {
    err << "firecracker: " << file << " was recorded by version " << printable(recording.version)
        << ", this is " << FS_VERSION << ": the replay may part from it\n";
  }
  engine::Log log;
  log.setSink(stderrSink(err, chosenLogLevel(options, isatty(STDERR_FILENO) == 1)));
  try {
    // The window first: without a display nothing else is worth starting.
    std::unique_ptr<ReplayWindow> window;
    // With --headless the pointer stays null, which replay takes as nothing to show.
    if (!options.headless) window = std::make_unique<ReplayWindow>();
    // Storage, configuration and recording faults are reported inside this call. The catch below
    // takes the other runtime errors, and those from opening the window, which happens before it.
    return reportingRunFaults(err,
                              [&] { return replay(recording, file, out, err, log, window.get()); });
  } catch (const std::runtime_error& error) {  // no window, no GL context
    err << "firecracker: " << error.what() << '\n';
    return 1;
  }
}

}  // namespace app
