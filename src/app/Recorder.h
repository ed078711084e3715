#pragma once

#include <filesystem>

#include "app/ReplayFormat.h"
#include "app/ReplayWriter.h"
#include "app/Session.h"
#include "engine/app/AppServices.h"
#include "engine/core/Digest.h"
#include "engine/input/Input.h"
#include "engine/prefs/PreferenceBackend.h"

namespace engine {
class Engine;
}  // namespace engine

namespace app {

// Records a run for a replay: it stands between the game and the device's storage, app
// services and input, and notes everything from outside that decides the run: the store as
// the game first reads it, every frame's time, screen and input as the engine saw them, and each
// answer of the outside world (the wall clock, the zone offset, the reachability that the
// simulated networks follow too, and the loading bar's progress, which in a window follows the
// machine's speed). Every 60th frame it adds the world's digest, and at the end the store.
//
// What needs no record: the random source (the seed), game time (the frame times), the adverts
// (the simulated networks decide by game time, their options and the reachability), haptics
// and sound (nothing comes back from them), and the renderer and its quality (they only read).
class Recorder final : public engine::AppServices,
                       public engine::InputSource,
                       public engine::PreferenceBackend {
 public:
  // Creates the file; throws ReplayFileError when it cannot.
  Recorder(const std::filesystem::path& path, const Device& device);

  // The device as the session should see it: this recorder in place of the storage, the app
  // services and the input.
  Device wrapped();

  // The session's engine is built: the loading progress is read through the recorder.
  void attach(engine::Engine& engine, std::uint64_t seed);
  // Before each frame, with how the run is set up (written with the first).
  void beforeFrame(const RunProfile& profile, double frameSeconds);
  void afterFrame();
  // The last record; throws ReplayFileError when the file could not be written.
  void end();

  // engine::AppServices
  std::string version() const override { return app_.version(); }
  void openUrl(std::string_view url) override { app_.openUrl(url); }
  engine::Reachability reachability() const override;
  std::chrono::system_clock::time_point utcNow() const override;
  std::chrono::seconds utcOffset(std::chrono::system_clock::time_point at) const override;

  // engine::InputSource
  void poll(engine::InputFrame& frame) override;

  // engine::PreferenceBackend
  engine::PreferenceMap loadAll() override;
  bool commit(std::span<const engine::PreferenceWrite> batch) override {
    return storage_.commit(batch);
  }
  void flushDurably() override { storage_.flushDurably(); }

 private:
  Device device_;
  engine::PreferenceBackend& storage_;
  engine::AppServices& app_;
  engine::InputSource& input_;
  engine::Engine* engine_ = nullptr;
  std::uint64_t seed_ = 0;
  ReplayWriter writer_;
  engine::PreferenceMap storeAtStart_;
  bool started_ = false;
  mutable RecordedFrame frame_;  // the frame being run: its readings fill as the game asks
  engine::Digest digest_;
};

}  // namespace app
