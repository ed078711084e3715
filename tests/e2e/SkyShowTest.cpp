#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "content/setups/SetUpBuilder.h"
#include "content/setups/SetUpTable.h"
#include "e2e/GameHarness.h"
#include "engine/render/ParticleEffect.h"
#include "game/audio/SoundManager.h"
#include "platform/audio/Hearing.h"

namespace {

using e2e::GameHarness;
using game::FlameCollide;

constexpr double kFrame = enginetest::EngineHarness::kFrame;

bool inTheSky(const content::SetUpRow& row) {
  return row.group == FlameCollide::Group::SkyShot || row.group == FlameCollide::Group::MultiShot;
}

// The effects that open when the set-up's shells burst, one per rocket or shell.
void collectBursts(const engine::SceneObject& object,
                   std::vector<const engine::ParticleEffect*>& bursts) {
  if (object.name() == content::SetUpBuilder::kSkyBurst) {
    if (const auto* effect = object.getComponent<engine::ParticleEffect>())
      bursts.push_back(effect);
  }
  for (std::size_t i = 0; i < object.transform().childCount(); ++i)
    collectBursts(object.transform().child(i).object(), bursts);
}

bool shows(const engine::ParticleEffect& effect) {
  return effect.simulation() != nullptr && effect.simulation()->aliveCount() > 0;
}

bool carriesTheCrack(const game::SoundManager& sound, const std::string& clip) {
  return std::any_of(sound.skyshotClipUp.begin(), sound.skyshotClipUp.end(),
                     [&](const auto& crack) { return crack && crack->name == clip; });
}

// When each shell of a sky set-up was first seen bursting, and where; when each crack clip was
// played, in frames. The level is played to its end through the real game.
struct SkyShow {
  std::vector<std::int64_t> burstFrames;
  std::vector<glm::vec3> burstPlaces;
  std::vector<std::int64_t> crackFrames;
  std::vector<std::optional<glm::vec3>> crackPlaces;
  std::vector<glm::vec3> listenerAtCrack;  // the camera, when each crack was played
};

SkyShow watch(GameHarness& game) {
  SkyShow show;
  engine::SceneObject* setUp = game.ui().Crackersss.get();
  if (setUp == nullptr) {
    ADD_FAILURE() << "no set-up";
    return show;
  }
  std::vector<const engine::ParticleEffect*> bursts;
  collectBursts(*setUp, bursts);
  std::vector<bool> seen(bursts.size(), false);
  const auto& sound = *game.engine().find<game::SoundManager>();
  std::size_t heard = game.sounds().size();
  game.play();
  const bool completed = game.stepUntil(
      [&] {
        // The set-up, and its shells with it, goes at the completion.
        if (game.levelComplete()) return true;
        for (std::size_t i = 0; i < bursts.size(); ++i) {
          if (seen[i] || !shows(*bursts[i])) continue;
          seen[i] = true;
          show.burstFrames.push_back(game.frame());
          show.burstPlaces.push_back(bursts[i]->object().transform().position());
        }
        for (; heard < game.sounds().size(); ++heard) {
          if (!carriesTheCrack(sound, game.sounds()[heard].clip)) continue;
          show.crackFrames.push_back(game.sounds()[heard].frame);
          show.crackPlaces.push_back(game.sounds()[heard].place);
          show.listenerAtCrack.push_back(game.engine().mainCamera()->transform().position());
        }
        return false;
      },
      3000);
  EXPECT_TRUE(completed);
  EXPECT_EQ(bursts.size(), show.burstFrames.size()) << "every shell bursts before the level ends";
  return show;
}

// For every sky shot and multi-shot of the table, each shell bursts on screen with the clip
// that carries its crack; the clip at the launch is only the lift and the climb.
TEST(SkyShowTest, EveryShellBurstsOnScreenWithTheClipThatCarriesItsCrack) {
  int setUps = 0;
  for (const content::SetUpRow& row : content::setUpTable()) {
    if (!inTheSky(row)) continue;
    ++setUps;
    SCOPED_TRACE("set-up " + std::to_string(row.number));
    GameHarness game(3, e2e::storeForSetUp(row.number));
    ASSERT_EQ(game.flame().CurrentInt, row.number);
    const SkyShow show = watch(game);

    const std::size_t shells =
        row.group == FlameCollide::Group::SkyShot ? 1U : static_cast<std::size_t>(row.shells);
    ASSERT_EQ(show.burstFrames.size(), shells);
    ASSERT_EQ(show.crackFrames.size(), shells) << "one crack per shell";
    // Every crack comes the same time after its shell leaves, so the n-th crack is the n-th
    // shell's to burst.
    for (std::size_t k = 0; k < shells; ++k) {
      const double apart = static_cast<double>(show.burstFrames[k] - show.crackFrames[k]) * kFrame;
      EXPECT_LE(std::abs(apart), 0.1) << "shell " << k + 1 << " of " << shells;
      // And it is heard from where that shell opened.
      ASSERT_TRUE(show.crackPlaces[k].has_value());
      EXPECT_LT(glm::distance(*show.crackPlaces[k], show.burstPlaces[k]), 0.5F)
          << "shell " << k + 1 << " of " << shells;
    }
  }
  EXPECT_EQ(setUps, 16);
}

// The crack is played as the shell bursts on screen; the listener at the camera hears it later,
// by the time sound takes from the shell.
TEST(SkyShowTest, TheCrackOfASkyBurstArrivesAfterItsLightByItsDistance) {
  GameHarness game(3, e2e::storeForSetUp(40));
  platform::SilentAudioOutput& ears = game.listen();
  const SkyShow show = watch(game);
  ASSERT_EQ(show.burstFrames.size(), 1U);

  const auto& sound = *game.engine().find<game::SoundManager>();
  const platform::HeardSound* crack = nullptr;
  const platform::HeardSound* lift = nullptr;
  for (const platform::HeardSound& heard : ears.heard()) {
    if (carriesTheCrack(sound, heard.clip)) crack = &heard;
    for (const auto& clip : sound.skyshotClip) {
      if (clip->name == heard.clip) lift = &heard;
    }
  }
  ASSERT_NE(crack, nullptr);
  ASSERT_NE(lift, nullptr);

  // Played with the burst, heard from the shell: from where it opened, as late and as much
  // quieter as its distance from the camera makes it.
  const engine::PlayedSound* played = nullptr;
  for (const engine::PlayedSound& entry : game.sounds()) {
    if (carriesTheCrack(sound, entry.clip)) played = &entry;
  }
  ASSERT_NE(played, nullptr);
  ASSERT_TRUE(played->place.has_value());
  EXPECT_LT(glm::distance(*played->place, show.burstPlaces[0]), 0.5F);
  const float metres = glm::distance(*played->place, show.listenerAtCrack[0]);
  EXPECT_GT(metres, 12.0F) << "watched from the far view";

  const double seenAt = static_cast<double>(show.burstFrames[0]) * kFrame;
  const double travel = metres / platform::Hearing::kSpeedOfSound;
  EXPECT_NEAR(crack->heardAt - crack->playedAt, travel, kFrame / 2 + 1e-9);
  EXPECT_NEAR(crack->heardAt - seenAt, travel, 0.1 + kFrame);
  EXPECT_GT(crack->heardAt, seenAt) << "sound is slower than light";
  EXPECT_NEAR(crack->gain, platform::distanceLevel(metres), 1e-3);
  EXPECT_LT(crack->gain, 1.0F);
  // The lift is heard from the tube on the ground, and it is over before the crack arrives.
  EXPECT_LT(lift->heardAt, crack->heardAt);
  EXPECT_LE(lift->stoppedAt, crack->heardAt + kFrame);
}

}  // namespace
