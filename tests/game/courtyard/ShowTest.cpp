/*
 * Checks the text form of a show: writeShow turns a show into lines of fields, and readShow turns
 * such a text back or refuses it with a one-line reason. The tests cover both directions, namely
 * that writing and reading return the same show, that the exact text stays fixed, and that damaged
 * or shortened texts are refused. Refusals are compared by the start of the reason, which carries
 * the line number where there is one.
 */
#include "game/courtyard/Show.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using game::courtyard::PlacedCracker;
using game::courtyard::readShow;
using game::courtyard::Show;
using game::courtyard::writeShow;

// A full show whose every number needs all nine digits, or sits on a bound.
Show fullShow() {
  Show show;
  show.name = "Twelve in a ring, twelve";  // 24 bytes
  show.chain = true;
  // The next float above the shortest spacing: still allowed, but a writer that rounded to a few
  // digits would turn it into the bound itself.
  show.spacing = std::nextafter(Show::kShortestSpacing, 1.0F);
  for (int i = 0; i < 12; ++i) {
    // 0.5235988 is a twelfth of a full turn in radians, so the twelve crackers go once round the
    // ring. Their set-ups run from 3 to 47 in steps of 4.
    const float angle = 0.5235988F * static_cast<float>(i);
    show.crackers.push_back({i * 4 + 3, 19.999998F * std::cos(angle) - 1e-7F,
                             -std::nextafter(100.0F, 0.0F) * std::sin(angle) / 7.0F});
  }
  // Replaces one cracker of the ring with the highest set-up and a place exactly on the 100 m
  // bound, which must still be accepted.
  show.crackers[5] = {51, -100.0F, 100.0F};
  // The smallest positive float and negative zero, two values that are easily lost when numbers
  // pass through text.
  show.crackers[6] = {0, std::numeric_limits<float>::denorm_min(), -0.0F};
  return show;
}

TEST(ShowTest, AShowReadsBackAsItWasWritten) {
  Show empty;
  empty.name = "";
  Show spaced;
  spaced.name = "  a show  with spaces ";
  spaced.spacing = Show::kLongestSpacing;
  spaced.crackers = {{7, 1.5F, -2.25F}};
  Show accented;
  accented.name = "Fête à Noël ✨";  // UTF-8: bytes above 0x7F
  accented.chain = true;
  accented.spacing = 2.7F;
  // Two identical crackers on one spot, which must both survive and not be merged.
  accented.crackers = {{12, 0.1F, 0.2F}, {12, 0.1F, 0.2F}};
  for (const Show& show : {empty, spaced, accented, fullShow()}) {
    const std::string text = writeShow(show);
    std::string why;
    const auto read = readShow(text, &why);
    ASSERT_TRUE(read.has_value()) << why << "\n" << text;
    EXPECT_EQ(*read, show) << text;
    // Negative zero equals zero when floats are compared, so comparing the texts can reveal a lost
    // sign that comparing the numbers would miss.
    EXPECT_EQ(writeShow(*read), text) << "one show, one text";
  }
}

TEST(ShowTest, TheTextIsTheVersionOneFormLineByLine) {
  Show show;
  show.name = "Evening";
  show.chain = true;
  show.spacing = 1.5F;
  // Chosen to fix the number format: -3 has no decimal point, 0.1F is written as 0.1 without the
  // digits of its rounding error, and 1e-5F takes the exponent form.
  show.crackers = {{40, 2.5F, -3}, {0, 0.1F, 1e-5F}};
  EXPECT_EQ(writeShow(show),
            "show 1\nname Evening\nchain 1\nspacing 1.5\ncracker 40 2.5 -3\n"
            "cracker 0 0.1 1e-05\n");
}

TEST(ShowTest, TheFieldsMayComeInAnyOrderAfterTheVersion) {
  const auto read = readShow("show 1\ncracker 3 1 2\nspacing 2\nchain 0\nname N\ncracker 4 0 0\n");
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->name, "N");
  EXPECT_FLOAT_EQ(read->spacing, 2.0F);
  // The two crackers stand on either side of other fields, yet must come out in the order of their
  // lines.
  EXPECT_EQ(read->crackers, (std::vector<PlacedCracker>{{3, 1, 2}, {4, 0, 0}}));
}

TEST(ShowTest, ADamagedTextIsRefusedWithOneLineSayingWhy) {
  const std::string good = "show 1\nname Night\nchain 1\nspacing 1\ncracker 5 1 2\n";
  // Every field but the crackers, which follow it.
  const std::string head = "show 1\nname N\nchain 0\nspacing 1\n";
  std::string thirteen = head;
  for (int i = 0; i < 13; ++i)
    thirteen += "cracker 1 0 0\n";
  struct Case {
    const char* what;
    // A std::string and not a C string, because one case holds a NUL character in the middle.
    std::string text;
    const char* why;
  };
  // Most cases break one thing only, so the reason is unambiguous. The value -100.00001 is chosen
  // to stay past the bound as a float: neighbouring floats are about 0.0000076 apart there, so it
  // does not round to -100.
  const Case cases[] = {
      {"empty", "", "the text is empty"},
      {"truncated in a line", good.substr(0, good.size() - 3), "line 5: the text ends inside"},
      {"truncated in the version", "sho", "line 1: the text ends inside"},
      {"no final newline", good.substr(0, good.size() - 1), "line 5: the text ends inside"},
      {"missing a field", "show 1\nname N\nchain 1\n", "no spacing"},
      {"not a show", "shop 1\nname N\nchain 0\nspacing 1\n", "line 1: not a show"},
      {"wrong version", "show 2\nname N\nchain 0\nspacing 1\n", "line 1: version 2"},
      {"version with junk", "show 1x\nname N\nchain 0\nspacing 1\n", "line 1: not a show"},
      {"a field twice", "show 1\nname N\nname M\nchain 0\nspacing 1\n", "line 3: name given"},
      {"an extra field", good + "colour 3\n", "line 6: a field this game does not know"},
      {"an empty line", good + "\n", "line 6: an empty field"},
      {"trailing junk", good + "cracker 5 1 2 junk\n", "line 6: a place that is not"},
      {"a carriage return", "show 1\nname N\nchain 0\r\nspacing 1\n", "line 3: chain is"},
      {"chain 2", "show 1\nname N\nchain 2\nspacing 1\n", "line 3: chain is neither"},
      {"13 crackers", thirteen, "line 17: more than 12 crackers"},
      {"set-up 52", head + "cracker 52 0 0\n", "line 5: set-up"},
      {"set-up -1", head + "cracker -1 0 0\n", "line 5: set-up"},
      {"set-up huge", head + "cracker 99999999999 0 0\n", "line 5: set-up"},
      {"set-up +3", head + "cracker +3 0 0\n", "line 5: set-up"},
      {"NaN", head + "cracker 3 nan 0\n", "line 5: a place"},
      {"inf", head + "cracker 3 0 -inf\n", "line 5: a place"},
      {"spacing inf", "show 1\nname N\nchain 0\nspacing inf\n", "line 4: spacing is not"},
      {"spacing 0.4", "show 1\nname N\nchain 0\nspacing 0.4\n", "line 4: spacing outside"},
      {"spacing 3.5", "show 1\nname N\nchain 0\nspacing 3.5\n", "line 4: spacing outside"},
      {"spacing 0,5", "show 1\nname N\nchain 0\nspacing 0,5\n", "line 4: spacing is not"},
      {"a float past the largest", head + "cracker 3 1e39 0\n", "line 5: a place"},
      {"far off the square", head + "cracker 3 1e30 0\n", "line 5: a place more than 100 m"},
      {"just past 100 m", head + "cracker 3 0 -100.00001\n", "line 5: a place more than 100 m"},
      {"one coordinate", head + "cracker 3 1\n", "line 5: a place"},
      {"two spaces", head + "cracker 3  1 2\n", "line 5: a place"},
      {"name too long", "show 1\nname 1234567890123456789012345\nchain 0\nspacing 1\n",
       "line 2: name too long"},
      {"control character", "show 1\nname a\tb\nchain 0\nspacing 1\n", "line 2: name holds"},
      {"delete character", "show 1\nname a\x7F\nchain 0\nspacing 1\n", "line 2: name holds"},
      {"a NUL", std::string("show 1\nname a") + '\0' + "b\nchain 0\nspacing 1\n",
       "line 2: name holds"},
      {"huge", good + std::string(1 << 20, 'x') + "\n", "longer than any show"},
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_FALSE(readShow(c.text, &why).has_value()) << c.what;
    // Position 0 means that the reason begins with the expected words, so a wrong line number
    // fails too.
    EXPECT_EQ(why.find(c.why), 0U) << c.what << ": " << why;
    EXPECT_EQ(why.find('\n'), std::string::npos) << c.what;
    // The reason is optional: without a place to put it, the text must still be refused.
    EXPECT_FALSE(readShow(c.text).has_value()) << c.what << ", without a reason asked for";
  }
  EXPECT_TRUE(readShow(good).has_value()) << "the cases' base is itself a show";
}

TEST(ShowTest, AShowCutShortIsRefusedUnlessItEndsBetweenTwoLines) {
  // A text cut short reads as a show only where it ends between two lines, and then as the
  // show's first crackers: never with a changed number.
  const Show show = fullShow();
  const std::string text = writeShow(show);
  // Tries every cut from the empty text to one character short of the whole.
  for (std::size_t length = 0; length < text.size(); ++length) {
    const auto read = readShow(std::string_view(text).substr(0, length));
    if (!read) continue;
    // The empty text is refused, so length is at least 1 here and the index cannot fall below
    // zero.
    EXPECT_EQ(text[length - 1], '\n') << length;
    // This has to hold before the comparison below, which reads as many of the original's crackers
    // as were read back. The shortest accepted cut ends after the spacing line and has no
    // crackers.
    ASSERT_LE(read->crackers.size(), show.crackers.size());
    EXPECT_TRUE(std::equal(read->crackers.begin(), read->crackers.end(), show.crackers.begin()))
        << length;
  }
}

}  // namespace
