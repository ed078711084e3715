#include "game/economy/BinaryDateTime.h"

#include <charconv>
#include <system_error>

namespace game {

namespace {

constexpr std::uint64_t kUtcBit = std::uint64_t{1} << 62U;
constexpr std::uint64_t kLocalBit = std::uint64_t{1} << 63U;
constexpr std::uint64_t kTickMask = kUtcBit - 1;

constexpr BinaryDateTime::Instant kCalendarEnd =
    BinaryDateTime::kCalendarStart + BinaryDateTime::Ticks{BinaryDateTime::kMaxTicks};

}  // namespace

BinaryDateTime BinaryDateTime::fromLocal(const Moment& moment) {
  std::int64_t ticks = 0;
  if (moment.utc > kCalendarEnd) {
    ticks = kMaxTicks;
  } else if (moment.utc > kCalendarStart) {
    ticks = (moment.utc - kCalendarStart).count();
  }
  // Setting bit 63 makes the value negative: the conversion wraps, as C++20 defines it to.
  return BinaryDateTime(static_cast<std::int64_t>(static_cast<std::uint64_t>(ticks) | kLocalBit));
}

std::optional<BinaryDateTime> BinaryDateTime::parse(std::string_view text) {
  const char* const first = text.data();
  const char* const last = first + text.size();
  std::int64_t value = 0;
  // from_chars takes exactly the stored form: no leading spaces or "+", and it refuses a lone
  // "-" and anything past the 64-bit range.
  const auto [end, error] = std::from_chars(first, last, value);
  if (text.empty() || error != std::errc{} || end != last) return std::nullopt;
  return BinaryDateTime(value);
}

BinaryDateTime::Kind BinaryDateTime::kind() const {
  const auto bits = static_cast<std::uint64_t>(value_);
  if ((bits & kLocalBit) != 0) return Kind::Local;
  if ((bits & kUtcBit) != 0) return Kind::Utc;
  return Kind::Unspecified;
}

std::int64_t BinaryDateTime::ticks() const {
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(value_) & kTickMask);
}

std::optional<BinaryDateTime::Moment> BinaryDateTime::toLocal(const OffsetAt& offsetAt) const {
  const std::int64_t count = ticks();
  if (count > kMaxTicks) return std::nullopt;
  const auto offsetOf = [&offsetAt](Instant at) {
    return offsetAt ? offsetAt(at) : std::chrono::seconds{0};
  };
  const Instant reading = kCalendarStart + Ticks{count};
  if (kind() != Kind::Unspecified) return Moment{reading, offsetOf(reading)};
  // A wall-clock reading: the offset that applies is the one in force at the instant it names,
  // which the offset at the reading taken as UTC finds (off only within a change of the clocks).
  const std::chrono::seconds offset = offsetOf(reading - offsetOf(reading));
  return Moment{reading - offset, offset};
}

}  // namespace game
