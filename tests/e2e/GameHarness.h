#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/LighterFinger.h"
#include "app/Session.h"
#include "content/Content.h"
#include "engine/EngineFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/PreferenceKeys.h"
#include "game/flow/UIManager.h"
#include "game/play/FlameCollide.h"
#include "game/play/LighterManage.h"
#include "platform/HeadlessAppServices.h"
#include "platform/RecordingHaptics.h"
#include "platform/SimulatedAds.h"
#include "platform/audio/SilentAudioOutput.h"

namespace e2e {

// A store that makes set-up `number` the next level: a returning player with a bag of one.
inline engine::PreferenceMap storeForSetUp(int number) {
  return {{"firstaa", std::string("123456")},
          {"DefaultVals", 1},
          {"SoundPref", 1},
          {"MusicPref", 1},
          {"HapticPref", 1},
          {"FirstCracker", 1},
          {"CurrentTheme", std::string("Theme1")},
          {"CurrentLighter", std::string("Lighter1")},
          {"count", 1},
          {"player0", number}};
}

// The real game scene, headless, with a player's finger. Each harness is a fresh run of the
// app on its own store (or on the store of an earlier run, to play on where that one stopped).
// Like the app, one game runs at a time: class-wide state is the process's, and each harness
// starts it afresh.
class GameHarness {
 public:
  // `device` sets up the device and the ad networks before the first frame (offline, slow ads).
  using Device = std::function<void(enginetest::EngineHarness&)>;
  explicit GameHarness(std::uint64_t seed = 1, engine::PreferenceMap store = {},
                       const Device& device = {})
      : harness_(std::move(store),
                 [seed](enginetest::EngineHarness& twins) {
                   return std::make_unique<GameRun>(twins, seed);
                 }),
        finger_(engine(), harness_.input()) {
    if (device) device(harness_);
    // The wall clock starts on an ordinary morning and runs with the game, as a device's would.
    harness_.app().clock =
        std::chrono::sys_days{std::chrono::December / 23 / 2026} + std::chrono::hours(9);
    harness_.app().offset = std::chrono::hours(1);
    engine().audioLog().setRecording(true);
    step(2);  // the first frame builds the scene, the second starts its controllers
  }

  engine::Engine& engine() { return harness_.engine(); }
  enginetest::EngineHarness& harness() { return harness_; }
  engine::PreferenceStore& store() { return harness_.store(); }
  game::UIManager& ui() { return *engine().find<game::UIManager>(); }
  game::FlameCollide& flame() { return *engine().find<game::FlameCollide>(); }
  game::LighterManage& lighter() { return *engine().find<game::LighterManage>(); }
  std::int64_t frame() { return engine().time().frameCount(); }

  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      finger_.beforeFrame();
      harness_.app().clock += kFrameOnTheWallClock;
      harness_.step();
      if (listener_) listener_->update(engine());
    }
  }

  // From now on the silent audio output follows every frame, as the window's sound device
  // would, and records what a listener at the camera hears.
  platform::SilentAudioOutput& listen() {
    if (!listener_) {
      listener_ = std::make_unique<platform::SilentAudioOutput>();
      listener_->setRecording(true);
    }
    return *listener_;
  }
  // Steps until the condition holds; false if it did not within `maxFrames`.
  bool stepUntil(const std::function<bool()>& condition, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
      if (condition()) return true;
      step();
    }
    return condition();
  }

  // A tap on a UI object found by path, at its centre, as a finger would.
  void tap(const std::string& path) {
    engine::SceneObject* target = engine().find(path);
    ASSERT_NE(target, nullptr) << path;
    const auto* rect = target->getComponent<engine::RectTransform>();
    ASSERT_NE(rect, nullptr) << path;
    const glm::vec2 pixel =
        engine::Canvas::canvasToScreen(engine().screen(), rect->worldRect().center());
    harness_.finger().tap(pixel);
    step(2);
  }

  // Presses play, then drags the flame to the fuse; returns the frame of the ignition.
  std::int64_t play() {
    tap("GamePlayPop/PlayBtn");
    return lightFuse();
  }
  std::int64_t lightFuse() {
    finger_.begin();
    const bool lit = stepUntil([&] { return flame().lit(); }, 400);
    EXPECT_TRUE(lit) << "the flame never reached the fuse";
    const std::int64_t ignition = frame();
    stepUntil([&] { return !finger_.busy(); }, 60);
    return ignition;
  }

  bool levelComplete() {
    return ui().LevelComplatePop && ui().LevelComplatePop->activeInHierarchy();
  }

  // Clips played since the start, by name, with the frame each started in.
  const std::vector<engine::PlayedSound>& sounds() { return engine().audioLog().sounds(); }

 private:
  // The app's own set-up of a run on the headless twins, straight into the game scene.
  class GameRun final : public enginetest::EngineHarness::Host {
   public:
    GameRun(enginetest::EngineHarness& twins, std::uint64_t seed)
        : session_({twins.backend(), twins.app(), twins.input(), twins.haptics(), twins.ads()},
                   {.seed = seed, .firstScene = content::kGameSceneBuildIndex}) {}
    engine::Engine& engine() override { return session_.engine(); }
    engine::PreferenceStore& store() override { return session_.store(); }

   private:
    app::Session session_;
  };

  static constexpr auto kFrameOnTheWallClock =
      std::chrono::duration_cast<std::chrono::system_clock::duration>(
          std::chrono::duration<double>(enginetest::EngineHarness::kFrame));

  enginetest::EngineHarness harness_;
  app::LighterFinger finger_;
  std::unique_ptr<platform::SilentAudioOutput> listener_;
};

}  // namespace e2e
