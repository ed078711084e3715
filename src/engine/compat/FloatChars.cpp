#include "engine/compat/FloatChars.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include <fast_float/fast_float.h>

namespace engine {

std::to_chars_result floatToChars(char* first, char* last, float value) {
#if defined(__cpp_lib_to_chars)
  return std::to_chars(first, last, value);
#else
  return portable::floatToChars(first, last, value);
#endif
}

std::to_chars_result floatToCharsScientific(char* first, char* last, float value, int precision) {
#if defined(__cpp_lib_to_chars)
  return std::to_chars(first, last, value, std::chars_format::scientific, precision);
#else
  return portable::floatToCharsScientific(first, last, value, precision);
#endif
}

std::from_chars_result floatFromChars(const char* first, const char* last, float& value) {
#if defined(__cpp_lib_to_chars)
  return std::from_chars(first, last, value);
#else
  return portable::floatFromChars(first, last, value);
#endif
}

namespace portable {

namespace {

// printf's conversions read the C locale, which the game never changes: the point is '.'.
constexpr int kMaxFloatDigits = 9;  // always enough to read back a float exactly

std::to_chars_result copyOut(char* first, char* last, const char* text, std::size_t length) {
  if (static_cast<std::size_t>(last - first) < length) return {last, std::errc::value_too_large};
  std::memcpy(first, text, length);
  return {first + length, std::errc()};
}

// "inf", "-inf", "nan" and "-nan", as the library spells them; false for a finite value.
bool writeNonFinite(float value, char* first, char* last, std::to_chars_result& result) {
  if (std::isfinite(value)) return false;
  const char* text =
      std::isnan(value) ? (std::signbit(value) ? "-nan" : "nan") : (value < 0 ? "-inf" : "inf");
  result = copyOut(first, last, text, std::strlen(text));
  return true;
}

// The fewest significant digits that read back as `value` (positive, finite), nearest first:
// the digits without the point, and the power of ten of the first one.
struct ShortestDigits {
  char digits[kMaxFloatDigits + 2] = {};
  int count = 0;
  int exponent = 0;
};

// `count` digits (1 to 10) as a whole number and the power of ten of the first one.
struct Decimal {
  long long digits = 0;
  int count = 0;
  int exponent = 0;
};

// printf's rounding of `value` to `count` significant digits.
Decimal rounded(float value, int count) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*e", count - 1, static_cast<double>(value));
  Decimal out;
  out.count = count;
  const char* at = text;
  for (; *at != 'e'; ++at) {
    if (*at != '.') out.digits = out.digits * 10 + (*at - '0');
  }
  out.exponent = std::atoi(at + 1);
  return out;
}

double valueOf(const Decimal& number) {
  return static_cast<double>(number.digits) * std::pow(10.0, number.exponent - number.count + 1);
}

bool readsBackAs(const Decimal& number, float value) {
  char text[40];
  std::snprintf(text, sizeof text, "%llde%d", number.digits, number.exponent - number.count + 1);
  return std::strtof(text, nullptr) == value;
}

ShortestDigits digitsOf(Decimal number) {
  ShortestDigits out;
  char text[24];
  out.count = std::snprintf(text, sizeof text, "%lld", number.digits);
  // A carry (9.99 up to 10.0) adds a digit in front: the first digit's power goes up with it.
  out.exponent = number.exponent + (out.count - number.count);
  std::memcpy(out.digits, text, static_cast<std::size_t>(out.count));
  while (out.count > 1 && out.digits[out.count - 1] == '0')
    --out.count;
  return out;
}

ShortestDigits shortestDigits(float value) {
  for (int count = 1; count < kMaxFloatDigits; ++count) {
    const Decimal nearest = rounded(value, count);
    if (readsBackAs(nearest, value)) return digitsOf(nearest);
    // At a power of two the gap below a float is half the gap above it, so the nearest decimal
    // of this length can miss while its upper or lower neighbour still reads back; of those
    // that do, the nearer one wins.
    Decimal best{};
    double bestDistance = 0;
    for (const long long step : {1LL, -1LL}) {
      Decimal neighbour = nearest;
      neighbour.digits += step;
      if (neighbour.digits <= 0 || !readsBackAs(neighbour, value)) continue;
      const double distance = std::fabs(valueOf(neighbour) - static_cast<double>(value));
      if (best.count == 0 || distance < bestDistance) {
        best = neighbour;
        bestDistance = distance;
      }
    }
    if (best.count != 0) return digitsOf(best);
  }
  return digitsOf(rounded(value, kMaxFloatDigits));
}

}  // namespace

std::to_chars_result floatToChars(char* first, char* last, float value) {
  std::to_chars_result result{};
  if (writeNonFinite(value, first, last, result)) return result;
  char text[64];
  std::size_t length = 0;
  if (std::signbit(value)) text[length++] = '-';
  if (value == 0) {
    text[length++] = '0';
    return copyOut(first, last, text, length);
  }
  const ShortestDigits number = shortestDigits(std::fabs(value));
  const int count = number.count;
  const int exponent = number.exponent;
  // A float's exponent always takes two digits: "e+07", "e-38".
  const int scientificLength = count + (count > 1 ? 1 : 0) + 4;
  const int fixedLength =
      exponent >= 0 ? (count > exponent + 1 ? count + 1 : exponent + 1) : count + 1 - exponent;
  if (scientificLength < fixedLength) {
    text[length++] = number.digits[0];
    if (count > 1) {
      text[length++] = '.';
      for (int i = 1; i < count; ++i)
        text[length++] = number.digits[i];
    }
    length += static_cast<std::size_t>(std::snprintf(text + length, sizeof text - length, "e%c%02d",
                                                     exponent < 0 ? '-' : '+', std::abs(exponent)));
    return copyOut(first, last, text, length);
  }
  if (exponent >= count - 1) {
    // A whole number is written with all of its digits, as the library does: past 2^24 they
    // are the float's exact value, not the shortest digits followed by zeros.
    length += static_cast<std::size_t>(std::snprintf(text + length, sizeof text - length, "%.0f",
                                                     static_cast<double>(std::fabs(value))));
    return copyOut(first, last, text, length);
  }
  if (exponent < 0) {
    text[length++] = '0';
    text[length++] = '.';
    for (int i = -1; i > exponent; --i)
      text[length++] = '0';
    for (int i = 0; i < count; ++i)
      text[length++] = number.digits[i];
  } else {
    for (int i = 0; i < count; ++i) {
      if (i == exponent + 1) text[length++] = '.';
      text[length++] = number.digits[i];
    }
  }
  return copyOut(first, last, text, length);
}

std::to_chars_result floatToCharsScientific(char* first, char* last, float value, int precision) {
  std::to_chars_result result{};
  if (writeNonFinite(value, first, last, result)) return result;
  char text[160];
  const int length =
      std::snprintf(text, sizeof text, "%.*e", precision, static_cast<double>(value));
  if (length < 0 || static_cast<std::size_t>(length) >= sizeof text) {
    return {last, std::errc::value_too_large};
  }
  return copyOut(first, last, text, static_cast<std::size_t>(length));
}

std::from_chars_result floatFromChars(const char* first, const char* last, float& value) {
  float read = 0;
  const auto [stop, failure] = fast_float::from_chars(first, last, read);
  if (failure != std::errc()) return {stop, failure};
  // The parser gives infinity for a number past the largest float and zero for one below half
  // the smallest, where the library refuses both; "inf" and "nan" stand as they are.
  const char* lead = first + (*first == '-' ? 1 : 0);
  const bool named = *lead != '.' && (*lead < '0' || *lead > '9');
  const char* digitsEnd = std::find_if(first, stop, [](char c) { return c == 'e' || c == 'E'; });
  const bool nonZero =
      std::find_if(first, digitsEnd, [](char c) { return c >= '1' && c <= '9'; }) != digitsEnd;
  if (!named && (std::isinf(read) || (read == 0 && nonZero))) {
    return {stop, std::errc::result_out_of_range};
  }
  value = read;
  return {stop, std::errc()};
}

}  // namespace portable

}  // namespace engine
