/*
 * Checks the conversion between a moment (a UTC instant with a zone offset) and a signed 64-bit
 * value that holds calendar ticks in its low 62 bits and a kind in its top two. The encoding tests
 * go through fromLocal() and compare ticks and text with constants worked out by hand. The
 * decoding tests build raw values with withKind(), so that kinds fromLocal() does not write are
 * covered too, and pass toLocal() a function that supplies the zone's offset. Instants come from
 * at(), and summerTime() is the zone whose offset changes.
 */
#include "game/economy/BinaryDateTime.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace {

using game::BinaryDateTime;
using Instant = BinaryDateTime::Instant;
using Kind = BinaryDateTime::Kind;
using Ticks = BinaryDateTime::Ticks;
using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::seconds;

// The kind is read from bits 62 and 63 together: 0 is unspecified, bit 62 alone is UTC, and bit 63
// means local with or without bit 62. Bits 0 to 61 are left for the ticks.
constexpr std::uint64_t kUtcBit = std::uint64_t{1} << 62U;
constexpr std::uint64_t kLocalBit = std::uint64_t{1} << 63U;

// Calendar dates from the standard library, independent of the tick arithmetic under test.
Instant at(std::chrono::year_month_day day, Ticks timeOfDay = Ticks{0}) {
  return std::chrono::sys_days{day} + timeOfDay;
}

// Puts a value together from raw parts. The ticks must be non-negative and below 2^62, or they
// would spill into the kind bits.
BinaryDateTime withKind(std::uint64_t kindBits, std::int64_t ticks) {
  // The OR is done on unsigned values because bit 63 is the sign bit; the final cast turns a local
  // value into a negative number with the same bits.
  return BinaryDateTime(static_cast<std::int64_t>(kindBits | static_cast<std::uint64_t>(ticks)));
}

// A zone that moves from +1 h to +2 h at 2026-03-29 01:00 UTC.
seconds summerTime(Instant instant) {
  const Instant change = at(std::chrono::year{2026} / 3 / 29, hours{1});
  // The instant of the change itself already has +2 h: 00:59:59 UTC gives +1 h, 01:00:00 UTC gives
  // +2 h.
  return instant < change ? hours{1} : hours{2};
}

TEST(BinaryDateTimeTest, KnownMomentsEncodeToTheirLocalKindValues) {
  using std::chrono::year;
  struct Case {
    const char* name;
    Instant utc;
    seconds offset;
    std::int64_t ticks;
    const char* text;
  };
  const Case cases[] = {
      // 1970-01-01 is 719 162 days after 0001-01-01 (1969 years of 365 days, plus 492 - 19 + 4
      // leap days): 719 162 x 864 000 000 000 ticks a day = 621 355 968 000 000 000. With bit 63
      // set the signed value is that minus 2^63 = 9 223 372 036 854 775 808.
      {"Unix epoch", at(year{1970} / 1 / 1), seconds{0}, 621'355'968'000'000'000,
       "-8602016068854775808"},
      // 2026-12-23 is 20 810 days after 1970-01-01 (56 x 365 + 14 leap days to 2026-01-01, then
      // 334 + 22), so 09:00 is 1 798 016 400 s on: 17 980 164 000 000 000 ticks more.
      {"2026-12-23 09:00 UTC", at(year{2026} / 12 / 23, hours{9}), seconds{0},
       639'336'132'000'000'000, "-8584035904854775808"},
      // The offset is not part of the value: the instant is stored in UTC.
      {"the same moment at +05:30", at(year{2026} / 12 / 23, hours{9}), hours{5} + minutes{30},
       639'336'132'000'000'000, "-8584035904854775808"},
      {"the same moment at -08:00", at(year{2026} / 12 / 23, hours{9}), hours{-8},
       639'336'132'000'000'000, "-8584035904854775808"},
      // Tick 0 leaves only bit 63: the smallest signed value.
      {"calendar start", at(year{1} / 1 / 1), seconds{0}, 0, "-9223372036854775808"},
      // 9999-12-31 23:59:59.9999999 is the last tick of 3 155 378 976 000 000 000.
      {"calendar end", at(year{9999} / 12 / 31, Ticks{863'999'999'999}), seconds{0},
       3'155'378'975'999'999'999, "-6067993060854775809"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The offset is handed over with the instant but must leave no trace in the ticks, which is
    // why three cases share one expected text.
    const BinaryDateTime value = BinaryDateTime::fromLocal({c.utc, c.offset});
    EXPECT_EQ(value.kind(), Kind::Local);
    EXPECT_EQ(value.ticks(), c.ticks);
    EXPECT_EQ(value.text(), c.text);
  }
  // Ties the two constants together: the days between the calendar start and 1970, counted by the
  // standard library, must equal the tick constant.
  EXPECT_EQ((at(std::chrono::year{1970} / 1 / 1) - BinaryDateTime::kCalendarStart).count(),
            BinaryDateTime::kUnixEpochTicks);
}

// fromLocal() has no failure result, so an instant beyond either end is stored as the nearest end:
// tick 0 below, kMaxTicks above. Midnight of 10000-01-01 is exactly one tick too late and is the
// tightest case at the top.
TEST(BinaryDateTimeTest, MomentsOutsideTheCalendarAreHeldAtItsEnds) {
  using std::chrono::year;
  struct Case {
    const char* name;
    Instant utc;
    std::int64_t ticks;
  };
  const Case cases[] = {
      {"a tick before the start", at(year{1} / 1 / 1) - Ticks{1}, 0},
      {"a year before the start", at(year{0} / 1 / 1), 0},
      {"a tick after the end", at(year{10000} / 1 / 1), BinaryDateTime::kMaxTicks},
      {"far after the end", at(year{20000} / 6 / 1), BinaryDateTime::kMaxTicks},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const BinaryDateTime value = BinaryDateTime::fromLocal({c.utc, seconds{0}});
    EXPECT_EQ(value.kind(), Kind::Local);
    EXPECT_EQ(value.ticks(), c.ticks);
  }
}

TEST(BinaryDateTimeTest, EveryKindDecodesToTheMomentItNames) {
  using std::chrono::year;
  const Instant morning = at(year{2026} / 12 / 23, hours{9});
  // Used as the tick field for several kinds: as UTC it means 09:00 UTC, while as a wall-clock
  // reading at +2 h it means 07:00 UTC.
  const std::int64_t morningTicks = (morning - BinaryDateTime::kCalendarStart).count();
  // Ignores the instant it is asked about, so these cases test how the kind is treated and not how
  // the offset is looked up. The summerTime cases below cover the lookup.
  const auto plusTwo = [](Instant) -> seconds { return hours{2}; };
  struct Case {
    const char* name;
    BinaryDateTime value;
    BinaryDateTime::OffsetAt offsetAt;
    Kind kind;
    Instant utc;
    seconds offset;
  };
  const Instant change = at(year{2026} / 3 / 29, hours{1});
  const Case cases[] = {
      {"local: the ticks are UTC", withKind(kLocalBit, morningTicks), plusTwo, Kind::Local, morning,
       hours{2}},
      {"local, ambiguous in daylight saving", withKind(kLocalBit | kUtcBit, morningTicks), plusTwo,
       Kind::Local, morning, hours{2}},
      {"UTC", withKind(kUtcBit, morningTicks), plusTwo, Kind::Utc, morning, hours{2}},
      {"unspecified: a wall-clock reading", withKind(0, morningTicks), plusTwo, Kind::Unspecified,
       morning - hours{2}, hours{2}},
      {"no zone given reads as UTC",
       withKind(0, morningTicks),
       {},
       Kind::Unspecified,
       morning,
       seconds{0}},
      // 03:30 on the wall after the change is 01:30 UTC at +2 h; 01:30 before it is 00:30 UTC at
      // +1 h, though 01:30 taken as UTC would already fall under +2 h.
      {"a reading after the clocks went forward",
       withKind(0, (change + hours{2} + minutes{30} - BinaryDateTime::kCalendarStart).count()),
       summerTime, Kind::Unspecified, change + minutes{30}, hours{2}},
      {"a reading before the clocks went forward",
       withKind(0, (change + minutes{30} - BinaryDateTime::kCalendarStart).count()), summerTime,
       Kind::Unspecified, change - minutes{30}, hours{1}},
      {"local: the offset in force at the instant",
       withKind(kLocalBit, (change - hours{5} - BinaryDateTime::kCalendarStart).count()),
       summerTime, Kind::Local, change - hours{5}, hours{1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.value.kind(), c.kind);
    const std::optional<BinaryDateTime::Moment> moment = c.value.toLocal(c.offsetAt);
    // Has to be an ASSERT, since the next two lines dereference the optional.
    ASSERT_TRUE(moment.has_value());
    EXPECT_EQ(moment->utc, c.utc);
    EXPECT_EQ(moment->offset, c.offset);
  }
}

// The tick field can hold more than the calendar does: 62 bits reach 4 611 686 018 427 387 903,
// while the last day ends at 3 155 378 975 999 999 999. A value in that gap still has a kind but
// decodes to nothing, whatever the kind is.
TEST(BinaryDateTimeTest, TickCountsPastTheCalendarNameNoMoment) {
  const std::int64_t past = BinaryDateTime::kMaxTicks + 1;
  // All 62 tick bits set and no kind bit, the largest field that withKind() can take.
  const std::int64_t largest = static_cast<std::int64_t>(kUtcBit - 1);
  for (const std::uint64_t kind : {std::uint64_t{0}, kUtcBit, kLocalBit, kLocalBit | kUtcBit}) {
    SCOPED_TRACE(kind >> 62U);
    EXPECT_FALSE(withKind(kind, past).toLocal({}).has_value());
    EXPECT_FALSE(withKind(kind, largest).toLocal({}).has_value());
    // The last tick itself still decodes, which pins the limit to exactly kMaxTicks.
    EXPECT_TRUE(withKind(kind, BinaryDateTime::kMaxTicks).toLocal({}).has_value());
  }
}

// Takes each moment through the whole path: fromLocal(), text(), parse(), toLocal(). The leading
// minus follows from the local kind, because bit 63 makes the number negative for all calendar
// ticks.
TEST(BinaryDateTimeTest, StoredMomentsComeBackThroughTheirTextAndStartWithAMinus) {
  using std::chrono::year;
  const Instant moments[] = {
      BinaryDateTime::kCalendarStart,
      at(year{1601} / 1 / 1),
      at(year{1969} / 12 / 31, Ticks{863'999'999'999}),
      at(year{1970} / 1 / 1),
      at(year{2026} / 3 / 29, hours{1} - Ticks{1}),
      at(year{2026} / 12 / 23, hours{9} + Ticks{1'234'567}),
      at(year{2400} / 2 / 29, hours{23}),  // past what the system clock's nanoseconds reach
      at(year{9999} / 12 / 31, Ticks{863'999'999'999}),
  };
  for (const Instant& utc : moments) {
    // The offset is not stored, so the final comparison can hold only because the reader asks the
    // same zone that supplied the offset here. The moment one tick before the change would show a
    // reader that picks the wrong side.
    const BinaryDateTime::Moment written{utc, summerTime(utc)};
    const std::string text = BinaryDateTime::fromLocal(written).text();
    SCOPED_TRACE(text);
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.front(), '-');
    const std::optional<BinaryDateTime> read = BinaryDateTime::parse(text);
    ASSERT_TRUE(read.has_value());
    const std::optional<BinaryDateTime::Moment> moment = read->toLocal(summerTime);
    ASSERT_TRUE(moment.has_value());
    EXPECT_EQ(*moment, written);
  }
}

TEST(BinaryDateTimeTest, OnlyPlainSignedDecimalTextParses) {
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  struct Good {
    const char* text;
    std::int64_t value;
  };
  // Both ends of the 64-bit range are accepted, as are leading zeros and a negative zero. Parsing
  // checks the number alone; whether it names a date is settled later by toLocal().
  const Good good[] = {
      {"-8584035904854775808", -8'584'035'904'854'775'807 - 1},
      {"0", 0},
      {"-0", 0},
      {"639336132000000000", 639'336'132'000'000'000},
      {"007", 7},
      {"-9223372036854775808", kMin},
      {"9223372036854775807", kMax},
  };
  for (const Good& g : good) {
    SCOPED_TRACE(g.text);
    const std::optional<BinaryDateTime> parsed = BinaryDateTime::parse(g.text);
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->value(), g.value);
  }
  // The whole text has to be one number: a plus sign, spaces, separators, a base prefix, an
  // exponent or trailing letters each refuse it. The two 19-digit entries lie one past either end
  // of the range, so an overflow must be refused and not wrapped or clamped.
  const char* const bad[] = {
      "",
      "-",
      "--5",
      "+5",
      " 5",
      "5 ",
      "-\t5",
      "12a",
      "1,000",
      "1 000",
      "0x10",
      "1e5",
      "5.0",
      "9223372036854775808",
      "-9223372036854775809",
      "99999999999999999999",
      "tomorrow",
  };
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(BinaryDateTime::parse(text).has_value());
  }
}

}  // namespace
