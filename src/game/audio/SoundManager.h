#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ClassWideState.h"
#include "game/audio/SoundClips.h"

namespace engine {
class SceneObject;
}

namespace game {

class VibrationManager;

// Every sound of the game goes through here: the looping music and fifteen named operations,
// most of which also fire a haptic preset. Its clip fields are the ones SoundClips lists. Effects
// play at the volume "SoundPref" holds; the music's volume follows "MusicPref" every frame, so a
// setting never restarts anything.
//
// A caller may say where the next sound is made, `sound.From(place).OnGroundExplode()`: the
// cracker for its bangs and hiss, the shell for a burst in the sky, the crowd for its cheer. The
// source that plays it is placed there, and the listener hears it from there; a sound without a
// place (the interface, coins, purchases) is heard as from the screen itself.
class SoundManager : public engine::Component, public SoundClips {
 public:
  using Clip = SoundClips::Clip;

  static constexpr float kMusicVolume = 0.3F;

  static inline engine::Ref<SoundManager> selfObj;
  FS_CLASS_WIDE(SoundManager, selfObj);
  engine::Ref<engine::AudioSource> musicSource;

  // The place, in world units, that only the next operation is heard from.
  SoundManager& From(const glm::vec3& place) {
    nextPlace_ = place;
    return *this;
  }
  // From where `object` is now; no place at all when there is no object.
  SoundManager& From(const engine::SceneObject* object);

  void OnButtonTap();
  void OnBuy();
  void OnMoney();
  void OnNotAvailable();
  void OnGroundExplode();
  void OnSutliBombExplode();
  void OnStaticExplode();
  void OnLighter();
  void OnCrowd();
  void OnSkyshot();
  void OnSkyshotUp();
  void OnEffect();
  void OnFlowrpot();
  void OnStringBurn();
  void StopString();
  // Ends one fuse's hiss, taken from stringObject() right after its OnStringBurn: the courtyard
  // burns several fuses at once, and each stops its own.
  void StopStringOf(engine::SceneObject* holder);

  engine::AudioSource* mainSource() const { return aSource.get(); }
  engine::SceneObject* stringObject() const { return StringObj.get(); }

 protected:
  void awake() override;
  void start() override;
  void update() override;

 private:
  void playOneShot(const Clip& clip);
  void playRandom(const std::vector<Clip>& clips);
  float effectVolume() const;
  void applyMusicVolume();
  void buzz(void (VibrationManager::*request)());
  // What a bang does to the view: a push toward the square (metres, 0 for none) and a shake.
  void jolt(float push, float shake);

  engine::Ref<engine::AudioSource> aSource;
  engine::Ref<VibrationManager> vibro;
  engine::Ref<engine::SceneObject> StringObj;
  std::optional<glm::vec3> nextPlace_;
  bool duplicate_ = false;  // another sound manager was live: this one removes itself
};

}  // namespace game
