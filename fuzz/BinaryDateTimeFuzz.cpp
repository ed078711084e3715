// The daily reward's stored time as any text: parsing never fails loudly, a parsed value writes
// back as the same text's value, and a moment it names stores and reads back as itself.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/economy/BinaryDateTime.h"

using game::BinaryDateTime;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto value = BinaryDateTime::parse(text);
  if (!value) return 0;
  const auto again = BinaryDateTime::parse(value->text());
  if (!again || again->value() != value->value()) __builtin_trap();
  (void)value->kind();
  if (value->ticks() < 0) __builtin_trap();

  // A zone east of UTC, one west, and UTC itself.
  for (const int hours : {0, 14, -12}) {
    const auto moment = value->toLocal(
        [hours](BinaryDateTime::Instant) { return std::chrono::seconds(hours * 3600); });
    if (!moment) continue;
    const auto stored = BinaryDateTime::fromLocal(*moment);
    if (stored.kind() != BinaryDateTime::Kind::Local) __builtin_trap();
    const auto read = stored.toLocal(
        [hours](BinaryDateTime::Instant) { return std::chrono::seconds(hours * 3600); });
    // Held at the calendar's ends, a moment past them may move; any other reads back exactly.
    const bool inside =
        moment->utc >= BinaryDateTime::kCalendarStart &&
        (moment->utc - BinaryDateTime::kCalendarStart).count() <= BinaryDateTime::kMaxTicks;
    if (inside && (!read || read->utc != moment->utc)) __builtin_trap();
  }
  return 0;
}
