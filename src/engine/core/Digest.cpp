/*
 * Flattens the engine and its scene tree into a sorted map of text values. takeOf writes the
 * engine-wide values first, then walks the objects with an explicit stack instead of recursion.
 * Each add ends in put, which joins the current prefix_ to the field name, so the walk must set
 * prefix_ before it adds anything or calls a component's digest.
 */
#include "engine/core/Digest.h"

#include <cstdio>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

// The name of the child among its parent's children: the n-th of one name gets "#n" after the
// first, so the same scene built twice gives the same paths.
std::string ownName(const SceneObject& object, const std::vector<const SceneObject*>& siblings) {
  // Counts only same-named siblings ahead of this one: among Coin, Wall, Coin the last has before
  // == 1 and becomes "Coin#1".
  int before = 0;
  for (const SceneObject* sibling : siblings) {
    if (sibling == &object) break;
    if (sibling->name() == object.name()) ++before;
  }
  return before == 0 ? object.name() : object.name() + "#" + std::to_string(before);
}

}  // namespace

std::string Digest::exact(float value) {
  // Nine significant digits are enough to tell any two floats apart; 0.1f gives "0.100000001". A
  // double needs 17.
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
  return text;
}

std::string Digest::exact(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

void Digest::put(std::string_view field, std::string value) {
  std::string key = prefix_;
  key += field;
  // A field added twice under one prefix keeps the later value.
  entries_.insert_or_assign(std::move(key), std::move(value));
}

void Digest::takeOf(const Engine& engine) {
  entries_.clear();
  prefix_ = "engine|";
  add("time", engine.time().time());
  add("unscaledTime", engine.time().unscaledTime());
  add("timeScale", engine.time().timeScale());
  add("frame", engine.time().frameCount());
  add("random", engine.random().state());
  add("scene", engine.scenes().activeBuildIndex());
  add("objects", engine.world().objectCount());

  // Depth first, children in their order, so that a digest is the same walk in every run.
  struct Level {
    const SceneObject* object;
    std::string path;
  };
  std::vector<SceneObject*> roots;
  engine.world().rootObjects(roots);
  const std::vector<const SceneObject*> rootList(roots.begin(), roots.end());
  std::vector<Level> unvisited;
  // Pushed in reverse because the stack pops from the back, so the first root is visited first.
  for (auto it = rootList.rbegin(); it != rootList.rend(); ++it) {
    unvisited.push_back({*it, ownName(**it, rootList)});
  }
  std::vector<const SceneObject*> children;
  while (!unvisited.empty()) {
    // Taken out of the stack before the pop, since the pushes below may reallocate its storage.
    const Level level = std::move(unvisited.back());
    unvisited.pop_back();
    const SceneObject& object = *level.object;
    prefix_ = level.path + "|";
    add("active", object.activeSelf());
    const Transform& transform = object.transform();
    add("position", transform.localPosition());
    add("rotation", transform.localRotation());
    add("scale", transform.localScale());
    std::map<std::string_view, int> seen;
    for (const auto& component : object.components()) {
      const std::string_view type = component->typeName();
      // Counts per object: two components of type Collider get "Collider." and "Collider#1." in
      // their keys.
      const int index = seen[type]++;
      prefix_ = level.path + "|" + std::string(type) +
                (index == 0 ? "" : "#" + std::to_string(index)) + ".";
      add("enabled", component->enabled());
      component->digest(*this);
    }
    children.clear();
    for (std::size_t i = 0; i < transform.childCount(); ++i) {
      children.push_back(&transform.child(i).object());
    }
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
      unvisited.push_back({*it, level.path + "/" + ownName(**it, children)});
    }
  }
  // Leaves no stale path behind, so a later add from outside the walk gets a bare key.
  prefix_.clear();
}

}  // namespace engine
