#include "game/flow/Loader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/EngineFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "platform/HeadlessAppServices.h"

namespace {

constexpr double kFrame = enginetest::EngineHarness::kFrame;
constexpr float kSlack = 1e-5F;

// The loading screen's bar, kept across loads so that it can be watched after the game scene
// has come; the game scene counts how often it is built.
struct LoadingScene {
  LoadingScene(std::uint64_t seed, float startFill) : harness(seed) {
    engine::Engine& e = harness.engine();
    e.scenes().add("Game", game::Loader::kGameSceneBuildIndex,
                   [this](engine::Engine&) { ++gameBuilds; });
    engine::World::BuildScope scope(e.world());
    engine::SceneObject& bar = e.createObject("LoadingBar");
    fill = &bar.addComponent<engine::Image>();
    fill->setFillAmount(startFill);
    bar.addComponent<game::Loader>();
    e.keepOnLoad(bar);
  }

  enginetest::EngineHarness harness;
  engine::Image* fill = nullptr;
  int gameBuilds = 0;
};

TEST(LoaderTest, AsksForSixtyFramesASecondAndAScreenThatNeverSleepsWhenCreated) {
  LoadingScene scene(1, 0);
  EXPECT_EQ(scene.harness.app().targetFrameRate(), 60);
  EXPECT_TRUE(scene.harness.app().screenNeverSleeps());
}

TEST(LoaderTest, TheBarFillsOnlyForwardsAtMostHalfASecondAndLoadsTheGameSceneOnce) {
  struct Case {
    std::uint64_t seed;
    float startFill;
  };
  for (const Case& c : {Case{1, 0}, Case{7, 0}, Case{99, 0}, Case{5, 0.3F}}) {
    SCOPED_TRACE("seed " + std::to_string(c.seed) + ", start " + std::to_string(c.startFill));
    LoadingScene scene(c.seed, c.startFill);
    float previous = c.startFill;
    int fullAt = 0;
    int loadedAt = 0;
    for (int frame = 1; frame <= 1800 && loadedAt == 0; ++frame) {
      scene.harness.step();
      const float now = scene.fill->fillAmount();
      ASSERT_GE(now, previous) << "frame " << frame;
      ASSERT_LE(now - previous, kFrame * game::Loader::kFillSpeed + kSlack) << "frame " << frame;
      if (now == 1.0F && fullAt == 0) fullAt = frame;
      if (scene.gameBuilds > 0) loadedAt = frame;
      EXPECT_EQ(scene.gameBuilds > 0, fullAt != 0 && frame >= fullAt + 2) << "frame " << frame;
      previous = now;
    }
    ASSERT_NE(fullAt, 0);
    // Half the bar a second at most: from empty that is 2 s.
    EXPECT_GE(fullAt * kFrame * game::Loader::kFillSpeed + kSlack, 1 - c.startFill);
    // 0.02 s after it is full: the first frame at or past that time, then the load at its end.
    EXPECT_EQ(loadedAt, fullAt + 2);
    EXPECT_EQ(scene.harness.engine().scenes().activeBuildIndex(),
              game::Loader::kGameSceneBuildIndex);

    scene.harness.step(300);
    EXPECT_EQ(scene.fill->fillAmount(), 1.0F);
    EXPECT_EQ(scene.gameBuilds, 1);
    EXPECT_EQ(scene.harness.engine().scenes().loadCount(), 1U);
  }
}

}  // namespace
