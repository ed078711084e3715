#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/SceneObject.h"

namespace engine {

class Engine;

// Owns every scene object and runs the lifecycle callbacks of their components. Structural
// changes are deferred: destroys take effect in flushDestroys() at the end of the frame, and the
// per-frame lists are only compacted there, so no list is changed while it is being walked.
class World {
 public:
  explicit World(Engine& engine) : engine_(engine) {}
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  Engine& engine() const { return engine_; }

  SceneObject& create(std::string name, Transform* parent = nullptr);
  // The object and its descendants go at the end of the frame.
  void requestDestroy(SceneObject& object);
  // Marks the root of the object's hierarchy to survive scene loads.
  void keepOnLoad(SceneObject& object);

  // Active objects only. "Name" finds the first active object of that name anywhere;
  // "A/B/C" finds an active C whose parent is an active B whose parent is an active A;
  // a leading "/" anchors A at the root.
  SceneObject* find(std::string_view nameOrPath) const;

  // Controller lookup through the per-type registry: the first live controller of exactly that
  // type whose object is active in the hierarchy.
  template <class T>
  T* findController() const {
    for (Component* component : componentsOf<T>()) {
      if (isFindable(*component)) return static_cast<T*>(component);
    }
    return nullptr;
  }
  template <class T>
  void findControllers(std::vector<T*>& out) const {
    for (Component* component : componentsOf<T>()) {
      if (isFindable(*component)) out.push_back(static_cast<T*>(component));
    }
  }
  // Every component of exactly type T, alive or pending destruction, active or not.
  template <class T>
  const std::vector<Component*>& componentsOf() const {
    auto found = registry_.find(TypeKey::of<T>());
    return found == registry_.end() ? kNone : found->second;
  }

  void rootObjects(std::vector<SceneObject*>& out) const;
  std::size_t objectCount() const { return objects_.size(); }

  // While a scope is open (content building a scene or a template), callbacks of the objects
  // it creates wait; when the outermost scope closes they run, depth first, in creation order.
  class BuildScope {
   public:
    explicit BuildScope(World& world) : world_(world) { ++world_.buildDepth_; }
    ~BuildScope() { world_.endBuild(); }
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

   private:
    World& world_;
  };

  // Frame phases, called by the frame function in this order.
  void runStarts();
  void runFixedUpdates();
  void runUpdates();
  void flushDestroys();
  bool hasPendingDestroys() const { return !pendingDestroy_.empty(); }
  // Scene change: every object whose root is not persistent is destroyed now.
  void unloadScene();

  // Hooks for SceneObject, Transform and Component.
  void onComponentAttached(Component& component);
  void onActiveSelfChanged(SceneObject& object) { refreshActive(object); }
  void onParentChanged(SceneObject& object) { refreshActive(object); }
  void onEnabledChanged(Component& component);
  // A component's class turned out to lack update or fixedUpdate: its phase lists shrink after
  // the walk that found it.
  void onCallbackMissing() { phaseListsStale_ = true; }

 private:
  static const std::vector<Component*> kNone;

  static bool isFindable(const Component& component);
  void endBuild();
  void refreshActive(SceneObject& object);
  void applyActive(SceneObject& object, bool active);
  void activateTree(SceneObject& object);
  void joinPhases(Component& component);
  void runPhase(const std::vector<Component*>& list, void (Component::*callback)());
  void dropMissingCallbacks();
  void queueStart(Component& component);
  void notifyActive(Component& component);
  static void notifyInactive(Component& component);
  void destroyNow(SceneObject& root);
  void shutdown();

  Engine& engine_;
  std::uint64_t nextId_ = 1;
  std::vector<std::unique_ptr<SceneObject>> objects_;  // creation order
  std::uint64_t nextComponentOrder_ = 1;
  // The phases' lists, each in creation order: those waiting for their start (enabled and active
  // when they entered), and those started whose class has an update or a fixedUpdate (until a
  // first call finds that it has not). A component joins the last two as it starts: most of a
  // scene (the store's pages, the popups, the crowd's cheering props) waits hidden for a start
  // that may never come, and a walk over it would only skip it, every frame.
  std::vector<Component*> startList_;
  std::vector<Component*> updateList_;
  std::vector<Component*> fixedUpdateList_;
  bool phaseListsStale_ = false;
  // A component class with its hash, worked out once per class: the game asks for the
  // controllers of a class every frame, and hashing a type hashes its mangled name.
  struct TypeKey {
    std::type_index type;
    std::size_t hash;

    explicit TypeKey(const std::type_info& info) : type(info), hash(type.hash_code()) {}
    template <class T>
    static const TypeKey& of() {
      static const TypeKey key(typeid(T));
      return key;
    }
    bool operator==(const TypeKey& other) const { return type == other.type; }
  };
  struct TypeKeyHash {
    std::size_t operator()(const TypeKey& key) const { return key.hash; }
  };
  std::unordered_map<TypeKey, std::vector<Component*>, TypeKeyHash> registry_;
  std::vector<SceneObject*> pendingDestroy_;
  std::vector<SceneObject*> destroyBatch_;
  std::vector<SceneObject*> subtree_;
  int buildDepth_ = 0;
  std::vector<SceneObject*> builtObjects_;
  std::vector<Component*> builtComponents_;
  bool shuttingDown_ = false;
};

}  // namespace engine
