/*
 * Loads the nine theme scenes and checks what each puts into the world: one environment, and a
 * fireworks controller only at night. Themes are loaded one after another in the same engine, so
 * the tests also cover the handover, in which the old theme's objects must go while objects marked
 * to be kept survive. Each load is followed by a step before the world is inspected. The last test
 * compares random numbers with those of a second engine that never loads a theme.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "content/Content.h"
#include "engine/EngineFixture.h"
#include "engine/render/Environment.h"
#include "game/play/particle_controller.h"

namespace {

// Expected facts for one theme. The build index does not follow the number in the name: Theme3 is
// 5 while Theme4 is 4.
struct ThemeCase {
  const char* name;
  int buildIndex;
  bool night;
};

// Day for Theme1, Theme3 and Theme6, matching the store's day music.
const std::vector<ThemeCase> kThemes{
    {"Theme1", 2, false}, {"Theme2", 3, true}, {"Theme3", 5, false},
    {"Theme4", 4, true},  {"Theme5", 6, true}, {"Theme6", 7, false},
    {"Theme7", 8, true},  {"Theme8", 9, true}, {"Theme9", 10, true}};

class ThemeScenes : public ::testing::Test {
 protected:
  ThemeScenes() { content::registerThemes(harness.engine()); }

  engine::Engine& engine() { return harness.engine(); }

  // Returns a list rather than a single match, so a leftover sky from the previous theme shows up
  // as a count of 2.
  std::vector<engine::Environment*> environments() {
    std::vector<engine::Environment*> found;
    engine().findAll(found);
    return found;
  }

  enginetest::EngineHarness harness;
};

TEST_F(ThemeScenes, EachThemeLoadsByNameAndByBuildIndexWithItsOwnSky) {
  for (const ThemeCase& theme : kThemes) {
    SCOPED_TRACE(theme.name);
    engine().scenes().load(theme.name);
    harness.step();
    EXPECT_EQ(engine().scenes().activeName(), theme.name);
    EXPECT_EQ(engine().scenes().activeBuildIndex(), theme.buildIndex);
    const auto skies = environments();
    ASSERT_EQ(skies.size(), 1U);
    EXPECT_EQ(skies[0]->night, theme.night);

    // find gives null when the scene has no controller, which is the expected result for day
    // themes.
    auto* show = engine().find<game::particle_controller>();
    if (theme.night) {
      ASSERT_NE(show, nullptr);
      EXPECT_FALSE(show->targets.empty());
      // A list of the right length is not enough; each entry must also refer to an existing
      // object, or a tracer would have nowhere to fly.
      EXPECT_TRUE(std::all_of(show->targets.begin(), show->targets.end(),
                              [](const auto& target) { return static_cast<bool>(target); }));
      EXPECT_FALSE(show->PrefOfExpl.empty());
      EXPECT_TRUE(static_cast<bool>(show->startpos));
      EXPECT_TRUE(static_cast<bool>(show->preftracer));
    } else {
      EXPECT_EQ(show, nullptr);
    }

    // Loads the same theme again over itself, this time by index. One sky afterwards shows that
    // the first copy was replaced and not joined.
    engine().scenes().load(theme.buildIndex);
    harness.step();
    EXPECT_EQ(engine().scenes().activeName(), theme.name);
    EXPECT_EQ(environments().size(), 1U);
  }
}

TEST_F(ThemeScenes, NoTwoThemesShareASky) {
  // Holds the colours by value, because the Environment they come from is gone once the next theme
  // loads.
  struct Sky {
    std::string name;
    glm::vec3 top, horizon, ground, light;
  };
  std::vector<Sky> skies;
  for (const ThemeCase& theme : kThemes) {
    engine().scenes().load(theme.name);
    harness.step();
    const auto found = environments();
    ASSERT_EQ(found.size(), 1U) << theme.name;
    skies.push_back({theme.name, found[0]->skyTop, found[0]->skyHorizon, found[0]->ground,
                     found[0]->lightColor});
  }
  // Colours count as different when their distance exceeds 0.05. A shift of 0.03 in all three
  // channels gives about 0.052 and passes; 0.02 gives about 0.035 and does not.
  const auto apart = [](glm::vec3 a, glm::vec3 b) { return glm::length(a - b) > 0.05F; };
  for (std::size_t i = 0; i < skies.size(); ++i) {
    for (std::size_t j = i + 1; j < skies.size(); ++j) {
      const Sky& a = skies[i];
      const Sky& b = skies[j];
      // Both conditions must hold for each of the 36 pairs: a different gradient does not excuse
      // identical ground and light.
      EXPECT_TRUE(apart(a.top, b.top) || apart(a.horizon, b.horizon))
          << a.name << " and " << b.name << " have the same sky gradient";
      EXPECT_TRUE(apart(a.ground, b.ground) || apart(a.light, b.light))
          << a.name << " and " << b.name << " are lit the same";
    }
  }
}

TEST_F(ThemeScenes, LoadingAThemeReplacesOnlyThePreviousTheme) {
  // Stands in for the game scene, which keeps itself across theme loads.
  engine::SceneObject& square = engine().createObject("Square");
  engine().keepOnLoad(square);
  // A Ref turns false when its object is destroyed, so it can be tested safely after the loads
  // below.
  engine::Ref<engine::SceneObject> kept(square);

  engine().scenes().load("Theme5");
  harness.step();
  // The baseline of a newly loaded theme, with the kept square included, taken before the show has
  // launched anything.
  const std::size_t freshCount = engine().world().objectCount();
  engine::Ref<engine::Environment> firstSky(environments().at(0));

  // Let the show put tracers and bursts in the sky; they belong to the theme too.
  harness.step(5 * 60);
  EXPECT_GT(engine().world().objectCount(), freshCount);

  engine().scenes().load("Theme5");
  harness.step();
  // An equal count means that the tracers and bursts added meanwhile were removed, and that the
  // reload left no duplicates.
  EXPECT_EQ(engine().world().objectCount(), freshCount);
  // Loading the active theme again must build a new sky, not keep the old one.
  EXPECT_FALSE(firstSky);
  EXPECT_EQ(environments().size(), 1U);
  EXPECT_TRUE(kept);

  engine().scenes().load("Theme1");
  harness.step();
  ASSERT_EQ(environments().size(), 1U);
  EXPECT_FALSE(environments()[0]->night);
  EXPECT_EQ(engine().find<game::particle_controller>(), nullptr);
  EXPECT_TRUE(kept);
}

TEST_F(ThemeScenes, BuildingAThemeLeavesTheGameRandomSequenceAlone) {
  // The control engine: it takes the same single step but loads no theme. Both generators start
  // alike, so any draw made while building the theme would shift one sequence against the other.
  enginetest::EngineHarness untouched;
  engine().scenes().load("Theme9");
  harness.step();
  untouched.step();
  // The theme's own show draws only from its first frame on; scenery must not draw at all.
  for (int i = 0; i < 8; ++i) {
    // Eight values in a row must agree, so one chance match cannot hide a shifted sequence.
    EXPECT_EQ(engine().random().next(), untouched.engine().random().next());
  }
}

}  // namespace
