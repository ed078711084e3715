#include "game/audio/SoundManager.h"

#include <algorithm>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/audio/VibrationManager.h"
#include "game/flow/PreferenceKeys.h"
#include "game/view/ViewShake.h"

namespace game {

namespace {

constexpr const char* kOneShotObject = "OneShotSound";
constexpr const char* kStringBurnObject = "StringBurnSound";

// The scenes that open with the day music; every other scene gets the night music.
bool isDayScene(int buildIndex) {
  return buildIndex == 0 || buildIndex == 2 || buildIndex == 5;
}

}  // namespace

void SoundManager::awake() {
  // One sound manager per run: a copy brought by a reloaded scene removes itself, so the music
  // never doubles and callers always reach the one that is already playing.
  if (selfObj && selfObj.get() != this) {
    duplicate_ = true;
    engine().destroy(object());
    return;
  }
  selfObj = this;

  vibro = engine().find<VibrationManager>();
  auto& source = object().addComponent<engine::AudioSource>();
  source.loop = false;
  source.playOnAwake = false;
  aSource = &source;
}

void SoundManager::start() {
  if (duplicate_ || musicSource) return;
  auto& source = object().addComponent<engine::AudioSource>();
  source.clip = isDayScene(engine().scenes().activeBuildIndex()) ? BgClipDay : BgClipNight;
  source.loop = true;
  musicSource = &source;
  // Start at the level the setting asks for rather than at full volume for one frame.
  applyMusicVolume();
  source.play();
}

void SoundManager::update() {
  applyMusicVolume();
}

void SoundManager::applyMusicVolume() {
  if (!musicSource) return;
  // Only the volume follows the setting: the loop keeps running silently, so switching music
  // back on resumes where it has got to.
  musicSource->volume = engine().prefs().getInt(keys::MusicPref) == 1 ? kMusicVolume : 0.0F;
}

float SoundManager::effectVolume() const {
  // The setting is the volume itself (1 full, 0 silent); a source cannot go beyond those.
  const auto pref = static_cast<float>(engine().prefs().getInt(keys::SoundPref));
  return std::clamp(pref, 0.0F, 1.0F);
}

void SoundManager::buzz(void (VibrationManager::*request)()) {
  if (duplicate_) return;
  // The haptics controller may belong to a scene that was loaded after this persistent one.
  if (!vibro) vibro = engine().find<VibrationManager>();
  if (VibrationManager* haptics = vibro.get()) (haptics->*request)();
}

void SoundManager::jolt(float push, float shake) {
  if (duplicate_) return;
  // Whatever the sound settings: the view moves with what is seen, not with what is heard.
  ViewShake* view = engine().find<ViewShake>();
  if (view == nullptr) return;
  if (push > 0) view->Push(push);
  view->Shake(shake);
}

void SoundManager::playOneShot(const Clip& clip) {
  const std::optional<glm::vec3> place = std::exchange(nextPlace_, std::nullopt);
  if (duplicate_ || !aSource || !clip) return;
  const float volume = effectVolume();
  if (aSource->isPlaying()) {
    // Layer instead of cutting off what is playing: a child that lives exactly as long as its
    // clip, so bursts in quick succession are all heard.
    engine::SceneObject& layer = engine().createObject(kOneShotObject, &transform());
    auto& source = layer.addComponent<engine::AudioSource>();
    source.playOnAwake = false;
    source.loop = false;
    source.volume = volume;
    source.clip = clip;
    source.place = place;
    source.play();
    engine().destroy(layer, clip->length());
    return;
  }
  aSource->clip = clip;
  aSource->volume = volume;
  aSource->place = place;
  aSource->play();
}

void SoundManager::playRandom(const std::vector<Clip>& clips) {
  if (clips.empty()) {
    playOneShot(nullptr);  // nothing to play; the place is used up all the same
    return;
  }
  const int index = engine().random().range(0, static_cast<int>(clips.size()));
  playOneShot(clips[static_cast<std::size_t>(index)]);
}

SoundManager& SoundManager::From(const engine::SceneObject* object) {
  if (object != nullptr) return From(object->transform().position());
  nextPlace_.reset();
  return *this;
}

void SoundManager::OnButtonTap() {
  buzz(&VibrationManager::FirstLite);
  playOneShot(ButtonClip);
}

void SoundManager::OnBuy() {
  buzz(&VibrationManager::ThirdLite);
  playOneShot(buyClip);
}

void SoundManager::OnMoney() {
  buzz(&VibrationManager::FirstLite);
  playOneShot(moneyClip);
}

void SoundManager::OnNotAvailable() {
  buzz(&VibrationManager::ThirdLite);
  playOneShot(NoAvailableClip);
}

void SoundManager::OnGroundExplode() {
  jolt(0.6F, 0.06F);
  buzz(&VibrationManager::SecondLite);
  playRandom(groundExplosions);
}

void SoundManager::OnSutliBombExplode() {
  jolt(0.9F, 0.1F);
  buzz(&VibrationManager::FourthLite);
  playOneShot(SutlibombClip);
}

void SoundManager::OnStaticExplode() {
  jolt(0, 0.07F);
  buzz(&VibrationManager::SecondLite);
  playOneShot(StaticExplode);
}

void SoundManager::OnLighter() {
  buzz(&VibrationManager::FirstLite);
  playOneShot(lighterClip);
}

void SoundManager::OnCrowd() {
  buzz(&VibrationManager::ThirdLite);
  playRandom(CrowdClip);
}

void SoundManager::OnSkyshot() {
  jolt(0.3F, 0.03F);
  buzz(&VibrationManager::FirstLite);
  playRandom(skyshotClip);
}

void SoundManager::OnSkyshotUp() {
  jolt(0, 0.04F);
  buzz(&VibrationManager::FirstLite);
  playRandom(skyshotClipUp);
}

void SoundManager::OnEffect() {
  playOneShot(EffectClip);
}

void SoundManager::OnFlowrpot() {
  jolt(0.35F, 0.03F);
  buzz(&VibrationManager::SecondLite);
  playOneShot(flowerpotClip);
}

void SoundManager::OnStringBurn() {
  buzz(&VibrationManager::FirstLite);
  const std::optional<glm::vec3> place = std::exchange(nextPlace_, std::nullopt);
  if (duplicate_) return;
  // Each burn gets its own looping holder; only the latest is remembered, so StopString ends
  // the fuse that was lit last.
  engine::SceneObject& holder = engine().createObject(kStringBurnObject, &transform());
  auto& source = holder.addComponent<engine::AudioSource>();
  source.playOnAwake = false;
  source.loop = true;
  source.volume = effectVolume();
  source.clip = stringBurnClip;
  source.place = place;
  source.play();
  StringObj = &holder;
}

void SoundManager::StopString() {
  nextPlace_.reset();
  if (engine::SceneObject* holder = StringObj.get()) engine().destroy(*holder);
  StringObj = nullptr;
}

void SoundManager::StopStringOf(engine::SceneObject* holder) {
  if (holder == nullptr) return;
  if (holder == StringObj.get()) StringObj = nullptr;
  engine().destroy(*holder);
}

}  // namespace game
