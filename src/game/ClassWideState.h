#pragma once

#include <string_view>
#include <type_traits>
#include <vector>

namespace game {

// A class-wide value of the game (a flag or the record of a class's live instance, shared by
// every object of the class) that a reset puts back to the value it starts the program with.
// The registrar stands right after the value it keeps, so a new class-wide value is reset the
// moment it is declared with one:
//
//     static inline bool CanClaim = true;
//     FS_CLASS_WIDE(UIManager, CanClaim);
//
// The value is initialised before its registrar (it is declared first, in the same class), so
// the registrar reads the starting value from the declaration itself.
class ClassWideValue {
 public:
  ClassWideValue(const ClassWideValue&) = delete;
  ClassWideValue& operator=(const ClassWideValue&) = delete;

  // "UIManager::CanClaim".
  std::string_view name() const { return name_; }
  virtual void reset() = 0;
  virtual bool atStart() const = 0;
  // Gives the value one it never starts with, where its type has one of its own (a flag, a
  // number); false for a reference, which only a live instance can fill.
  virtual bool moveOffStart() = 0;

 protected:
  explicit ClassWideValue(std::string_view name);
  virtual ~ClassWideValue();

 private:
  std::string_view name_;
};

template <class T>
class ClassWide final : public ClassWideValue {
 public:
  ClassWide(T& value, std::string_view name) : ClassWideValue(name), value_(value), start_(value) {}

  void reset() override { value_ = start_; }
  bool atStart() const override { return value_ == start_; }
  bool moveOffStart() override {
    if constexpr (std::is_same_v<T, bool>) {
      value_ = !start_;
      return true;
    } else if constexpr (std::is_arithmetic_v<T>) {
      value_ = start_ + 1;
      return true;
    } else {
      return false;
    }
  }

 private:
  T& value_;
  const T start_;
};

// Every registered class-wide value, in the order the program initialised them.
const std::vector<ClassWideValue*>& classWideValues();

// Puts every class-wide value of the game back to how a new run of the app starts. The app
// itself starts with them so; every harness that starts a game calls it first (app::Session
// does), so that one run's state does not leak into the next.
void resetClassWideState();

}  // namespace game

// Registers `value`, a static member of `Class` declared just before, with the reset.
#define FS_CLASS_WIDE(Class, value)                                    \
  static inline ::game::ClassWide<decltype(value)> value##ClassWide_ { \
    value, #Class "::" #value                                          \
  }
