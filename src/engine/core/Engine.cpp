/*
 * Drives the whole game one frame at a time and owns the order in which its parts run. runOneFrame
 * takes the clock and input forward, lets the world, physics, events and scheduler act, then hands
 * over to advancePresentation and endFrame. Destroys and scene loads are only requested during the
 * frame and settle in endFrame, so objects are not removed in the middle of a phase.
 */
#include "engine/core/Engine.h"

#include "engine/app/AppServices.h"
#include "engine/audio/AudioSource.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEffect.h"

namespace engine {

Engine::Engine(Services services, std::uint64_t seed)
    : random_(seed),
      prefs_(services.prefs),
      app_(services.app),
      inputSource_(services.input),
      haptics_(services.haptics),
      mobileAds_(services.mobileAds),
      rewardedVideoAds_(services.rewardedVideoAds) {
  // The capture refers to the AppServices object itself, which must outlive any use of this
  // callback.
  prefs_.setDiagnostics(log_, [&app = app_] { return app.utcNow(); });
}

Engine::~Engine() = default;

void Engine::runOneFrame(double frameSeconds) {
  time_.beginFrame(frameSeconds);
  // Polled before the starts run, so that start callbacks already see this frame's input.
  inputSource_.poll(inputFrame_);
  input_.beginFrame(inputFrame_, screen_.pixelsPerCanvasUnit());

  world_.runStarts();

  // The step count is taken once, at loop entry; a frame too short for a step gives 0 and skips
  // physics.
  for (int steps = time_.takeFixedSteps(); steps > 0; --steps) {
    time_.beginFixedStep();
    world_.runFixedUpdates();
    physics_.step();
    time_.endFixedStep();
  }

  // The UI goes first because its answer tells physics whether the pointer is already over it.
  const bool pointerOnUi = events_.process();
  physics_.processPointer(pointerOnUi);

  world_.runUpdates();
  scheduler_.runDue(world_);
  mobileAds_.deliverDue(time_.unscaledTime());
  rewardedVideoAds_.deliverDue(time_.unscaledTime());
  advancePresentation(time_.deltaTime());
  endFrame();
}

void Engine::advancePresentation(double deltaSeconds) {
  const auto dt = static_cast<float>(deltaSeconds);
  const auto& animators = world_.componentsOf<Animator>();
  // Walks by index and rereads the size, so no iterator is left dangling if the list grows while
  // an animator advances.
  for (std::size_t i = 0; i < animators.size(); ++i) {
    auto* animator = static_cast<Animator*>(animators[i]);
    if (animator->isActiveAndEnabled()) animator->advance(dt);
  }
  const auto& effects = world_.componentsOf<ParticleEffect>();
  for (std::size_t i = 0; i < effects.size(); ++i) {
    auto* effect = static_cast<ParticleEffect*>(effects[i]);
    if (effect->isActiveAndEnabled()) effect->advance(dt);
  }
  particleRemnants_.advance(dt, comfort_.calmFlashes);
  const auto& sources = world_.componentsOf<AudioSource>();
  for (std::size_t i = 0; i < sources.size(); ++i) {
    // Unlike animators and effects, sources are advanced even when inactive or disabled; any such
    // check is left to AudioSource.
    static_cast<AudioSource*>(sources[i])->advance(deltaSeconds, time_.frameCount());
  }
}

void Engine::endFrame() {
  world_.flushDestroys();
  // A scene's own start-up may destroy objects (a second copy of a persistent object removes
  // itself) or even ask for another scene; both settle before the frame ends.
  for (int loads = 0; const Scenes::Builder* builder = scenes_.takePendingLoad(); ++loads) {
    if (loads == 8) {
      log_.error("scene loads keep requesting scene loads; the rest wait for the next frame");
      break;
    }
    world_.unloadScene();
    {
      // The inner block closes the build scope before the destroys below are flushed.
      World::BuildScope scope(world_);
      (*builder)(*this);
    }
    world_.flushDestroys();
  }
  // Comes last so that preferences written while a new scene was being built are committed with
  // this frame.
  prefs_.commitFrame();
}

SceneObject& Engine::instantiate(std::string_view path) {
  return instantiate(resources_.templateAt(path));
}

SceneObject& Engine::instantiate(const TemplateBuilder& builder) {
  // The scope stays open until the builder has returned its object, and closes before the caller
  // receives it.
  World::BuildScope scope(world_);
  return builder(*this);
}

void Engine::destroy(SceneObject& object, double delaySeconds) {
  // A zero or negative delay counts as a plain request, carried out at the next flush; only a
  // positive one goes through the scheduler.
  if (delaySeconds <= 0) {
    world_.requestDestroy(object);
  } else {
    scheduler_.destroyLater(object, delaySeconds);
  }
}

Camera* Engine::mainCamera() const {
  Camera* first = nullptr;
  for (Component* component : world_.componentsOf<Camera>()) {
    if (!component->isActiveAndEnabled()) continue;
    auto* camera = static_cast<Camera*>(component);
    // A tagged camera wins even when an untagged one came earlier; with no active camera the
    // result is null.
    if (camera->object().compareTag("MainCamera")) return camera;
    if (first == nullptr) first = camera;
  }
  return first;
}

}  // namespace engine
