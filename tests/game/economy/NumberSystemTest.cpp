/*
 * Checks the text NumberSystem::GetAbreviation gives for balances from the lowest to the highest
 * int32. One table of balances and labels is walked twice, first under the locale already in force
 * and then under a global locale with comma decimals and dotted thousands, and both walks must
 * give the same strings.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <locale>
#include <string>

#include "game/economy/NumberSystem.h"

namespace {

struct Label {
  std::int32_t balance;
  const char* shown;
};

// Below 10000 whole hundreds drop their trailing zeros, as in 1100 to 1.1k, while other values
// from 1000 up keep two decimals. Rounding does not move a label to the next unit: 999999 stays
// 1000.00k.
constexpr Label kLabels[] = {
    {std::numeric_limits<std::int32_t>::min(), "-2147483648"},
    {-50, "-50"},
    {-1, "-1"},
    {0, "0"},
    {7, "7"},
    {999, "999"},
    {1000, "1k"},
    {1001, "1.00k"},
    {1005, "1.01k"},  // the float quotient reads 1.005000 at seven digits, and the half rounds up
    {1050, "1.05k"},
    {1100, "1.1k"},
    {1234, "1.23k"},
    {1500, "1.5k"},
    {2000, "2k"},
    {2500, "2.5k"},
    {9900, "9.9k"},
    {9999, "10.00k"},
    {10000, "10.00k"},
    {10100, "10.10k"},
    {12340, "12.34k"},
    {100000, "100.00k"},
    {123456, "123.46k"},
    {250000, "250.00k"},
    {999999, "1000.00k"},
    {1000000, "1.00m"},
    {12345678, "12.35m"},
    {999999999, "1000.00m"},
    {1000000000, "1.00B"},
    {std::numeric_limits<std::int32_t>::max(), "2.15B"},
};

void expectEveryLabel() {
  for (const Label& row : kLabels) {
    EXPECT_EQ(game::NumberSystem::GetAbreviation(row.balance), row.shown)
        << "balance " << row.balance;
  }
}

TEST(NumberSystemTest, WritesEveryBalanceAsItsLabel) {
  expectEveryLabel();
}

// A device whose number format uses a comma for decimals and dots between thousands.
class CommaDecimals : public std::numpunct<char> {
 protected:
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  std::string do_grouping() const override { return "\3"; }
};

TEST(NumberSystemTest, LabelsKeepThePointUnderAnotherNumberFormat) {
  const std::locale previous =
      std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
  expectEveryLabel();
  // The global locale belongs to the whole process, so later tests would inherit the comma without
  // this.
  std::locale::global(previous);
}

}  // namespace
