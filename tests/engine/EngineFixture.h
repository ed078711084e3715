#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/ScriptedInput.h"
#include "engine/prefs/MemoryPreferenceBackend.h"
#include "engine/prefs/PreferenceStore.h"
#include "support/HeadlessServices.h"

namespace enginetest {

// A headless engine as the game runs it: an in-memory preference store, the headless services
// (testsupport::HeadlessServices), scripted input with a finger, and frames of 1/60 s.
class EngineHarness {
 public:
  static constexpr double kFrame = 1.0 / 60.0;

  // `stored` is what an earlier run of the app left in the store.
  explicit EngineHarness(std::uint64_t seed = 1, engine::PreferenceMap stored = {})
      : backend_(std::move(stored)), engine_(services_.services(store_, input_), seed) {}

  engine::Engine& engine() { return engine_; }
  engine::PreferenceStore& store() { return store_; }
  engine::MemoryPreferenceBackend& backend() { return backend_; }
  // The twins: a test that sets or reads one includes its header.
  platform::HeadlessAppServices& app() { return services_.app(); }
  platform::RecordingHaptics& haptics() { return services_.haptics(); }
  engine::ScriptedInput& input() { return input_; }
  engine::FingerDriver& finger() { return finger_; }
  // Both ad networks, simulated: ads fill after 0.5 s and shows end at once, videos finished;
  // offline (app().reachable) every load fails and no video plays.
  platform::SimulatedAds& ads() { return services_.ads(); }

  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i)
      engine_.runOneFrame(kFrame);
  }

 private:
  engine::MemoryPreferenceBackend backend_;
  engine::PreferenceStore store_{backend_};
  testsupport::HeadlessServices services_;
  engine::ScriptedInput input_;
  engine::FingerDriver finger_{input_};
  engine::Engine engine_;
};

// A component that writes every callback it gets into a shared journal as "name:callback".
class Recorder : public engine::Component {
 public:
  Recorder(std::vector<std::string>& journal, std::string name)
      : journal_(journal), name_(std::move(name)) {}

  std::string configured = "unset";  // set by a builder after the component is added
  std::string configuredAtAwake;

 protected:
  void awake() override {
    configuredAtAwake = configured;
    note("awake");
  }
  void onEnable() override { note("enable"); }
  void start() override { note("start"); }
  void update() override { note("update"); }
  void fixedUpdate() override { note("fixed"); }
  void onDisable() override { note("disable"); }
  void onDestroy() override { note("destroy"); }

 public:
  void onTriggerEnter(engine::Collider& /*other*/) override { note("trigger"); }
  void onPointerDown() override { note("down"); }
  void onPointerDrag() override { note("drag"); }
  void onPointerUp() override { note("up"); }

  void note(const std::string& what) { journal_.push_back(name_ + ":" + what); }

 private:
  std::vector<std::string>& journal_;
  std::string name_;
};

}  // namespace enginetest
