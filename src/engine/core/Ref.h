#pragma once

#include <cassert>
#include <cstddef>
#include <memory>
#include <type_traits>

namespace engine {

// Every scene object and component owns a Lifetime; it ends when the engine really destroys the
// owner (at the end of the frame in which the destroy was requested).
class Lifetime {
 public:
  Lifetime() : token_(std::make_shared<char>()) {}
  Lifetime(const Lifetime&) = delete;
  Lifetime& operator=(const Lifetime&) = delete;

  std::weak_ptr<char> watch() const { return token_; }
  bool alive() const { return token_ != nullptr; }
  void end() { token_.reset(); }

 private:
  std::shared_ptr<char> token_;
};

// A non-owning reference to a scene object or component that knows when its target is gone:
// get() answers nullptr once the target has been destroyed, so "does it still exist" is a test
// of the reference, as the game expects.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor): reads like a pointer
  Ref(T* target)          // NOLINT(google-explicit-constructor)
      : target_(target), life_(target ? target->lifetime().watch() : std::weak_ptr<char>{}) {}
  Ref(T& target) : Ref(&target) {}  // NOLINT(google-explicit-constructor)

  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other)  // NOLINT(google-explicit-constructor)
      : Ref(static_cast<T*>(other.get())) {}

  T* get() const { return life_.expired() ? nullptr : target_; }
  T* operator->() const {
    assert(get() != nullptr && "dereferencing a destroyed or empty reference");
    return get();
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return get() != nullptr; }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

 private:
  T* target_ = nullptr;
  std::weak_ptr<char> life_;
};

}  // namespace engine
