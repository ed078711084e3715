// Every 32-bit count as a coin label: short, made of digits, a point and one suffix, and the
// exact count below a thousand.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "game/economy/NumberSystem.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::int32_t value = 0;
  std::memcpy(&value, data, size < sizeof value ? size : sizeof value);
  const std::string label = game::NumberSystem::GetAbreviation(value);
  if (label.size() > 12) __builtin_trap();
  if (value >= 0 && value < 1000 && label != std::to_string(value)) __builtin_trap();
  if (value >= 1000 && label.empty()) __builtin_trap();
  for (std::size_t i = 0; i < label.size(); ++i) {
    const char c = label[i];
    const bool digit = c >= '0' && c <= '9';
    const bool suffix = i + 1 == label.size() && (c == 'k' || c == 'm' || c == 'B');
    if (!digit && c != '.' && c != '-' && !suffix) __builtin_trap();
  }
  return 0;
}
