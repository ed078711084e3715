#include "engine/compat/FloatChars.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

std::string shortestByLibrary(float value) {
  char text[64];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

std::string shortestPortable(float value) {
  char text[64];
  const auto result = engine::portable::floatToChars(text, text + sizeof text, value);
  EXPECT_EQ(result.ec, std::errc());
  return std::string(text, result.ptr);
}

std::string scientificByLibrary(float value, int precision) {
  char text[128];
  const auto result =
      std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, precision);
  return std::string(text, result.ptr);
}

std::string scientificPortable(float value, int precision) {
  char text[128];
  const auto result =
      engine::portable::floatToCharsScientific(text, text + sizeof text, value, precision);
  EXPECT_EQ(result.ec, std::errc());
  return std::string(text, result.ptr);
}

// Every finite float is as likely as any other: all exponents, subnormals and both signs.
std::vector<float> randomFloats(std::size_t count, std::uint32_t seed) {
  std::mt19937 random(seed);
  std::vector<float> values;
  values.reserve(count);
  while (values.size() < count) {
    const float value = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
    if (std::isfinite(value)) values.push_back(value);
  }
  return values;
}

// Whole numbers from 2^24 up, where a float no longer holds every integer and the shortest
// digits differ from the exact value.
std::vector<float> wholeNumbersPast2To24(std::size_t count, std::uint32_t seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> exponent(24, 127);
  std::vector<float> values;
  values.reserve(count);
  for (std::size_t i = 0; i < count; ++i)
    values.push_back(std::floor(static_cast<float>(std::exp2(exponent(random)))));
  return values;
}

// The boundaries of each binade, where the gap below a value is half the gap above it.
std::vector<float> edgeValues() {
  std::vector<float> values = {0.0F,
                               -0.0F,
                               std::numeric_limits<float>::min(),
                               std::numeric_limits<float>::max(),
                               std::numeric_limits<float>::lowest(),
                               std::numeric_limits<float>::denorm_min(),
                               std::numeric_limits<float>::epsilon(),
                               1e7F,
                               1e-5F,
                               123456792.0F,
                               16777217.0F,
                               0.1F,
                               1.005F};
  for (int e = -149; e <= 127; ++e) {
    const float power = std::ldexp(1.0F, e);
    values.push_back(power);
    values.push_back(std::nextafter(power, 0.0F));
    values.push_back(std::nextafter(power, std::numeric_limits<float>::infinity()));
  }
  return values;
}

// A few mismatches are shown in full; the count says how far off the rest are.
void expectSameShortest(const std::vector<float>& values) {
  int mismatches = 0;
  for (const float value : values) {
    const std::string expected = shortestByLibrary(value);
    const std::string actual = shortestPortable(value);
    if (expected != actual && ++mismatches <= 5) {
      ADD_FAILURE() << "bits 0x" << std::hex << std::bit_cast<std::uint32_t>(value) << ": library "
                    << expected << ", portable " << actual;
    }
  }
  EXPECT_EQ(mismatches, 0) << "of " << values.size() << " values";
}

TEST(FloatChars, ShortestFormMatchesTheLibraryOnRandomFloats) {
  expectSameShortest(randomFloats(300000, 20240611));
}

TEST(FloatChars, ShortestFormMatchesTheLibraryOnWholeNumbersPast2To24) {
  expectSameShortest(wholeNumbersPast2To24(100000, 7));
}

TEST(FloatChars, ShortestFormMatchesTheLibraryAtBinadeEdgesAndSpecialValues) {
  expectSameShortest(edgeValues());
}

TEST(FloatChars, ScientificFormMatchesTheLibraryAtEveryPrecision) {
  std::vector<float> values = randomFloats(100000, 99);
  const std::vector<float> whole = wholeNumbersPast2To24(20000, 3);
  const std::vector<float> edges = edgeValues();
  values.insert(values.end(), whole.begin(), whole.end());
  values.insert(values.end(), edges.begin(), edges.end());
  int mismatches = 0;
  for (std::size_t i = 0; i < values.size(); ++i) {
    const int precision = static_cast<int>(i % 12);
    const std::string expected = scientificByLibrary(values[i], precision);
    const std::string actual = scientificPortable(values[i], precision);
    if (expected != actual && ++mismatches <= 5) {
      ADD_FAILURE() << "precision " << precision << ": library " << expected << ", portable "
                    << actual;
    }
  }
  EXPECT_EQ(mismatches, 0) << "of " << values.size() << " values";
}

TEST(FloatChars, NonFiniteValuesAndShortBuffersAsTheLibraryReportsThem) {
  const float nonFinite[] = {
      std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
      std::numeric_limits<float>::quiet_NaN(), -std::numeric_limits<float>::quiet_NaN()};
  for (const float value : nonFinite) {
    EXPECT_EQ(shortestPortable(value), shortestByLibrary(value));
    EXPECT_EQ(scientificPortable(value, 6), scientificByLibrary(value, 6));
  }
  // Too small a buffer: the library's error and the end of the buffer, nothing claimed written.
  char text[4];
  const auto shortest = engine::portable::floatToChars(text, text + sizeof text, 1.25e-7F);
  EXPECT_EQ(shortest.ec, std::errc::value_too_large);
  EXPECT_EQ(shortest.ptr, text + sizeof text);
  const auto scientific =
      engine::portable::floatToCharsScientific(text, text + sizeof text, 1.5F, 6);
  EXPECT_EQ(scientific.ec, std::errc::value_too_large);
  EXPECT_EQ(scientific.ptr, text + sizeof text);
}

// What a parse gave: how much it read, its error, and the value (as bits, so a NaN equals itself
// and -0 differs from 0), or the untouched sentinel.
struct Parsed {
  std::ptrdiff_t used = 0;
  std::errc error{};
  std::uint32_t bits = 0;
  friend bool operator==(const Parsed&, const Parsed&) = default;
};

constexpr float kUntouched = -7.25F;

Parsed parsedByLibrary(const std::string& text) {
  float value = kUntouched;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  return {result.ptr - text.data(), result.ec, std::bit_cast<std::uint32_t>(value)};
}

Parsed parsedPortable(const std::string& text) {
  float value = kUntouched;
  const auto result =
      engine::portable::floatFromChars(text.data(), text.data() + text.size(), value);
  return {result.ptr - text.data(), result.ec, std::bit_cast<std::uint32_t>(value)};
}

void expectSameParse(const std::vector<std::string>& texts) {
  int mismatches = 0;
  for (const std::string& text : texts) {
    const Parsed expected = parsedByLibrary(text);
    const Parsed actual = parsedPortable(text);
    if (!(expected == actual) && ++mismatches <= 5) {
      ADD_FAILURE() << '"' << text << "\": library used " << expected.used << " error "
                    << static_cast<int>(expected.error) << " bits 0x" << std::hex << expected.bits
                    << ", portable used " << std::dec << actual.used << " error "
                    << static_cast<int>(actual.error) << " bits 0x" << std::hex << actual.bits;
    }
  }
  EXPECT_EQ(mismatches, 0) << "of " << texts.size() << " texts";
}

TEST(FloatChars, ReadingMatchesTheLibraryOnTheTextsOfEveryKindOfFloat) {
  std::vector<float> values = randomFloats(200000, 5);
  const std::vector<float> edges = edgeValues();
  values.insert(values.end(), edges.begin(), edges.end());
  std::vector<std::string> texts;
  for (std::size_t i = 0; i < values.size(); ++i) {
    texts.push_back(shortestByLibrary(values[i]));
    texts.push_back(scientificByLibrary(values[i], static_cast<int>(i % 16)));
  }
  expectSameParse(texts);
  // The shortest text reads back as the very float it was written from.
  for (const float value : edges) {
    const std::string text = shortestByLibrary(value);
    float read = kUntouched;
    engine::portable::floatFromChars(text.data(), text.data() + text.size(), read);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(read), std::bit_cast<std::uint32_t>(value)) << text;
  }
}

TEST(FloatChars, ReadingRefusesAndStopsWhereTheLibraryDoes) {
  expectSameParse({"",
                   " 1",
                   "+1",
                   "-",
                   ".",
                   "-.",
                   "e5",
                   "1e",
                   "1e+",
                   "1.",
                   ".5",
                   "-.5e-3",
                   "1,5",
                   "0x10",
                   "00012",
                   "-0",
                   "12abc",
                   "1e39",
                   "-1e39",
                   "3.4028236e38",
                   "1e-40",
                   "1e-50",
                   "7e-46",
                   "7.1e-46",
                   "0e-999",
                   "0.0e999",
                   "1e99999999999",
                   "inf",
                   "-INF",
                   "infinity",
                   "Infinit",
                   "nan",
                   "-NaN",
                   "nan(123)",
                   "nan(12",
                   "in",
                   "n",
                   "1.5\n",
                   "100.000000000000000001"});
}

}  // namespace
