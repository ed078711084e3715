/*
 * Ties a component to its object, engine and world. Accessors and scheduling requests go through
 * object_, which is null until the component is attached, so a constructor can't use them. Enable
 * changes and absent per-frame callbacks are recorded in flags here first, then reported to the
 * world.
 */
#include "engine/core/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

Transform& Component::transform() const {
  return object_->transform();
}

Engine& Component::engine() const {
  return object_->engine();
}

void Component::setEnabled(bool enabled) {
  // Setting the same value again returns here, so the world hears of real changes only.
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  object_->world().onEnabledChanged(*this);
}

void Component::update() {
  lacksUpdate_ = true;
  object_->world().onCallbackMissing();
}

void Component::fixedUpdate() {
  lacksFixedUpdate_ = true;
  object_->world().onCallbackMissing();
}

// The component's own flag is not enough: an inactive ancestor or an object still awaiting its
// build also makes this false.
bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && object_->activeInHierarchy() && !object_->awaitingBuild_;
}

std::string_view Component::typeName() const {
  // Demangled once per class and kept: typeName() is used in logs and test output only.
  static std::unordered_map<std::type_index, std::string> names;
  const std::type_index type(typeid(*this));
  auto found = names.find(type);
  if (found == names.end()) {
    int status = 0;
    // __cxa_demangle allocates with malloc, hence std::free as the deleter; if it fails, the raw
    // type name is used.
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // Keeps what follows the last "::", so "engine::Animator" becomes "Animator".
    if (const auto colons = name.rfind("::"); colons != std::string::npos) {
      name.erase(0, colons + 2);
    }
    found = names.emplace(type, std::move(name)).first;
  }
  return found->second;
}

void Component::scheduleCall(OperationName name, Scheduler::Operation operation,
                             double delaySeconds) {
  engine().scheduler().schedule(*this, name, operation, delaySeconds);
}

void Component::startSequence(Sequence sequence) {
  engine().scheduler().start(*this, std::move(sequence));
}

}  // namespace engine
