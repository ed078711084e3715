#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/EngineFixture.h"
#include "engine/app/Haptics.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/ClassWideState.h"
#include "game/audio/SoundManager.h"
#include "game/audio/VibrationManager.h"
#include "game/flow/PreferenceKeys.h"
#include "game/flow/UIManager.h"

namespace playtest {

// What a cracker's sequence talks to: the level cycle (left disabled, so it only answers
// LevelClear, which counts the level in "LevelText") and a sound manager with one named clip
// per sound, its plays recorded in the audio log. Build the set-up inside the open scope of
// `build()`, then call `finish()`.
class PlayPeers {
 public:
  static constexpr const char* kShellBurst = "shell-burst";
  static constexpr const char* kLaunch = "launch";
  static constexpr const char* kGround = "ground";
  static constexpr const char* kFuse = "fuse";

  PlayPeers() {
    game::resetClassWideState();
    harness.store().setInt(game::keys::SoundPref, 1);
    harness.store().setInt(game::keys::HapticPref, 1);
    harness.engine().audioLog().setRecording(true);
    scope_ = std::make_unique<engine::World::BuildScope>(engine().world());

    engine::SceneObject& ui = engine().createObject("UI");
    uiManager = &ui.addComponent<game::UIManager>();
    uiManager->setEnabled(false);

    engine::SceneObject& audio = engine().createObject("Audio");
    audio.addComponent<engine::HapticPresetPlayer>();
    audio.addComponent<game::VibrationManager>();
    sound = &audio.addComponent<game::SoundManager>();
    sound->StaticExplode = clip(kShellBurst);
    sound->skyshotClipUp = {clip(kLaunch)};
    sound->groundExplosions = {clip(kGround)};
    sound->stringBurnClip = clip(kFuse);
  }

  ~PlayPeers() { game::resetClassWideState(); }

  engine::Engine& engine() { return harness.engine(); }

  // Closes the build scope (callbacks of what was built run now) and plays the first frame.
  void finish() {
    scope_.reset();
    harness.step();
  }

  int levelsCleared() { return harness.store().getInt(game::keys::LevelText); }

  // Frames in which the named clip started, in order.
  std::vector<std::int64_t> playFrames(const std::string& clipName) {
    std::vector<std::int64_t> frames;
    for (const engine::PlayedSound& played : engine().audioLog().sounds()) {
      if (played.clip == clipName) frames.push_back(played.frame);
    }
    return frames;
  }

  enginetest::EngineHarness harness;
  game::UIManager* uiManager = nullptr;
  game::SoundManager* sound = nullptr;

 private:
  static std::shared_ptr<const engine::AudioClip> clip(const char* name) {
    // A tenth of a second, so that quick bursts overlap and get layered.
    return std::make_shared<engine::AudioClip>(
        engine::AudioClip{name, 44100, std::vector<std::int16_t>(4410, 0)});
  }

  std::unique_ptr<engine::World::BuildScope> scope_;
};

}  // namespace playtest
