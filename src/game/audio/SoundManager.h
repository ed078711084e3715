#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

namespace game {

class VibrationManager;

// Every sound of the game goes through here: the looping music and fifteen named operations,
// most of which also fire a haptic preset. Effects play at the volume "SoundPref" holds; the
// music's volume follows "MusicPref" every frame, so a setting never restarts anything.
class SoundManager : public engine::Component {
 public:
  using Clip = std::shared_ptr<const engine::AudioClip>;

  static constexpr float kMusicVolume = 0.3F;

  Clip BgClipDay;
  Clip BgClipNight;
  std::vector<Clip> groundExplosions;
  std::vector<Clip> skyshotClip;
  std::vector<Clip> skyshotClipUp;
  std::vector<Clip> CrowdClip;
  Clip SutlibombClip;
  Clip StaticExplode;
  Clip lighterClip;
  Clip stringBurnClip;
  Clip flowerpotClip;
  Clip ButtonClip;
  Clip buyClip;
  Clip NoAvailableClip;
  Clip moneyClip;
  Clip EffectClip;
  static inline engine::Ref<SoundManager> selfObj;
  engine::Ref<engine::AudioSource> musicSource;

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

  engine::AudioSource* mainSource() const { return aSource.get(); }
  engine::SceneObject* stringObject() const { return StringObj.get(); }

  // Forgets the recorded live instance, for a fresh run of the app (tests).
  static void resetClassState() { selfObj = nullptr; }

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

  engine::Ref<engine::AudioSource> aSource;
  engine::Ref<VibrationManager> vibro;
  engine::Ref<engine::SceneObject> StringObj;
  bool duplicate_ = false;  // another sound manager was live: this one removes itself
};

}  // namespace game
