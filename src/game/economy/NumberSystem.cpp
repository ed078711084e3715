#include "game/economy/NumberSystem.h"

#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/compat/FloatChars.h"

namespace game {

namespace {

constexpr int kSignificant = 7;

// A 32-bit float as the labels read it: its exact value rounded to seven significant decimal
// digits. Digit i has the place value 10^(exponent - i).
struct SevenDigits {
  std::array<char, kSignificant> digits{};
  int exponent = 0;
};

// `value` is positive and finite (a quotient of a count of 1000 or more).
SevenDigits sevenDigits(float value) {
  // Scientific text is "d.dddddde+XX"; to_chars never consults the locale.
  std::array<char, 32> text{};
  const auto written = engine::floatToCharsScientific(text.data(), text.data() + text.size(), value,
                                                      kSignificant - 1);
  SevenDigits out;
  out.digits[0] = text[0];
  for (std::size_t i = 1; i < out.digits.size(); ++i)
    out.digits[i] = text[i + 1];
  const char* exponent = text.data() + kSignificant + 2;  // past "d.dddddde"
  if (*exponent == '+') ++exponent;
  std::from_chars(exponent, written.ptr, out.exponent);
  return out;
}

std::uint64_t powerOfTen(int exponent) {
  std::uint64_t power = 1;
  for (int i = 0; i < exponent; ++i)
    power *= 10;
  return power;
}

// Exactly two decimals, halves rounded up from the seven digits: 1.005000 gives 1.01. A quotient
// of a 32-bit count by 1000 or more stays below 10^7, far inside the 64-bit range used here.
// `outEnd` leaves room for the point and the two decimals.
std::size_t writeTwoDecimals(const SevenDigits& number, char* out, char* outEnd) {
  std::uint64_t digits = 0;
  for (char digit : number.digits)
    digits = digits * 10 + static_cast<std::uint64_t>(digit - '0');
  // The value is digits x 10^(exponent - 6); counted in hundredths, digits x 10^(exponent - 4).
  const int shift = number.exponent - (kSignificant - 1) + 2;
  std::uint64_t hundredths = 0;
  if (shift >= 0) {
    hundredths = digits * powerOfTen(shift);
  } else if (shift > -2 * kSignificant) {
    const std::uint64_t divisor = powerOfTen(-shift);
    hundredths = (digits + divisor / 2) / divisor;
  }
  char* at = std::to_chars(out, outEnd, hundredths / 100).ptr;
  *at++ = '.';
  *at++ = static_cast<char>('0' + hundredths / 10 % 10);
  *at++ = static_cast<char>('0' + hundredths % 10);
  return static_cast<std::size_t>(at - out);
}

// The shortest text of the seven digits: trailing zeros and a bare point dropped (1, 1.5). Only
// quotients from 1 to below 10 reach it, so it never needs an exponent.
std::size_t writeGeneral(const SevenDigits& number, char* out) {
  int used = kSignificant;
  while (used > 1 && number.digits[static_cast<std::size_t>(used - 1)] == '0')
    --used;
  const auto digit = [&](int i) {
    return i < used ? number.digits[static_cast<std::size_t>(i)] : '0';
  };
  char* at = out;
  if (number.exponent < 0) {
    *at++ = '0';
    *at++ = '.';
    for (int i = -1; i > number.exponent; --i)
      *at++ = '0';
    for (int i = 0; i < used; ++i)
      *at++ = digit(i);
  } else {
    const int whole = number.exponent + 1;
    for (int i = 0; i < whole; ++i)
      *at++ = digit(i);
    if (used > whole) {
      *at++ = '.';
      for (int i = whole; i < used; ++i)
        *at++ = digit(i);
    }
  }
  return static_cast<std::size_t>(at - out);
}

}  // namespace

std::string NumberSystem::GetAbreviation(int value) {
  std::array<char, 16> plain{};
  const char* plainEnd = std::to_chars(plain.data(), plain.data() + plain.size(), value).ptr;
  const std::string_view text(plain.data(), static_cast<std::size_t>(plainEnd - plain.data()));
  if (value < 1) return std::string(text);
  const int digits = GetNumberOfDigits(value);
  if (value < 1000) return std::string(text);

  // Groups of three digits; a count whose length is a multiple of three keeps three digits in
  // front of the point (999999 is 999.999k, not 0.999999m).
  const int exponent = digits % 3 != 0 ? digits - digits % 3 : digits - 3;
  float power = 1;
  for (int i = 0; i < exponent; ++i)
    power *= 10;  // exact: every 10^k up to 10^10 is a float
  const float quotient = static_cast<float>(value) / power;

  std::string_view suffix;
  if (power / 1000.0F == 1.0F) {
    suffix = "k";
  } else if (power / 1000000.0F == 1.0F) {
    suffix = "m";
  } else if (power / 1000000000.0F == 1.0F) {
    suffix = "B";
  }

  std::array<char, 32> label{};
  const SevenDigits number = sevenDigits(quotient);
  // Round hundreds of a four-digit count read short (1.5k, 2k); every other count shows two
  // decimals, round ones included (10.00k, 1.00m).
  char* const roomForDecimals = label.data() + label.size() - 3;  // the point and two digits
  const std::size_t length = text.substr(2) == "00"
                                 ? writeGeneral(number, label.data())
                                 : writeTwoDecimals(number, label.data(), roomForDecimals);
  std::string result(label.data(), length);
  result.append(suffix);
  return result;
}

int NumberSystem::GetNumberOfDigits(int value) {
  if (value <= 0) return 0;
  int count = 1;
  while (value > 9) {
    value /= 10;
    ++count;
  }
  return count;
}

}  // namespace game
