#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class Engine;
class World;

// An object of a scene: a name, a tag, an active flag, a transform and components. "Shown" and
// "hidden" mean the active flag; an object is active in the hierarchy when it and all its
// ancestors are active. The world owns every object; destroy it through the engine.
class SceneObject {
 public:
  SceneObject(World& world, std::uint64_t id, std::string name);
  ~SceneObject();
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  std::uint64_t id() const { return id_; }
  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool compareTag(std::string_view tag) const { return tag_ == tag; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Engine& engine() const;
  World& world() const { return world_; }

  // Survives scene loads (set on the root of the hierarchy).
  bool isPersistent() const { return persistent_; }
  // A destroy was requested; it takes effect at the end of the frame.
  bool isDestroyRequested() const { return destroyRequested_; }
  const Lifetime& lifetime() const { return lifetime_; }

  // Adds a component. Outside content building, on an active object, awake and onEnable run
  // before this returns; while content is being built they run when the build completes.
  template <class T, class... Args>
  T& addComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& added = *component;
    attach(std::move(component));
    return added;
  }

  // The first component that is a T (an exact class or an interface it implements).
  template <class T>
  T* getComponent() const {
    for (const auto& component : components_) {
      if (auto* match = dynamic_cast<T*>(component.get())) return match;
    }
    return nullptr;
  }
  template <class T>
  void getComponents(std::vector<T*>& out) const {
    for (const auto& component : components_) {
      if (auto* match = dynamic_cast<T*>(component.get())) out.push_back(match);
    }
  }
  // The first T on this object or, depth first, on its descendants (active or not).
  template <class T>
  T* getComponentInChildren() const {
    if (T* own = getComponent<T>()) return own;
    for (std::size_t i = 0; i < transform_.childCount(); ++i) {
      if (T* found = transform_.child(i).object().getComponentInChildren<T>()) return found;
    }
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class World;
  friend class Component;
  void attach(std::unique_ptr<Component> component);

  World& world_;
  std::uint64_t id_;
  std::string name_;
  std::string tag_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool persistent_ = false;
  bool destroyRequested_ = false;
  bool destroyed_ = false;
  bool awaitingBuild_ = false;  // created while content is built: callbacks wait for the build
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  Lifetime lifetime_;
};

}  // namespace engine
