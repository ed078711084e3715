#include <gtest/gtest.h>

#include "content/Content.h"
#include "engine/EngineFixture.h"
#include "engine/ui/Image.h"
#include "game/ClassWideState.h"
#include "game/flow/UIManager.h"
#include "platform/HeadlessAppServices.h"

namespace {

// The app opens on the loading screen: a bar that only ever fills, for at least two seconds,
// and then the game scene, once.
TEST(LoadingTest, TheBarFillsThenTheGameSceneOpensOnce) {
  game::resetClassWideState();
  enginetest::EngineHarness harness(12);
  engine::Engine& engine = harness.engine();
  content::registerAll(engine);
  engine.scenes().load(content::kLoadingSceneBuildIndex);
  harness.step();
  engine::SceneObject* bar = engine.find("LoadingBar");
  ASSERT_NE(bar, nullptr);
  const engine::Ref<engine::Image> fill = bar->getComponent<engine::Image>();

  float shown = fill->fillAmount();
  double fullAt = -1;
  for (int frame = 0; frame < 60 * 20; ++frame) {
    harness.step();
    if (fill) {
      EXPECT_GE(fill->fillAmount(), shown) << "frame " << frame;
      shown = fill->fillAmount();
      if (shown == 1.0F && fullAt < 0) fullAt = engine.time().time();
    }
  }
  EXPECT_GE(fullAt, 2.0);
  EXPECT_FALSE(fill) << "the loading screen is gone";
  // The loading screen, the game scene, and the theme the game scene puts up at once; nobody
  // plays, so no level reloads the theme.
  EXPECT_EQ(engine.scenes().loadCount(), 3U);
  EXPECT_EQ(engine.scenes().activeName(), "Theme1");
  EXPECT_NE(engine.find<game::UIManager>(), nullptr);
  EXPECT_EQ(harness.app().targetFrameRate(), 60);
  EXPECT_TRUE(harness.app().screenNeverSleeps());
}

}  // namespace
