#include "app/Session.h"

#include <gtest/gtest.h>

#include "content/Content.h"
#include "engine/input/ScriptedInput.h"
#include "engine/prefs/MemoryPreferenceBackend.h"
#include "game/ClassWideState.h"
#include "platform/HeadlessAppServices.h"
#include "platform/RecordingHaptics.h"
#include "platform/SimulatedAds.h"

namespace {

// The headless twins of every service the OS gives a run.
struct Twins {
  engine::MemoryPreferenceBackend storage;
  platform::HeadlessAppServices app;
  engine::ScriptedInput input;
  platform::RecordingHaptics haptics;
  platform::SimulatedAds ads;

  app::Device device() { return {storage, app, input, haptics, ads}; }
};

// A new run starts as the app does, whatever an earlier run in the same process left behind:
// every class-wide value at its start, the seed in the log, and the loading bar first.
TEST(SessionTest, ARunStartsAfreshOnTheLoadingBarAndSaysItsSeed) {
  for (game::ClassWideValue* value : game::classWideValues())
    value->moveOffStart();  // an earlier run's leftovers
  Twins twins;
  app::Session session(twins.device(), {.seed = 42});
  for (const game::ClassWideValue* value : game::classWideValues())
    EXPECT_TRUE(value->atStart()) << value->name();
  EXPECT_TRUE(session.engine().log().contains(engine::LogLevel::Debug, "seed 42"));
  EXPECT_EQ(session.seed(), 42U);

  session.engine().runOneFrame(1.0 / 60.0);
  EXPECT_EQ(session.engine().scenes().activeBuildIndex(), content::kLoadingSceneBuildIndex);
  EXPECT_NE(session.engine().find("LoadingBar"), nullptr);
}

}  // namespace
