#pragma once

#include <exception>
#include <utility>
#include "engine/compat/Coroutine.h"

namespace engine {

class Component;
class Scheduler;

// A timed sequence: a controller operation written as a coroutine that waits a number of seconds
// between its steps.
//
//   Sequence UIManager::SpawnCoin() {
//     for (int i = 0; i < 25; ++i) {
//       launchCoin();
//       co_await wait(0.05);
//     }
//   }
//   startSequence(SpawnCoin());
//
// It runs at once up to its first wait; each wait ends on the first frame whose time is past the
// wait's end. A sequence belongs to the controller that started it and ends with it.
class Sequence {
 public:
  struct promise_type {
    Scheduler* scheduler = nullptr;
    Component* owner = nullptr;

    Sequence get_return_object() {
      return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Sequence& operator=(Sequence&& other) noexcept {
    if (this != &other) {
      reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence() { reset(); }

  // Hands the coroutine to the scheduler, which owns it from then on.
  Handle release() { return std::exchange(handle_, {}); }

 private:
  explicit Sequence(Handle handle) : handle_(handle) {}
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }

  Handle handle_;
};

// `co_await wait(seconds)` inside a Sequence.
struct Wait {
  double seconds;

  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle handle) const;
  void await_resume() const noexcept {}
};

inline Wait wait(double seconds) {
  return Wait{seconds};
}

}  // namespace engine
