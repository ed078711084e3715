#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ads/MobileAds.h"
#include "engine/ads/RewardedVideoAds.h"
#include "engine/app/AppServices.h"
#include "engine/app/Haptics.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Preparation.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Scenes.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/ParticleRemnants.h"
#include "engine/render/ViewComfort.h"
#include "engine/ui/EventSystem.h"

namespace engine {

class Camera;

// The runtime under the game: the services and the one frame function. The desktop loop, the
// headless runner and tests all advance the game only through runOneFrame().
//
// One frame, in this order:
//  1. start of every component that is enabled and active but has not started;
//  2. physics: 0 or more fixed steps (fixedUpdate, then trigger-enter events after each step);
//  3. pointer events: UI first (press, drag, release, click), then colliders under the pointer;
//  4. update of every started component;
//  5. delayed calls, sequence resumptions and delayed destroys that are due, then the results
//     the ad networks have due (loads, shows, closes), first network first;
//  6. animation, particles (those of destroyed effects too) and audio playback advance by the
//     frame time;
//  7. end of frame: destroys, then a requested scene load (and the destroys that causes), then
//     the preference store commits the frame's writes.
class Engine {
 public:
  struct Services {
    PreferenceStore& prefs;
    AppServices& app;
    InputSource& input;
    Haptics& haptics;
    MobileAds& mobileAds;
    RewardedVideoAds& rewardedVideoAds;
  };

  Engine(Services services, std::uint64_t seed);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  void runOneFrame(double frameSeconds);

  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Random& random() { return random_; }
  const Random& random() const { return random_; }
  Log& log() { return log_; }
  Scheduler& scheduler() { return scheduler_; }
  World& world() { return world_; }
  const World& world() const { return world_; }
  Scenes& scenes() { return scenes_; }
  const Scenes& scenes() const { return scenes_; }
  Resources& resources() { return resources_; }
  Input& input() { return input_; }
  Physics& physics() { return physics_; }
  const Physics& physics() const { return physics_; }
  EventSystem& events() { return events_; }
  Screen& screen() { return screen_; }
  ViewComfort& comfort() { return comfort_; }
  const ViewComfort& comfort() const { return comfort_; }
  // Whether anything draws the world (true unless told otherwise, before the first frame). A run
  // without a picture keeps every state the game can see, but works out nothing that only a
  // picture shows: its particles age, are born and die as drawn ones do, without moving, and
  // cosmetic animations (Animator::cosmetic) keep their states without posing. A replay compares
  // every transform, so a recorded run is drawn.
  bool drawn() const { return drawn_; }
  void setDrawn(bool drawn) { drawn_ = drawn; }
  PreferenceStore& prefs() { return prefs_; }
  AudioPlayLog& audioLog() { return audioLog_; }
  // What the loading screen works through before the game scene can run.
  Preparation& preparation() { return preparation_; }
  ParticleRemnants& particleRemnants() { return particleRemnants_; }
  const ParticleRemnants& particleRemnants() const { return particleRemnants_; }
  AppServices& app() { return app_; }
  Haptics& haptics() { return haptics_; }
  MobileAds& mobileAds() { return mobileAds_; }
  RewardedVideoAds& rewardedVideoAds() { return rewardedVideoAds_; }

  SceneObject& createObject(std::string name, Transform* parent = nullptr) {
    return world_.create(std::move(name), parent);
  }
  // Builds a template; its objects' awake and onEnable have run when this returns.
  SceneObject& instantiate(std::string_view path);
  SceneObject& instantiate(const TemplateBuilder& builder);
  void destroy(SceneObject& object) { world_.requestDestroy(object); }
  void destroy(SceneObject& object, double delaySeconds);
  void keepOnLoad(SceneObject& object) { world_.keepOnLoad(object); }
  SceneObject* find(std::string_view nameOrPath) const { return world_.find(nameOrPath); }
  template <class T>
  T* find() const {
    return world_.findController<T>();
  }
  template <class T>
  void findAll(std::vector<T*>& out) const {
    world_.findControllers<T>(out);
  }

  // The active camera tagged "MainCamera", else the first active camera.
  Camera* mainCamera() const;

 private:
  void advancePresentation(double deltaSeconds);
  void endFrame();

  Time time_;
  Random random_;
  Log log_;
  Scheduler scheduler_{time_};
  Scenes scenes_;
  Resources resources_;
  Input input_;
  InputFrame inputFrame_;
  Screen screen_;
  ViewComfort comfort_;
  bool drawn_ = true;
  AudioPlayLog audioLog_;
  Preparation preparation_;
  ParticleRemnants particleRemnants_;
  PreferenceStore& prefs_;
  AppServices& app_;
  InputSource& inputSource_;
  Haptics& haptics_;
  MobileAds& mobileAds_;
  RewardedVideoAds& rewardedVideoAds_;
  Physics physics_{*this};
  EventSystem events_{*this};
  World world_{*this};  // last: destroyed first, while the services above still exist
};

}  // namespace engine
