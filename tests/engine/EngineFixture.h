#pragma once

#include <cstdint>
#include <functional>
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

  // The engine and its store on the harness's headless twins: by default a bare engine of the
  // harness's own; the whole-game harness puts the game's own run set-up there instead.
  class Host {
   public:
    virtual ~Host() = default;
    virtual engine::Engine& engine() = 0;
    virtual engine::PreferenceStore& store() = 0;
  };
  using MakeHost = std::function<std::unique_ptr<Host>(EngineHarness& twins)>;

  // `stored` is what an earlier run of the app left in the store.
  explicit EngineHarness(std::uint64_t seed = 1, engine::PreferenceMap stored = {})
      : EngineHarness(std::move(stored), [seed](EngineHarness& twins) {
          return std::make_unique<BareEngine>(twins, seed);
        }) {}
  EngineHarness(engine::PreferenceMap stored, const MakeHost& makeHost)
      : backend_(std::move(stored)), host_(makeHost(*this)) {}

  engine::Engine& engine() { return host_->engine(); }
  engine::PreferenceStore& store() { return host_->store(); }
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
      engine().runOneFrame(kFrame);
  }

 private:
  class BareEngine final : public Host {
   public:
    BareEngine(EngineHarness& twins, std::uint64_t seed)
        : store_(twins.backend_), engine_(twins.services_.services(store_, twins.input_), seed) {}
    engine::Engine& engine() override { return engine_; }
    engine::PreferenceStore& store() override { return store_; }

   private:
    engine::PreferenceStore store_;
    engine::Engine engine_;
  };

  engine::MemoryPreferenceBackend backend_;
  testsupport::HeadlessServices services_;
  engine::ScriptedInput input_;
  engine::FingerDriver finger_{input_};
  std::unique_ptr<Host> host_;  // last: it runs on the twins above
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
