#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <ratio>
#include <string>
#include <string_view>

namespace game {

// The daily reward's stored moment: a signed 64-bit "binary date-time", kept in the store as its
// decimal text. Bits 0..61 count ticks of 100 ns since 0001-01-01 00:00:00; bits 62 and 63 say
// how to read them:
//   00  unspecified: the ticks are a reading of the local wall clock;
//   01  UTC: the ticks are a UTC instant;
//   10  local: the ticks are a UTC instant, shown in local time (the only kind the game writes,
//       so its stored texts start with "-");
//   11  local as well (a wall-clock reading that daylight saving made ambiguous).
// The calendar runs from 0001-01-01 to the last tick of 9999-12-31; tick counts beyond that do
// not name a date-time.
class BinaryDateTime {
 public:
  using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
  // A point on the UTC time line at tick resolution; unlike the system clock's nanoseconds it
  // reaches the whole calendar.
  using Instant = std::chrono::sys_time<Ticks>;
  // The local zone's offset from UTC in force at an instant (daylight saving included).
  using OffsetAt = std::function<std::chrono::seconds(Instant)>;

  enum class Kind { Unspecified, Utc, Local };

  // A moment as the player's clock sees it: the instant and the zone offset in force then.
  struct Moment {
    Instant utc;
    std::chrono::seconds offset{0};

    // What the local wall clock reads at that moment.
    Instant wallClock() const { return utc + offset; }
    friend bool operator==(const Moment&, const Moment&) = default;
  };

  static constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;
  // 9999-12-31 23:59:59.9999999
  static constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;
  // 0001-01-01 00:00:00, tick 0.
  static constexpr Instant kCalendarStart{Ticks{-kUnixEpochTicks}};

  explicit constexpr BinaryDateTime(std::int64_t value) : value_(value) {}

  // The local-kind value of a moment. The stored instant is the UTC one, so the offset plays no
  // part: it is looked up again when the value is read, which keeps a change of the clocks
  // between writing and reading right. Instants outside the calendar are held at its ends.
  static BinaryDateTime fromLocal(const Moment& moment);

  // Reads the stored decimal text: an optional leading "-" and at least one digit, nothing
  // else (no "+", no spaces), within the signed 64-bit range. Nothing for any other text.
  static std::optional<BinaryDateTime> parse(std::string_view text);

  std::int64_t value() const { return value_; }
  Kind kind() const;
  // The tick count in bits 0..61.
  std::int64_t ticks() const;

  // The moment the value names, with the offset in force at it; nothing when its tick count
  // lies beyond the calendar.
  std::optional<Moment> toLocal(const OffsetAt& offsetAt) const;

  // The decimal text the store keeps.
  std::string text() const { return std::to_string(value_); }

 private:
  std::int64_t value_;
};

}  // namespace game
