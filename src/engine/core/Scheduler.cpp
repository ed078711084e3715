#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

namespace {
constexpr OperationName kSequenceName = "(sequence)";
constexpr OperationName kDestroyName = "(destroy)";
}  // namespace

void Wait::await_suspend(Sequence::Handle handle) const {
  handle.promise().scheduler->resumeLater(handle, seconds);
}

Scheduler::~Scheduler() {
  for (Entry& entry : entries_) {
    if (entry.sequence) entry.sequence.destroy();
  }
}

void Scheduler::schedule(Component& owner, OperationName name, Operation operation,
                         double delaySeconds) {
  entries_.push_back({Kind::Call,
                      &owner,
                      owner.lifetime().watch(),
                      name,
                      operation,
                      {},
                      nullptr,
                      time_.time() + delaySeconds,
                      false});
}

void Scheduler::start(Component& owner, Sequence sequence) {
  Sequence::Handle handle = sequence.release();
  if (!handle) return;
  handle.promise().scheduler = this;
  handle.promise().owner = &owner;
  resume(handle);
}

void Scheduler::destroyLater(SceneObject& object, double delaySeconds) {
  entries_.push_back({Kind::Destroy,
                      nullptr,
                      object.lifetime().watch(),
                      kDestroyName,
                      nullptr,
                      {},
                      &object,
                      time_.time() + delaySeconds,
                      false});
}

void Scheduler::resumeLater(Sequence::Handle handle, double delaySeconds) {
  Component& owner = *handle.promise().owner;
  entries_.push_back({Kind::Resume, &owner, owner.lifetime().watch(), kSequenceName, nullptr,
                      handle, nullptr, time_.time() + delaySeconds, false});
}

void Scheduler::resume(Sequence::Handle handle) {
  handle.resume();
  // A finished sequence is freed here; a waiting one now sits in entries_.
  if (handle.done()) handle.destroy();
}

bool Scheduler::isDue(const Entry& entry, double now) const {
  // Delayed calls run once their time is reached; a sequence's wait ends only after it. Within
  // the tolerance counts as reached, so a 0.7 s delay at 60 frames per second runs on frame 42,
  // not 43.
  if (entry.kind == Kind::Resume) return now > entry.due + kTimeTolerance;
  return now + kTimeTolerance >= entry.due;
}

void Scheduler::runDue(World& world) {
  const double now = time_.time();
  const std::size_t count = entries_.size();
  bool ranAny = false;
  for (std::size_t i = 0; i < count; ++i) {
    if (entries_[i].done) continue;
    if (entries_[i].life.expired()) {
      // A delayed destroy whose object went earlier; calls of destroyed controllers were
      // already dropped with them.
      entries_[i].done = true;
      ranAny = true;
      continue;
    }
    if (!isDue(entries_[i], now)) continue;
    entries_[i].done = true;
    ranAny = true;
    // Copy: the call may schedule more entries and so move the vector.
    const Entry entry = entries_[i];
    switch (entry.kind) {
      case Kind::Call:
        (entry.owner->*entry.operation)();
        break;
      case Kind::Resume:
        resume(entry.sequence);
        break;
      case Kind::Destroy:
        world.requestDestroy(*entry.object);
        break;
    }
  }
  if (ranAny) {
    std::erase_if(entries_, [](const Entry& entry) { return entry.done; });
  }
}

void Scheduler::dropOwnedBy(const Component& owner) {
  for (Entry& entry : entries_) {
    if (entry.owner != &owner || entry.done) continue;
    if (entry.sequence) entry.sequence.destroy();
    entry.sequence = {};
    entry.done = true;
  }
  // Destroys happen at the end of the frame, never while runDue() walks the entries.
  std::erase_if(entries_, [](const Entry& entry) { return entry.done; });
}

PendingCall Scheduler::describe(const Entry& entry) const {
  return {entry.owner, entry.owner != nullptr ? entry.owner->typeName() : std::string_view{},
          entry.name.text, entry.due};
}

std::vector<PendingCall> Scheduler::pending() const {
  std::vector<PendingCall> out;
  for (const Entry& entry : entries_) {
    if (!entry.done && !entry.life.expired()) out.push_back(describe(entry));
  }
  return out;
}

std::vector<PendingCall> Scheduler::pendingFor(const Component& owner) const {
  std::vector<PendingCall> out;
  for (const Entry& entry : entries_) {
    if (entry.owner == &owner && !entry.done && !entry.life.expired()) {
      out.push_back(describe(entry));
    }
  }
  return out;
}

}  // namespace engine
