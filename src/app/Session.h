#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"

namespace platform {
class SimulatedAds;
}  // namespace platform

namespace app {

class Recorder;

// The OS's side of a run, which the runner brings: where the store keeps its table, the app
// services, the input, the haptics and the ad networks. The desktop's file and services, the
// browser's, or the headless twins of a test: the game cannot tell them apart.
struct Device {
  engine::PreferenceBackend& storage;
  engine::AppServices& app;
  engine::InputSource& input;
  engine::Haptics& haptics;
  platform::SimulatedAds& ads;
};

// One run of the game, set up the same way for the window, the headless runner, the browser,
// the benchmarks and the whole-game tests: a fresh class-wide state, the store over the
// device's storage, the engine over the services table with its seed, the log going where the
// runner says from the first entry on, the content registered and the first scene asked for.
// The first frame builds that scene. What is the runner's own (a window, a sound device, frame
// pacing, a bot) comes on top.
//
// Missing or malformed content throws engine::ConfigurationFault from the constructor, before
// any frame has run.
class Session {
 public:
  struct Options {
    std::uint64_t seed = 0;
    // Where the app opens: the loading bar. The benchmarks and the whole-game tests go
    // straight to the game scene.
    int firstScene = content::kLoadingSceneBuildIndex;
    // Where the log's entries go besides the log itself; unset, they are only kept.
    engine::Log::Sink logSink = {};
    // Where the run is recorded for a replay (see Recorder); empty: it is not.
    std::string recordTo = {};
    // Whether anything draws the run (see engine::Engine::drawn()): not headless. A recorded run
    // counts as drawn.
    bool drawn = true;
  };

  // A recording that cannot be created throws ReplayFileError.
  Session(const Device& device, Options options);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // The game's one frame, as every runner steps it (and the recorder notes it).
  void runOneFrame(double frameSeconds);
  // The simulated networks' adverts drawn by the game's UI, as in a window; before the first
  // frame.
  void addAdOverlay();
  // Ends a recording with the store as it is now; throws ReplayFileError when the file could not
  // be written. Without a recording it does nothing.
  void endRecording();

  engine::Engine& engine() { return engine_; }
  engine::PreferenceStore& store() { return store_; }
  std::uint64_t seed() const { return seed_; }

 private:
  // First of all: nothing of an earlier run in this process reaches the new one.
  struct FreshClassWideState {
    FreshClassWideState();
  };

  FreshClassWideState fresh_;
  std::unique_ptr<Recorder> recorder_;
  Device device_;  // the runner's, or the recorder in its place
  bool adOverlay_ = false;
  engine::PreferenceStore store_;
  engine::Engine engine_;
  std::uint64_t seed_;
};

}  // namespace app
