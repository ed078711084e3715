#pragma once

#include <charconv>

namespace engine {

// Float to text as std::to_chars writes it, and text to float as std::from_chars reads it, for
// C++ libraries that lack the floating-point overloads (the browser build's). Where the library
// has them they are used; elsewhere the portable forms below stand in, and a test holds them to
// the library's output. Neither reads or writes through the C locale: the point is always '.'.

// The shortest text that reads back as the same float: fixed or scientific, whichever is
// shorter (fixed on a tie), as std::to_chars(first, last, value).
std::to_chars_result floatToChars(char* first, char* last, float value);
// `precision` digits after the point in the form "d.ddde+XX", as std::to_chars with
// std::chars_format::scientific.
std::to_chars_result floatToCharsScientific(char* first, char* last, float value, int precision);
// Reads the longest number at `first` as std::from_chars(first, last, value) does: an optional
// '-' (never '+' or a space), decimal digits with an optional point and exponent, or "inf",
// "infinity" and "nan" in any case. A number too large for a float, or so small that it would
// read as zero, is result_out_of_range and leaves `value` as it was.
std::from_chars_result floatFromChars(const char* first, const char* last, float& value);

namespace portable {
std::to_chars_result floatToChars(char* first, char* last, float value);
std::to_chars_result floatToCharsScientific(char* first, char* last, float value, int precision);
std::from_chars_result floatFromChars(const char* first, const char* last, float& value);
}  // namespace portable

}  // namespace engine
