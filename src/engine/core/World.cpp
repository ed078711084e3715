#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

const std::vector<Component*> World::kNone;

World::~World() {
  shutdown();
}

SceneObject& World::create(std::string name, Transform* parent) {
  auto object = std::make_unique<SceneObject>(*this, nextId_++, std::move(name));
  SceneObject& created = *object;
  objects_.push_back(std::move(object));
  if (buildDepth_ > 0) {
    created.awaitingBuild_ = true;
    builtObjects_.push_back(&created);
  }
  if (parent != nullptr) created.transform().setParent(parent, false);
  return created;
}

void World::requestDestroy(SceneObject& object) {
  if (object.destroyRequested_ || object.destroyed_) return;
  object.destroyRequested_ = true;
  pendingDestroy_.push_back(&object);
}

void World::keepOnLoad(SceneObject& object) {
  SceneObject* root = &object;
  while (root->transform().parent() != nullptr)
    root = &root->transform().parent()->object();
  if (root != &object) {
    engine_.log().warning("keepOnLoad on \"" + object.name() + "\", a child: its root \"" +
                          root->name() + "\" is kept instead");
  }
  root->persistent_ = true;
}

namespace {

// Walks up from `object` matching the path's segments from the last one backwards.
bool matchesPath(const SceneObject& object, const std::vector<std::string_view>& segments,
                 bool anchored) {
  const SceneObject* node = &object;
  for (std::size_t i = segments.size(); i-- > 0;) {
    if (node == nullptr || node->name() != segments[i]) return false;
    const Transform* parent = node->transform().parent();
    node = parent != nullptr ? &parent->object() : nullptr;
  }
  return !anchored || node == nullptr;
}

const SceneObject* findInTree(const SceneObject& object,
                              const std::vector<std::string_view>& segments, bool anchored) {
  if (!object.activeInHierarchy()) return nullptr;
  if (matchesPath(object, segments, anchored)) return &object;
  const Transform& transform = object.transform();
  for (std::size_t i = 0; i < transform.childCount(); ++i) {
    if (const SceneObject* found = findInTree(transform.child(i).object(), segments, anchored)) {
      return found;
    }
  }
  return nullptr;
}

}  // namespace

SceneObject* World::find(std::string_view nameOrPath) const {
  const bool anchored = !nameOrPath.empty() && nameOrPath.front() == '/';
  if (anchored) nameOrPath.remove_prefix(1);
  std::vector<std::string_view> segments;
  while (true) {
    const auto slash = nameOrPath.find('/');
    segments.push_back(nameOrPath.substr(0, slash));
    if (slash == std::string_view::npos) break;
    nameOrPath.remove_prefix(slash + 1);
  }
  for (const auto& object : objects_) {
    if (object->transform().parent() != nullptr || object->destroyed_) continue;
    if (const SceneObject* found = findInTree(*object, segments, anchored)) {
      return const_cast<SceneObject*>(found);
    }
  }
  return nullptr;
}

void World::rootObjects(std::vector<SceneObject*>& out) const {
  for (const auto& object : objects_) {
    if (object->transform().parent() == nullptr && !object->destroyed_) out.push_back(object.get());
  }
}

bool World::isFindable(const Component& component) {
  return !component.destroyed_ && component.object_->activeInHierarchy_ &&
         !component.object_->awaitingBuild_;
}

void World::endBuild() {
  if (--buildDepth_ > 0) return;
  std::vector<SceneObject*> objects;
  std::vector<Component*> components;
  objects.swap(builtObjects_);
  components.swap(builtComponents_);
  // The tops of the built hierarchies: objects whose parent was not built in this scope.
  std::vector<SceneObject*> tops;
  for (SceneObject* object : objects) {
    const Transform* parent = object->transform().parent();
    if (parent == nullptr || !parent->object().awaitingBuild_) tops.push_back(object);
  }
  for (SceneObject* object : objects)
    object->awaitingBuild_ = false;
  for (SceneObject* top : tops) {
    if (!top->destroyed_) activateTree(*top);
  }
  for (Component* component : components) {
    if (!component->destroyed_ && component->object_->activeInHierarchy_) notifyActive(*component);
  }
}

void World::onComponentAttached(Component& component) {
  component.order_ = nextComponentOrder_++;
  registry_[TypeKey(typeid(component))].push_back(&component);
  SceneObject& object = *component.object_;
  if (object.awaitingBuild_) return;
  if (buildDepth_ > 0) {
    builtComponents_.push_back(&component);
    return;
  }
  if (object.activeInHierarchy_) notifyActive(component);
}

void World::onEnabledChanged(Component& component) {
  const SceneObject& object = *component.object_;
  if (object.awaitingBuild_ || object.destroyed_ || !object.activeInHierarchy_) return;
  if (component.enabled_) {
    notifyActive(component);
  } else {
    notifyInactive(component);
  }
}

void World::refreshActive(SceneObject& object) {
  const Transform* parent = object.transform().parent();
  const bool parentActive = parent == nullptr || parent->object().activeInHierarchy_;
  const bool active = object.activeSelf_ && parentActive;
  if (active != object.activeInHierarchy_) applyActive(object, active);
}

void World::applyActive(SceneObject& object, bool active) {
  object.activeInHierarchy_ = active;
  if (!object.awaitingBuild_ && !object.destroyed_) {
    // By index: a callback may add components to this very object.
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
      Component& component = *object.components_[i];
      if (active) {
        notifyActive(component);
      } else {
        notifyInactive(component);
      }
    }
  }
  Transform& transform = object.transform();
  for (std::size_t i = 0; i < transform.childCount(); ++i) {
    SceneObject& child = transform.child(i).object();
    const bool childActive = active && child.activeSelf_;
    if (childActive != child.activeInHierarchy_) applyActive(child, childActive);
  }
}

void World::activateTree(SceneObject& object) {
  if (!object.activeInHierarchy_ || object.destroyed_) return;
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    notifyActive(*object.components_[i]);
  }
  Transform& transform = object.transform();
  for (std::size_t i = 0; i < transform.childCount(); ++i) {
    activateTree(transform.child(i).object());
  }
}

void World::notifyActive(Component& component) {
  if (component.destroyed_) return;
  if (!component.awakened_) {
    component.awakened_ = true;
    component.awake();
  }
  // awake may have disabled the component or hidden its object.
  if (component.enabled_ && !component.enableNotified_ && component.object_->activeInHierarchy_) {
    component.enableNotified_ = true;
    component.onEnable();
  }
  if (component.enableNotified_ && !component.started_) queueStart(component);
}

void World::queueStart(Component& component) {
  if (component.startQueued_) return;
  component.startQueued_ = true;
  // Nearly always the newest component, so nearly always at the end.
  const auto place = std::upper_bound(
      startList_.begin(), startList_.end(), component.order_,
      [](std::uint64_t order, const Component* queued) { return order < queued->order_; });
  startList_.insert(place, &component);
}

void World::notifyInactive(Component& component) {
  if (!component.enableNotified_) return;
  component.enableNotified_ = false;
  component.onDisable();
}

void World::runStarts() {
  if (startList_.empty()) return;
  // Only components that exist now: those created by a start wait for the next frame. The walk
  // goes by creation order rather than by index, because a start may enable a component that
  // was waiting and so insert it into the list: one created later than the current one starts
  // in this walk, one created earlier on the next frame.
  const std::uint64_t createdBefore = nextComponentOrder_;
  std::uint64_t after = 0;
  while (true) {
    const auto next = std::upper_bound(
        startList_.begin(), startList_.end(), after,
        [](std::uint64_t order, const Component* queued) { return order < queued->order_; });
    if (next == startList_.end() || (*next)->order_ >= createdBefore) break;
    Component& component = **next;
    after = component.order_;
    if (component.started_ || !component.awakened_ || !component.isActiveAndEnabled()) continue;
    component.started_ = true;
    joinPhases(component);
    component.start();
  }
  // Those that went inactive before their start come back when they are enabled again.
  std::erase_if(startList_, [](Component* component) {
    const bool waits = !component->started_ && component->isActiveAndEnabled();
    component->startQueued_ = waits;
    return !waits;
  });
}

void World::joinPhases(Component& component) {
  // Starts come in creation order within a walk, so the place is nearly always the end; a
  // component that waited inactive for its start goes back among those created around it.
  const auto before = [](const Component* listed, std::uint64_t order) {
    return listed->order_ < order;
  };
  for (std::vector<Component*>* list : {&updateList_, &fixedUpdateList_}) {
    list->insert(std::lower_bound(list->begin(), list->end(), component.order_, before),
                 &component);
  }
}

void World::runFixedUpdates() {
  runPhase(fixedUpdateList_, &Component::fixedUpdate);
}

void World::runUpdates() {
  runPhase(updateList_, &Component::update);
}

void World::runPhase(const std::vector<Component*>& list, void (Component::*callback)()) {
  // Only started components are listed, and they join at the frame's starts: one created
  // during the phase waits for the next frame's start, and no walk sees its list change.
  const std::size_t count = list.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component& component = *list[i];
    if (component.isActiveAndEnabled()) (component.*callback)();
  }
  if (phaseListsStale_) dropMissingCallbacks();
}

void World::dropMissingCallbacks() {
  phaseListsStale_ = false;
  std::erase_if(updateList_, [](const Component* component) { return component->lacksUpdate_; });
  std::erase_if(fixedUpdateList_,
                [](const Component* component) { return component->lacksFixedUpdate_; });
}

void World::flushDestroys() {
  bool destroyedAny = false;
  while (!pendingDestroy_.empty()) {
    destroyBatch_.swap(pendingDestroy_);
    for (SceneObject* object : destroyBatch_) {
      if (!object->destroyed_) {
        destroyNow(*object);
        destroyedAny = true;
      }
    }
    destroyBatch_.clear();
  }
  if (!destroyedAny) return;
  // Deferred removal: the lists are compacted here, never while a phase walks them.
  const auto destroyed = [](const Component* component) { return component->destroyed_; };
  std::erase_if(startList_, destroyed);
  std::erase_if(updateList_, destroyed);
  std::erase_if(fixedUpdateList_, destroyed);
  for (auto& [type, list] : registry_) {
    std::erase_if(list, destroyed);
  }
  std::erase_if(objects_,
                [](const std::unique_ptr<SceneObject>& object) { return object->destroyed_; });
}

void World::destroyNow(SceneObject& root) {
  subtree_.clear();
  subtree_.push_back(&root);
  for (std::size_t i = 0; i < subtree_.size(); ++i) {
    const Transform& transform = subtree_[i]->transform();
    for (std::size_t c = 0; c < transform.childCount(); ++c) {
      subtree_.push_back(&transform.child(c).object());
    }
  }
  // A callback below may destroy or create objects; work on a copy of this subtree.
  const std::vector<SceneObject*> doomed = subtree_;
  for (SceneObject* object : doomed)
    object->destroyed_ = true;
  for (SceneObject* object : doomed) {
    for (const auto& component : object->components_)
      notifyInactive(*component);
  }
  for (SceneObject* object : doomed) {
    for (const auto& component : object->components_) {
      if (component->awakened_ && !component->destroyed_) component->onDestroy();
    }
  }
  for (SceneObject* object : doomed) {
    for (const auto& component : object->components_) {
      component->destroyed_ = true;
      component->lifetime_.end();
      engine_.scheduler().dropOwnedBy(*component);
    }
    object->lifetime_.end();
  }
  // Detach the whole subtree from the survivors.
  root.transform().detachFromParent();
}

void World::unloadScene() {
  for (const auto& object : objects_) {
    if (object->transform().parent() == nullptr && !object->persistent_) {
      requestDestroy(*object);
    }
  }
  flushDestroys();
}

void World::shutdown() {
  if (shuttingDown_) return;
  shuttingDown_ = true;
  for (const auto& object : objects_) {
    if (object->transform().parent() == nullptr) requestDestroy(*object);
  }
  flushDestroys();
}

}  // namespace engine
