#pragma once

#include <charconv>

namespace engine {

// Float to text as std::to_chars writes it, for C++ libraries that lack the floating-point
// overloads (the browser build's). Where the library has them they are used; elsewhere the
// portable forms below stand in, and a test holds them to the library's output.

// The shortest text that reads back as the same float: fixed or scientific, whichever is
// shorter (fixed on a tie), as std::to_chars(first, last, value).
std::to_chars_result floatToChars(char* first, char* last, float value);
// `precision` digits after the point in the form "d.ddde+XX", as std::to_chars with
// std::chars_format::scientific.
std::to_chars_result floatToCharsScientific(char* first, char* last, float value, int precision);

namespace portable {
std::to_chars_result floatToChars(char* first, char* last, float value);
std::to_chars_result floatToCharsScientific(char* first, char* last, float value, int precision);
}  // namespace portable

}  // namespace engine
