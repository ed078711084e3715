/*
 * Plays single set-ups headless from the ignition to the completed level and checks when they go
 * off, when they complete and what is heard and felt on the way. The parameterized test takes one
 * Timeline per set-up, starts the game on a store that makes that set-up next, lights the fuse and
 * turns the frames between detonation and completion into seconds at 60 frames a second. The sound
 * and haptic logs can hold earlier entries, so the ignition's place in them is marked first. Two
 * further tests follow a set-up with several shells and the smoke that outlives its set-up.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "content/setups/SetUpTable.h"
#include "e2e/GameHarness.h"
#include "engine/render/MeshRenderer.h"
#include "game/audio/SoundManager.h"
#include "game/play/Abcd.h"
#include "game/play/MultiFlower.h"

namespace {

using e2e::GameHarness;
using e2e::storeForSetUp;
using game::FlameCollide;
using Preset = engine::HapticPreset;

// Which sound operation played a clip, from the clips the scene's sound manager holds.
std::string operationOf(const game::SoundManager& sound, const std::string& clip) {
  // Empty clip slots are skipped, here and in the single-clip check below, before their name is
  // read.
  const auto in = [&](const std::vector<game::SoundManager::Clip>& clips) {
    for (const auto& candidate : clips) {
      if (candidate && candidate->name == clip) return true;
    }
    return false;
  };
  const auto is = [&](const game::SoundManager::Clip& candidate) {
    return candidate && candidate->name == clip;
  };
  // The first match wins, so a clip held in two places is reported under the earlier one.
  if (in(sound.groundExplosions)) return "OnGroundExplode";
  if (in(sound.skyshotClip)) return "OnSkyshot";
  if (in(sound.skyshotClipUp)) return "OnSkyshotUp";
  if (in(sound.CrowdClip)) return "OnCrowd";
  if (is(sound.SutlibombClip)) return "OnSutliBombExplode";
  if (is(sound.StaticExplode)) return "OnStaticExplode";
  if (is(sound.lighterClip)) return "OnLighter";
  if (is(sound.stringBurnClip)) return "OnStringBurn";
  if (is(sound.flowerpotClip)) return "OnFlowrpot";
  if (is(sound.ButtonClip)) return "OnButtonTap";
  if (is(sound.EffectClip)) return "OnEffect";
  if (is(sound.BgClipDay) || is(sound.BgClipNight)) return "music";
  // An unknown clip keeps its name behind a question mark, so a failed comparison shows which clip
  // it was.
  return "?" + clip;
}

// True once the current set-up has gone off. Spinning wheels show it by their canRotate flag, the
// other groups by the second child of the body becoming active. It turns false again when the
// set-up is destroyed, so it has to be polled before the completion.
bool detonated(GameHarness& game) {
  const int n = game.flame().CurrentInt;
  if (FlameCollide::groupOf(n) == FlameCollide::Group::SpinningWheel) {
    const auto* wheel = game.engine().find<game::MultiFlower>();
    return wheel != nullptr && wheel->canRotate;
  }
  engine::SceneObject* setUp = game.ui().Crackersss.get();
  return setUp != nullptr && setUp->transform().child(0).child(1).object().activeSelf();
}

struct Timeline {
  // Serves both as the level choice in the store and as the row index in the set-up table.
  int setUp;
  double completeAfter;             // seconds from the detonation to LevelClear
  std::vector<std::string> sounds;  // sound operations from the ignition on, in order
  std::vector<Preset> haptics;      // presets from the ignition on, in order
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in Timeline's namespace;
// without it a failure would print the parameter's raw bytes.
void PrintTo(const Timeline& timeline, std::ostream* out) {
  *out << "set-up " << timeline.setUp;
}

class DetonationTimelineTest : public ::testing::TestWithParam<Timeline> {};

TEST_P(DetonationTimelineTest, GoesOffAndCompletesOnItsTimeline) {
  const Timeline& expected = GetParam();
  GameHarness game(7, storeForSetUp(expected.setUp));
  // Confirms that the store really selected this set-up; otherwise the timings below would be
  // measured on another one.
  ASSERT_EQ(game.flame().CurrentInt, expected.setUp);

  // play() returns the ignition's frame but steps on until the finger is idle, so the game is
  // already past that frame here.
  const std::int64_t ignition = game.play();
  // Stepping back by one relies on the hiss being the newest entry, with no other sound since the
  // ignition. The haptics mark below relies on the same for the ignition's own preset.
  const std::size_t soundsBefore = game.sounds().size() - 1;  // the fuse's hiss starts it
  const std::size_t hapticsBefore = game.harness().haptics().requests.size() - 1;
  const content::SetUpRow& row = content::setUpTable().at(static_cast<std::size_t>(expected.setUp));
  const int fuseFrames =
      FlameCollide::hasFuseHolder(expected.setUp) ? content::burnFrames(row) : 240;

  ASSERT_TRUE(game.stepUntil([&] { return detonated(game); }, 2000));
  const std::int64_t detonation = game.frame();
  // A fuse without a holder waits 4 s; a holder burns down a fixed step per frame.
  EXPECT_NEAR(static_cast<double>(detonation - ignition), fuseFrames, 1.0);

  ASSERT_TRUE(game.stepUntil([&] { return game.levelComplete(); }, 2000));
  const double completion = static_cast<double>(game.frame() - detonation) / 60.0;
  // The tolerance admits one frame either way but not two: 2.4 s is 144 frames, so 143 to 145
  // pass.
  EXPECT_NEAR(completion, expected.completeAfter, 1.5 / 60.0);

  const auto& sound = *game.engine().find<game::SoundManager>();
  std::vector<std::string> played;
  for (std::size_t i = soundsBefore; i < game.sounds().size(); ++i) {
    const std::string operation = operationOf(sound, game.sounds()[i].clip);
    if (operation != "music") played.push_back(operation);
  }
  // Order and number must both match; a sound played twice fails as well as a missing one.
  EXPECT_EQ(played, expected.sounds);
  std::vector<Preset> felt;
  const auto& requests = game.harness().haptics().requests;
  for (std::size_t i = hapticsBefore; i < requests.size(); ++i)
    felt.push_back(requests[i].preset);
  EXPECT_EQ(felt, expected.haptics);
}

const std::vector<std::string> kGround{"OnStringBurn", "OnGroundExplode", "OnCrowd"};
const std::vector<Preset> kGroundFeel{Preset::Selection, Preset::RigidImpact, Preset::LightImpact};

// The two lists need not be equally long: set-up 40 expects five sounds but four presets, as
// OnEffect brings no haptic of its own.
INSTANTIATE_TEST_SUITE_P(
    OneOfEachGroup, DetonationTimelineTest,
    ::testing::Values(
        Timeline{3, 2.4, kGround, kGroundFeel},  // no holder: 4 s wait
        Timeline{12, 2.4, kGround, kGroundFeel},
        Timeline{23,
                 2.4,
                 {"OnStringBurn", "OnSutliBombExplode", "OnCrowd"},
                 {Preset::Selection, Preset::MediumImpact, Preset::LightImpact}},
        Timeline{
            26,
            9.7,
            {"OnStringBurn", "OnFlowrpot", "OnGroundExplode", "OnCrowd"},
            {Preset::Selection, Preset::RigidImpact, Preset::RigidImpact, Preset::LightImpact}},
        Timeline{
            29,
            9.7,
            {"OnStringBurn", "OnFlowrpot", "OnGroundExplode", "OnCrowd"},
            {Preset::Selection, Preset::RigidImpact, Preset::RigidImpact, Preset::LightImpact}},
        Timeline{38,
                 6.0,
                 {"OnStringBurn", "OnSkyshot", "OnSkyshotUp", "OnCrowd"},
                 {Preset::Selection, Preset::Selection, Preset::Selection, Preset::LightImpact}},
        Timeline{40,
                 7.0,
                 {"OnStringBurn", "OnSkyshot", "OnSkyshotUp", "OnEffect", "OnCrowd"},
                 {Preset::Selection, Preset::Selection, Preset::Selection, Preset::LightImpact}},
        Timeline{50,
                 11.9,
                 {"OnStringBurn", "OnGroundExplode", "OnCrowd"},
                 {Preset::Selection, Preset::RigidImpact, Preset::LightImpact}}),
    [](const ::testing::TestParamInfo<Timeline>& param) {
      // Test names must be unique and alphanumeric, so a set-up can appear only once in the table
      // above.
      return "SetUp" + std::to_string(param.param.setUp);
    });

TEST(MultiShotTimelineTest, FiresEveryShellThenCompletes) {
  GameHarness game(7, storeForSetUp(44));
  game.play();
  ASSERT_TRUE(game.stepUntil([&] { return detonated(game); }, 2000));
  const std::int64_t detonation = game.frame();
  // The shells go with the set-up at the completion: read them while they are there.
  const engine::Ref<game::Abcd> shells(game.engine().find<game::Abcd>());
  ASSERT_TRUE(shells);
  // Both durations are copied now, because the shells are gone when the expected time is worked
  // out.
  const float delay = shells->delayBetweenExplosn;
  const float wait = shells->clrWait;
  int fired = 0;
  ASSERT_TRUE(game.stepUntil(
      [&] {
        // Once the shells are destroyed the reference is empty and the last count read is kept.
        if (shells) fired = shells->firedCount();
        return game.levelComplete();
      },
      3000));
  EXPECT_GE(fired, 3);
  // The first shell fires at the detonation, so three shells have two delays between them,
  // followed by one wait.
  const double expected = (fired - 1) * delay + wait;
  EXPECT_NEAR(static_cast<double>(game.frame() - detonation) / 60.0, expected, 2.0 / 60.0);
  // The whole salvo counts as one explosion, however many shells it fired.
  EXPECT_EQ(game.store().getInt(game::keys::MultiSkyShotExplodInt), 1);
}

TEST(DetonationSmokeTest, TheBangsSmokeHangsOverThePopupAndFadesAfterTheSetUpIsGone) {
  GameHarness game;
  game.play();
  ASSERT_TRUE(game.stepUntil([&] { return game.levelComplete(); }, 3000));
  // Sums the living particles over all remnants and reads the list anew on each call, since
  // remnants drop out of it as they die away.
  const auto smoke = [&] {
    std::size_t puffs = 0;
    const engine::ParticleRemnants& remnants = game.engine().particleRemnants();
    for (std::size_t i = 0; i < remnants.size(); ++i)
      puffs += remnants[i].aliveCount();
    return puffs;
  };
  EXPECT_FALSE(game.ui().Crackersss) << "the set-up went at the end of the completion's frame";
  const std::size_t atFirst = smoke();
  EXPECT_GT(atFirst, 10U) << "the cloud did not vanish with its cracker";
  game.step(30);
  EXPECT_GT(smoke(), 0U);
  EXPECT_LT(smoke(), atFirst) << "and it thins out";
  // Waits for the list itself to empty within four seconds, which is stricter than having no
  // living puffs.
  EXPECT_TRUE(game.stepUntil([&] { return game.engine().particleRemnants().size() == 0; }, 240));
}

}  // namespace
