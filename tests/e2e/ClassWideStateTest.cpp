#include <gtest/gtest.h>

#include <set>
#include <string>

#include "e2e/GameHarness.h"
#include "game/ClassWideState.h"

namespace {

// Every class-wide value registers its own reset where it is declared; one reset puts every
// one of them back, however a run left them. The real game scene fills the instance records,
// and every value of a type with values of its own (a flag) is moved off its start, so a
// value added later is covered without a word here.
TEST(ClassWideStateTest, OneResetPutsBackEveryRegisteredValueHoweverARunLeftIt) {
  e2e::GameHarness game(3);
  game.play();
  const std::vector<game::ClassWideValue*>& values = game::classWideValues();
  ASSERT_FALSE(values.empty());
  std::set<std::string> names;
  for (game::ClassWideValue* value : values) {
    EXPECT_TRUE(names.insert(std::string(value->name())).second)
        << value->name() << " is registered more than once";
    if (value->atStart()) value->moveOffStart();
  }
  for (const game::ClassWideValue* value : values) {
    EXPECT_FALSE(value->atStart())
        << value->name() << " kept its starting value: the game scene never fills it";
  }

  game::resetClassWideState();
  for (const game::ClassWideValue* value : values) {
    EXPECT_TRUE(value->atStart()) << value->name() << " was not put back";
  }
}

}  // namespace
