/*
 * Checks the rows that describe the set-ups, first as plain data and then as input to the builder.
 * The first tests walk setUpTable() and hold it against the ignition controller's own rules for
 * numbers, groups and fuse holders, then against limits on burn time, look and variety. The
 * parameterised suite takes a good row, spoils it in one way and expects SetUpBuilder to refuse it
 * with a ConfigurationFault that names the set-up and the problem.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "content/setups/SetUpBuilder.h"
#include "content/setups/SetUpTable.h"
#include "engine/EngineFixture.h"
#include "engine/core/ConfigurationFault.h"
#include "game/play/FlameCollide.h"

namespace {

using content::Group;
using content::SetUpRow;
using content::setUpTable;

// Looks a row up by its position, which the first test shows to be the same as its number. A
// number outside the table makes at() throw.
const SetUpRow& rowOf(int number) {
  return setUpTable().at(static_cast<std::size_t>(number));
}

TEST(SetUpTable, EveryRowAgreesWithTheIgnitionControllerAboutItsNumber) {
  for (int n = 0; n < content::kSetUpCount; ++n) {
    SCOPED_TRACE("set-up " + std::to_string(n));
    const SetUpRow& row = rowOf(n);
    EXPECT_EQ(row.number, n);
    EXPECT_EQ(row.group, game::FlameCollide::groupOf(n));
    EXPECT_EQ(row.fuseHolder, game::FlameCollide::hasFuseHolder(n));
    EXPECT_NO_THROW(content::validateSetUpRow(row));
    EXPECT_EQ(content::setUpPath(n), "Crackers/Cracker-" + std::to_string(n));
  }
}

TEST(SetUpTable, HolderFusesBurnForAPlayableTime) {
  for (const SetUpRow& row : setUpTable()) {
    SCOPED_TRACE("set-up " + std::to_string(row.number));
    const int frames = content::burnFrames(row);
    if (!row.fuseHolder) {
      EXPECT_EQ(frames, 0);
      continue;
    }
    // About (s - 0.01) / 0.003 frames: long enough to watch, short enough not to bore.
    EXPECT_NEAR(frames, (row.holderScale - 0.01F) / 0.003F, 1.0F);
    // By the formula above, 90 frames is a holder scale of about 0.28 and 480 frames about 1.45.
    EXPECT_GE(frames, 90);
    EXPECT_LE(frames, 480);
  }
}

TEST(SetUpTable, NoTwoRowsOfAGroupLookAlike) {
  // The comparison itself must see a copy as a look-alike and a one-field change as different.
  SetUpRow copy = rowOf(12);
  // The copy gets a number of its own, so the match expected next also proves that sameLook
  // ignores the number.
  copy.number = 13;
  EXPECT_TRUE(content::sameLook(rowOf(12), copy));
  copy.accentColour.g += 0.01F;
  EXPECT_FALSE(content::sameLook(rowOf(12), copy));

  for (const SetUpRow& a : setUpTable()) {
    for (const SetUpRow& b : setUpTable()) {
      // Skips a row against itself and the mirrored pair, so 12 and 13 meet once, as a = 12 and b
      // = 13.
      if (a.number >= b.number || a.group != b.group) continue;
      EXPECT_FALSE(content::sameLook(a, b)) << "set-ups " << a.number << " and " << b.number;
    }
  }
}

TEST(SetUpTable, MultiShotsMixFiringOrdersAndLids) {
  int reversed = 0;
  int lidded = 0;
  int multiShots = 0;
  for (const SetUpRow& row : setUpTable()) {
    if (row.group != Group::MultiShot) continue;
    ++multiShots;
    reversed += row.antiSequence ? 1 : 0;
    lidded += row.destroySubCracker ? 1 : 0;
  }
  EXPECT_EQ(multiShots, 5);
  EXPECT_GT(reversed, 0);
  EXPECT_LT(reversed, multiShots);
  EXPECT_GT(lidded, 0);
  EXPECT_LT(lidded, multiShots);
}

struct Malformed {
  const char* what;
  int number;
  std::function<void(SetUpRow&)> spoil;
  const char* named;  // part of the fault's message
};

class MalformedRow : public testing::TestWithParam<Malformed> {};

TEST_P(MalformedRow, IsAConfigurationFaultNamingTheSetUpAndTheProblem) {
  const Malformed& bad = GetParam();
  SetUpRow row = rowOf(bad.number);
  // Spoils a copy, so the shared table stays whole for the other cases.
  bad.spoil(row);
  enginetest::EngineHarness harness;
  try {
    // FAIL is reached only if build() returns; an exception of another type is not caught here and
    // fails the test too.
    content::SetUpBuilder(harness.engine(), row).build();
    FAIL() << "built a set-up from a row with " << bad.what;
  } catch (const engine::ConfigurationFault& fault) {
    const std::string message = fault.what();
    // Uses the number after spoiling, so the row changed from 51 to 52 must be reported as set-up
    // 52.
    EXPECT_NE(message.find("set-up " + std::to_string(row.number)), std::string::npos) << message;
    EXPECT_NE(message.find(bad.named), std::string::npos) << message;
  }
}

INSTANTIATE_TEST_SUITE_P(
    SetUpTable, MalformedRow,
    testing::Values(Malformed{"the wrong group", 12, [](SetUpRow& r) { r.group = Group::SkyShot; },
                              "group"},
                    Malformed{"no holder where the fuse burns down", 12,
                              [](SetUpRow& r) {
                                r.fuseHolder = false;
                                r.holderScale = 0;
                              },
                              "no fuse holder"},
                    Malformed{"a holder on a fixed-wait fuse", 26,
                              [](SetUpRow& r) {
                                // A scale of 0.6 would burn for about 197 frames, well inside the
                                // playable range, so the holder itself is what has to be refused.
                                r.fuseHolder = true;
                                r.holderScale = 0.6F;
                              },
                              "fuse holder"},
                    Malformed{"a holder that is already burnt", 40,
                              [](SetUpRow& r) { r.holderScale = 0.005F; }, "holder's scale"},
                    Malformed{"too few shells", 44, [](SetUpRow& r) { r.shells = 2; }, "shells"},
                    Malformed{"too many shells", 45, [](SetUpRow& r) { r.shells = 13; }, "shells"},
                    Malformed{"a wheel that never spins up", 50,
                              [](SetUpRow& r) { r.increaseSpeed = 0; }, "IncreaseSpeed"},
                    Malformed{"no body", 3, [](SetUpRow& r) { r.body.y = 0; }, "body size"},
                    Malformed{"a sky shot without a burst", 35,
                              [](SetUpRow& r) { r.style = content::SkyStyle::None; }, "style"},
                    Malformed{"shells on a ground bang", 7, [](SetUpRow& r) { r.shells = 4; },
                              "multi-shot settings"},
                    Malformed{"a number past the last set-up", 51,
                              [](SetUpRow& r) { r.number = 52; }, "number"}),
    [](const testing::TestParamInfo<Malformed>& param) {
      // Test names may not hold spaces or punctuation, so "no body" becomes "no_body". The cast
      // matters because isalnum is undefined for negative char values.
      std::string name = param.param.what;
      for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      }
      return name;
    });

}  // namespace
