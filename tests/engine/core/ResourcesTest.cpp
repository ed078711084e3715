/*
 * Checks the engine's lookup of templates and assets by path, with the exact messages of its
 * faults, and the bounded log. A template is a function that builds a new object at each
 * instantiation, while an asset is one shared object handed back as it was added. The log drops
 * old entries from its own list, but its sink has received them by then.
 */
#include <gtest/gtest.h>

#include "engine/EngineFixture.h"
#include "engine/render/Animator.h"
#include "engine/render/Material.h"

namespace {

TEST(ResourcesTest, TemplatesAndAssetsAreFoundByPathAndOfTheirOwnType) {
  enginetest::EngineHarness harness;
  engine::Engine& engine = harness.engine();
  // The child object lets the test see that a copy has its whole hierarchy and not just the root.
  engine.resources().addTemplate("Coin", [](engine::Engine& e) -> engine::SceneObject& {
    engine::SceneObject& coin = e.createObject("Coin");
    e.createObject("Glint", &coin.transform());
    return coin;
  });
  auto lighterFalse = std::make_shared<engine::AnimatorController>();
  lighterFalse->name = "LighterFalse";
  engine.resources().addAsset<engine::AnimatorController>("LighterFalse", lighterFalse);

  engine::SceneObject& first = engine.instantiate("Coin");
  engine::SceneObject& second = engine.instantiate("Coin");
  EXPECT_NE(&first, &second) << "each instantiation builds a new copy";
  EXPECT_EQ(second.transform().childCount(), 1U);
  EXPECT_EQ(engine.resources().load<engine::AnimatorController>("LighterFalse"), lighterFalse);

  struct Fault {
    std::function<void()> load;
    const char* message;
  };
  // The first path exists but holds an AnimatorController, so its message must differ from that of
  // a path with nothing there.
  const Fault faults[] = {
      {[&] { engine.resources().load<engine::Material>("LighterFalse"); },
       "resource \"LighterFalse\" is of another type"},
      {[&] { engine.resources().load<engine::Material>("Skins/Gold"); },
       "no resource at \"Skins/Gold\""},
      {[&] { engine.instantiate("NoEnoughCoin"); }, "no template at \"NoEnoughCoin\""},
  };
  for (const Fault& fault : faults) {
    try {
      fault.load();
      // This records a failure without throwing, so the remaining cases still run.
      ADD_FAILURE() << "no fault for: " << fault.message;
    } catch (const engine::ConfigurationFault& error) {
      EXPECT_STREQ(error.what(), fault.message);
    }
  }
}

TEST(LogTest, KeepsTheLatestEntriesAtThreeLevelsAndForwardsEveryOne) {
  // Room for two entries: the third one pushes out the first.
  engine::Log log(2);
  std::vector<std::string> forwarded;
  log.setSink([&](const engine::LogEntry& entry) { forwarded.push_back(entry.text); });
  log.info("all done video");
  log.warning("The player skipped the video - DO NOT REWARD!");
  log.error("Video failed to show");
  EXPECT_EQ(forwarded.size(), 3U);
  ASSERT_EQ(log.entries().size(), 2U) << "the oldest entry made room";
  EXPECT_FALSE(log.contains(engine::LogLevel::Info, "all done video"));
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "Video failed to show"));
  // Level and text must both match; this text was logged as an error.
  EXPECT_FALSE(log.contains(engine::LogLevel::Warning, "Video failed to show"));
  EXPECT_EQ(log.count(engine::LogLevel::Warning), 1U);
}

}  // namespace
