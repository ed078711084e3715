/*
 * Checks that the vibration manager's four requests reach the platform as the right presets, and
 * only while the haptics setting is exactly 1. Each test puts the manager and, where wanted, a
 * preset player into a test engine, sets the preference, makes requests and reads what the
 * recording platform received. The setting and the player are both looked up when a request is
 * made, so a change to either takes effect at once.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/EngineFixture.h"
#include "engine/app/Haptics.h"
#include "game/audio/VibrationManager.h"
#include "game/flow/PreferenceKeys.h"
#include "platform/RecordingHaptics.h"

namespace {

using engine::HapticPreset;

// Calls all four requests, in order.
void requestAll(game::VibrationManager& vibration) {
  vibration.FirstLite();
  vibration.SecondLite();
  vibration.ThirdLite();
  vibration.FourthLite();
}

// Tries an absent setting, three values that are not 1, and 1 itself, each in a fresh engine so
// that no preference or request carries over.
TEST(VibrationManagerTest, PresetsReachThePlatformOnlyWhileHapticsAreExactlyOn) {
  const std::optional<int> settings[] = {std::nullopt, 0, 2, -1, 1};
  for (const std::optional<int>& setting : settings) {
    SCOPED_TRACE(setting ? "HapticPref " + std::to_string(*setting) : "HapticPref absent");
    enginetest::EngineHarness harness;
    if (setting) harness.store().setInt(game::keys::HapticPref, *setting);
    engine::SceneObject& holder = harness.engine().createObject("Haptics");
    holder.addComponent<engine::HapticPresetPlayer>();
    auto& vibration = holder.addComponent<game::VibrationManager>();
    harness.step();

    requestAll(vibration);
    const auto& requests = harness.haptics().requests;
    // An empty optional also compares unequal to 1, so the absent setting takes this branch
    // together with 0, 2 and -1.
    if (setting != 1) {
      EXPECT_TRUE(requests.empty());
      continue;
    }
    // Listed in the order in which requestAll makes its calls, so the two must be changed
    // together.
    const HapticPreset expected[] = {HapticPreset::Selection, HapticPreset::RigidImpact,
                                     HapticPreset::LightImpact, HapticPreset::MediumImpact};
    ASSERT_EQ(requests.size(), 4U);
    for (std::size_t i = 0; i < requests.size(); ++i) {
      EXPECT_EQ(requests[i].preset, expected[i]) << "request " << i;
      EXPECT_FALSE(requests[i].fallBackToVibration);
      EXPECT_TRUE(requests[i].rumbleControllers);
      EXPECT_EQ(requests[i].controllerId, -1);
    }
  }
}

// No frame runs between the changes, so a setting cached at start or once a frame would fail here.
// The middle request falls while haptics are off and must leave no trace.
TEST(VibrationManagerTest, TheSettingIsReadAtEveryRequest) {
  enginetest::EngineHarness harness;
  engine::SceneObject& holder = harness.engine().createObject("Haptics");
  holder.addComponent<engine::HapticPresetPlayer>();
  auto& vibration = holder.addComponent<game::VibrationManager>();
  harness.step();

  harness.store().setInt(game::keys::HapticPref, 1);
  vibration.SecondLite();
  harness.store().setInt(game::keys::HapticPref, 0);
  vibration.SecondLite();
  harness.store().setInt(game::keys::HapticPref, 1);
  vibration.ThirdLite();
  const auto& requests = harness.haptics().requests;
  ASSERT_EQ(requests.size(), 2U);
  EXPECT_EQ(requests[0].preset, HapticPreset::RigidImpact);
  EXPECT_EQ(requests[1].preset, HapticPreset::LightImpact);
}

TEST(VibrationManagerTest, APlayerMissingOrNotYetFoundIsLookedUpAtTheRequest) {
  enginetest::EngineHarness harness;
  harness.store().setInt(game::keys::HapticPref, 1);
  auto& vibration = harness.engine().createObject("Haptics").addComponent<game::VibrationManager>();
  harness.step();
  // With the setting on, the missing player is the only reason for silence.
  requestAll(vibration);  // no player in the scene: nothing, and no failure
  EXPECT_TRUE(harness.haptics().requests.empty());

  engine::Ref<engine::SceneObject> player = &harness.engine().createObject("Player");
  player->addComponent<engine::HapticPresetPlayer>();
  vibration.FourthLite();  // the same frame, before anything else has run
  ASSERT_EQ(harness.haptics().requests.size(), 1U);
  EXPECT_EQ(harness.haptics().requests[0].preset, HapticPreset::MediumImpact);

  // The player's scene is replaced: the new one is used.
  harness.engine().destroy(*player);
  // Lets the engine finish removing the old player, so the next request has to find the new one
  // instead of a reference kept from before.
  harness.step();
  harness.engine().createObject("NextPlayer").addComponent<engine::HapticPresetPlayer>();
  vibration.FirstLite();
  ASSERT_EQ(harness.haptics().requests.size(), 2U);
  EXPECT_EQ(harness.haptics().requests[1].preset, HapticPreset::Selection);
}

}  // namespace
