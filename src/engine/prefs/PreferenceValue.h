#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <variant>

namespace engine {

// A stored preference: the game keeps only 32-bit integers and strings.
using PreferenceValue = std::variant<std::int32_t, std::string>;

// Keys are case-sensitive; the transparent comparator lets lookups take a string_view.
using PreferenceMap = std::map<std::string, PreferenceValue, std::less<>>;

}  // namespace engine
