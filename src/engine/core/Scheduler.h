#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Sequence.h"

namespace engine {

class Component;
class SceneObject;
class Time;
class World;

// The name of a controller operation, kept with each delayed call so that tests and logs can say
// what is pending. It must be a string literal: the entry keeps the pointer.
struct OperationName {
  consteval OperationName(const char* literal) : text(literal) {}  // NOLINT: literal only
  const char* text;
};

// What a test or a log can see of a pending delayed call or a waiting sequence.
struct PendingCall {
  const Component* controller;  // nullptr for a delayed destroy
  std::string_view controllerType;
  std::string_view operation;  // "(sequence)" for a waiting sequence, "(destroy)" for a destroy
  double dueTime;
};

// Delayed calls by operation name, timed-sequence resumptions and delayed destroys, run by the
// frame function after the per-frame updates.
//
// Rules the game relies on:
// - a delayed call runs on the first frame whose time has reached its due time; a sequence wait
//   ends on the first frame whose time is past it;
// - entries due in the same frame run in the order they were scheduled;
// - nothing is ever cancelled; an entry is dropped only when its controller is destroyed;
// - an entry scheduled while due entries run waits at least until the next frame.
class Scheduler {
 public:
  using Operation = void (Component::*)();

  explicit Scheduler(const Time& time) : time_(time) {}
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  void schedule(Component& owner, OperationName name, Operation operation, double delaySeconds);
  void start(Component& owner, Sequence sequence);
  void destroyLater(SceneObject& object, double delaySeconds);

  // Frame function only.
  void runDue(World& world);
  // Called when a controller is really destroyed: its calls and sequences go with it.
  void dropOwnedBy(const Component& owner);

  std::vector<PendingCall> pending() const;
  std::vector<PendingCall> pendingFor(const Component& owner) const;

 private:
  friend struct Wait;
  enum class Kind : std::uint8_t { Call, Resume, Destroy };
  struct Entry {
    Kind kind;
    Component* owner;  // the controller; for Destroy, nullptr
    std::weak_ptr<char> life;
    OperationName name;
    Operation operation;
    Sequence::Handle sequence;
    SceneObject* object;  // Destroy only
    double due;
    bool done;
  };

  void resumeLater(Sequence::Handle handle, double delaySeconds);
  void resume(Sequence::Handle handle);
  bool isDue(const Entry& entry, double now) const;
  PendingCall describe(const Entry& entry) const;

  const Time& time_;
  std::vector<Entry> entries_;
};

}  // namespace engine
