#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "e2e/GameHarness.h"
#include "game/audio/SoundManager.h"
#include "platform/audio/Hearing.h"

namespace {

using e2e::GameHarness;

bool isOneOf(const std::vector<game::SoundManager::Clip>& clips, const std::string& name) {
  for (const auto& clip : clips) {
    if (clip && clip->name == name) return true;
  }
  return false;
}

// The last time `clip` started playing, or nothing.
const engine::PlayedSound* lastPlayOf(GameHarness& game,
                                      const std::function<bool(const std::string&)>& clip) {
  const engine::PlayedSound* found = nullptr;
  for (const engine::PlayedSound& sound : game.sounds()) {
    if (clip(sound.clip)) found = &sound;
  }
  return found;
}

// Within a few centimetres: the lighter and the burning fuse move a little while they sound.
void expectFrom(const engine::PlayedSound* sound, glm::vec3 place, const char* what) {
  ASSERT_NE(sound, nullptr) << what;
  ASSERT_TRUE(sound->place.has_value()) << what << " has no place";
  EXPECT_LT(glm::distance(*sound->place, place), 0.1F) << what;
}

// A ground bang played through: the lighter clicks where it is held, the fuse hisses where it
// burns, the bang comes from the cracker and the cheer from the crowd; the play button's tap is
// the interface's and has no place. In the far view the listener hears the bang quieter and a
// little later than it went off.
TEST(SoundPlacesTest, EachSoundOfALevelIsHeardFromWhatMadeIt) {
  GameHarness game(5, e2e::storeForSetUp(12));
  platform::SilentAudioOutput& ears = game.listen();
  const auto& sound = *game.engine().find<game::SoundManager>();
  engine::SceneObject* setUp = game.ui().Crackersss.get();
  ASSERT_NE(setUp, nullptr);
  const glm::vec3 body = setUp->transform().child(0).position();
  const glm::vec3 lighterAt = game.lighter().transform().position();

  game.play();
  const engine::SceneObject* fuse = game.flame().Bomb.get();
  ASSERT_NE(fuse, nullptr);
  const glm::vec3 fuseAt = fuse->transform().position();
  ASSERT_TRUE(game.stepUntil([&] { return game.levelComplete(); }, 2000));
  game.step(3);

  const auto is = [](const game::SoundManager::Clip& clip) {
    return [name = clip->name](const std::string& played) { return played == name; };
  };
  const engine::PlayedSound* tap = lastPlayOf(game, is(sound.ButtonClip));
  ASSERT_NE(tap, nullptr);
  EXPECT_FALSE(tap->place.has_value()) << "the interface has no place in the square";
  expectFrom(lastPlayOf(game, is(sound.lighterClip)), lighterAt, "the lighter");
  expectFrom(lastPlayOf(game, is(sound.stringBurnClip)), fuseAt, "the fuse's hiss");
  const auto bang = [&](const std::string& played) {
    return isOneOf(sound.groundExplosions, played);
  };
  expectFrom(lastPlayOf(game, bang), body, "the bang");
  glm::vec3 crowd(0);
  for (const auto& spectator : game.ui().Audiance)
    crowd += spectator->transform().position();
  crowd /= static_cast<float>(game.ui().Audiance.size());
  const auto cheer = [&](const std::string& played) { return isOneOf(sound.CrowdClip, played); };
  expectFrom(lastPlayOf(game, cheer), crowd, "the cheer");

  // The bang went off with the view pulled back to the far view.
  const platform::HeardSound* heardBang = nullptr;
  for (const platform::HeardSound& heard : ears.heard()) {
    if (bang(heard.clip)) heardBang = &heard;
  }
  ASSERT_NE(heardBang, nullptr);
  EXPECT_LT(heardBang->gain, 0.7F);
  EXPECT_GT(heardBang->heardAt - heardBang->playedAt, 12 / platform::Hearing::kSpeedOfSound);
}

}  // namespace
