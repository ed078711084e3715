#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class Engine;

// The state of the world at one moment as named values, to tell two runs apart and say where
// they part: the engine's clock and random source, every object's active flag and local
// transform, each component's enabled flag and the fields its class adds in Component::digest.
// A key is "<object path>|<field>"; the path names each object from its root, a second object of
// the same name under one parent as "Name#1", and a component's fields as "<Type>.<field>".
// Values are text that reads back exactly (floats to the last bit), so equal digests mean runs
// that agree bit for bit, and a difference can be shown to a person.
class Digest {
 public:
  using Entries = std::map<std::string, std::string, std::less<>>;

  const Entries& entries() const { return entries_; }
  void clear() { entries_.clear(); }

  template <class T>
  void add(std::string_view field, const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
      put(field, value ? "1" : "0");
    } else if constexpr (std::is_enum_v<T>) {
      put(field, std::to_string(static_cast<long long>(value)));
    } else if constexpr (std::is_integral_v<T>) {
      put(field, std::to_string(value));
    } else if constexpr (std::is_same_v<T, float>) {
      put(field, exact(value));
    } else if constexpr (std::is_floating_point_v<T>) {
      put(field, exact(static_cast<double>(value)));
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
      put(field, std::string(std::string_view(value)));
    } else {
      // glm's vectors and quaternions, component by component.
      std::string text;
      for (int i = 0; i < T::length(); ++i) {
        if (i > 0) text += ' ';
        text += exact(value[i]);
      }
      put(field, std::move(text));
    }
  }

  // Walks the whole world into this digest (emptied first).
  void takeOf(const Engine& engine);

 private:
  static std::string exact(float value);
  static std::string exact(double value);
  void put(std::string_view field, std::string value);

  Entries entries_;
  std::string prefix_;  // the object path and component the walk is at, with its separators
};

}  // namespace engine
