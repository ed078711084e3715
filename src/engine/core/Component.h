#pragma once

#include <cstdint>
#include <string_view>
#include <type_traits>

#include "engine/core/Ref.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Sequence.h"

namespace engine {

class Collider;
class Digest;
class Engine;
class SceneObject;
class Transform;

// A component on a scene object: the base of every engine part (renderers, colliders, UI) and of
// every game controller.
//
// Lifecycle, in order: awake (created) -> onEnable -> start (just before its first update) ->
// update every frame and fixedUpdate every physics step -> onDisable -> onDestroy.
// - awake runs once, when the object is first active in the hierarchy.
// - onEnable/onDisable run each time the component becomes enabled and active, or stops being so.
// - start runs at the beginning of the first frame that finds the component enabled and active;
//   a component created during a frame starts at the beginning of the next one.
// - a component of an inactive object gets no callbacks at all.
// - onDestroy runs at the end of the frame in which the destroy was requested, for components
//   that were ever awake.
//
// A class takes part in the per-frame and per-step phases by overriding update or fixedUpdate;
// nothing else declares it. The base versions do nothing but tell the world, the first time one
// is called, that this class has no such callback, so the world leaves the component out of that
// phase's list from then on. An override therefore never calls Component::update() or
// Component::fixedUpdate().
class Component {
 public:
  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  SceneObject& object() const { return *object_; }
  Transform& transform() const;
  Engine& engine() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  // Enabled, on an object active in the hierarchy, and not yet destroyed.
  bool isActiveAndEnabled() const;
  bool hasStarted() const { return started_; }

  // The class name, for logs and for what a test prints about pending calls.
  std::string_view typeName() const;

  const Lifetime& lifetime() const { return lifetime_; }

  // Adds the fields of this component that decide what happens next and that neither the
  // transform nor the store holds, so that two runs that differ show it (see Digest). Nothing by
  // default.
  virtual void digest(Digest& /*out*/) const {}

  // Physics and pointer callbacks (see Physics).
  virtual void onTriggerEnter(Collider& /*other*/) {}
  virtual void onPointerDown() {}
  virtual void onPointerDrag() {}
  virtual void onPointerUp() {}

 protected:
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void update();
  virtual void fixedUpdate();
  virtual void onDisable() {}
  virtual void onDestroy() {}

  // Runs `operation` of this controller once, `delaySeconds` from now. Write it as
  //   invoke("OnCameraWaiter", &FlameCollide::OnCameraWaiter, 0.7);
  // or with FS_INVOKE(OnCameraWaiter, 0.7), which spells the name only once.
  template <class T>
  void invoke(OperationName name, void (T::*operation)(), double delaySeconds) {
    static_assert(std::is_base_of_v<Component, T>, "an operation of a controller");
    scheduleCall(name, static_cast<Scheduler::Operation>(operation), delaySeconds);
  }

  void startSequence(Sequence sequence);

 private:
  friend class World;
  friend class SceneObject;

  void scheduleCall(OperationName name, Scheduler::Operation operation, double delaySeconds);

  SceneObject* object_ = nullptr;
  bool enabled_ = true;
  bool awakened_ = false;
  bool enableNotified_ = false;  // onEnable ran and onDisable has not yet
  bool started_ = false;
  bool destroyed_ = false;
  bool startQueued_ = false;  // in the world's list of components waiting for their start
  bool lacksUpdate_ = false;  // its class does not override update
  bool lacksFixedUpdate_ = false;
  std::uint64_t order_ = 0;  // creation order, the order of every phase
  Lifetime lifetime_;
};

}  // namespace engine

// Schedules a parameterless operation of the calling controller by its own name.
#define FS_INVOKE(operation, delaySeconds) \
  invoke(#operation, &std::remove_cvref_t<decltype(*this)>::operation, (delaySeconds))
