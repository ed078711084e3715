/*
 * Checks how the sound manager plays, layers, places and stops sounds, by running it in a test
 * engine and reading what was recorded. SoundScene builds a scene, fills in short generated clips
 * and runs the frames the manager needs to start. A test then sets preferences, calls operations,
 * steps frames and compares the log of played sounds, the haptic requests and the audio sources
 * themselves. Lengths are counted in whole frames, so a test can name the exact frame by which a
 * layer must be gone. Class-wide state such as the live manager outlasts one engine, so it is
 * reset before a test creates its manager.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/EngineFixture.h"
#include "engine/app/Haptics.h"
#include "engine/audio/AudioSource.h"
#include "game/ClassWideState.h"
#include "game/audio/SoundManager.h"
#include "game/audio/VibrationManager.h"
#include "game/flow/PreferenceKeys.h"
#include "platform/RecordingHaptics.h"

namespace {

using Clip = game::SoundManager::Clip;
using Operation = void (game::SoundManager::*)();

// At ten samples a frame, 600 samples a second means 60 frames a second, so half a second is 300
// samples or 30 frames with no rounding.
constexpr int kRate = 600;  // ten samples a frame: lengths in frames stay exact

// The sample count is cut down to a whole number: 0.5 seconds gives 0.5 * 600 = 300 samples. A
// length that is not a multiple of 1/60 second would end inside a frame and blur the frame counts
// the tests rely on.
Clip clipOf(const std::string& name, double seconds) {
  auto clip = std::make_shared<engine::AudioClip>();
  clip->name = name;
  clip->sampleRate = kRate;
  clip->samples.assign(static_cast<std::size_t>(seconds * kRate), 3277);  // a tenth of full scale
  return clip;
}

// Every clip field set, one-shots half a second (30 frames) long.
void fillClips(game::SoundManager& sound) {
  // The music clips are 4 seconds (240 frames) long, so that a test can follow the playback
  // position for a while before the loop wraps round.
  sound.BgClipDay = clipOf("day", 4);
  sound.BgClipNight = clipOf("night", 4);
  sound.groundExplosions = {clipOf("ground", 0.5)};
  sound.skyshotClip = {clipOf("skyshot", 0.5)};
  sound.skyshotClipUp = {clipOf("skyshot-up", 0.5)};
  sound.CrowdClip = {clipOf("crowd", 0.5)};
  sound.SutlibombClip = clipOf("sutli", 0.5);
  sound.StaticExplode = clipOf("shell", 0.5);
  sound.lighterClip = clipOf("lighter", 0.5);
  sound.stringBurnClip = clipOf("fuse", 0.5);
  sound.flowerpotClip = clipOf("flowerpot", 0.5);
  sound.ButtonClip = clipOf("button", 0.5);
  sound.buyClip = clipOf("buy", 0.5);
  sound.NoAvailableClip = clipOf("refused", 0.5);
  sound.moneyClip = clipOf("coin", 0.5);
  sound.EffectClip = clipOf("effect", 0.5);
}

// A game scene with the sound manager, the haptics controller and the preset player on one
// object, as the scenes carry them; its first frame has run when the constructor returns.
struct SoundScene {
  using Configure = std::function<void(engine::Engine&, game::SoundManager&)>;

  // The optional configure step runs after the clips are filled in and before the manager's first
  // frame, so it can replace clips or hand over a music source in time for the manager to find
  // them.
  explicit SoundScene(int buildIndex = 1, const Configure& configure = {}) {
    // Must come before the scene is built: a manager that finds another one registered as live
    // removes itself, so a leftover from an earlier test would spoil this one.
    game::resetClassWideState();
    engine().audioLog().setRecording(true);
    engine().scenes().add("Game", buildIndex, [&](engine::Engine& e) {
      engine::SceneObject& holder = e.createObject("Sound");
      holder.addComponent<engine::HapticPresetPlayer>();
      holder.addComponent<game::VibrationManager>();
      auto& manager = holder.addComponent<game::SoundManager>();
      fillClips(manager);
      if (configure) configure(e, manager);
    });
    engine().scenes().load("Game");
    harness.step(2);  // built at the end of the first frame, started in the second
    // Either pointer may stay null if the scene failed to build, which is why the tests assert on
    // sound before they use it.
    object = engine().find("Sound");
    sound = object != nullptr ? object->getComponent<game::SoundManager>() : nullptr;
    // Drops whatever was recorded while the scene started, so the counts in a test cover only the
    // sounds it asked for.
    engine().audioLog().clear();
  }

  engine::Engine& engine() { return harness.engine(); }
  engine::PreferenceStore& prefs() { return harness.store(); }
  const std::vector<engine::PlayedSound>& played() { return engine().audioLog().sounds(); }
  // Handed out as a changeable reference so that a test can clear the requests between two calls.
  std::vector<engine::HapticRequest>& haptics() { return harness.haptics().requests; }

  enginetest::EngineHarness harness;
  // Plain pointers into the engine held by harness. They dangle once the object is destroyed, so a
  // test that destroys it must not use them afterwards.
  engine::SceneObject* object = nullptr;
  game::SoundManager* sound = nullptr;
};

engine::AudioSource* sourceOf(const engine::Transform& child) {
  return child.object().getComponent<engine::AudioSource>();
}

// No frame passes between the first three sounds, so the main source is still busy when the second
// and third arrive, and each of those needs a child object of its own.
TEST(SoundManagerTest, SoundsInQuickSuccessionLayerOnChildrenThatLiveForTheirClip) {
  SoundScene scene;
  ASSERT_NE(scene.sound, nullptr);
  engine::Transform& root = scene.object->transform();
  ASSERT_EQ(root.childCount(), 0U);

  scene.sound->OnGroundExplode();
  scene.sound->OnGroundExplode();
  engine::AudioSource* main = scene.sound->mainSource();
  ASSERT_NE(main, nullptr);
  EXPECT_TRUE(main->isPlaying());
  EXPECT_EQ(main->clip->name, "ground");
  ASSERT_EQ(root.childCount(), 1U) << "the second burst must not cut off the first";
  engine::AudioSource* layered = sourceOf(root.child(0));
  ASSERT_NE(layered, nullptr);
  EXPECT_TRUE(layered->isPlaying());
  EXPECT_FALSE(layered->loop);
  EXPECT_EQ(layered->clip->name, "ground");
  ASSERT_EQ(scene.played().size(), 2U);
  EXPECT_EQ(scene.played()[0].clip, "ground");
  EXPECT_EQ(scene.played()[1].clip, "ground");
  // Equal frame numbers show that the second burst was neither delayed nor queued until the first
  // had ended.
  EXPECT_EQ(scene.played()[0].frame, scene.played()[1].frame);

  scene.sound->OnSutliBombExplode();  // any number of layers run beside the main source
  ASSERT_EQ(root.childCount(), 2U);
  // A Ref turns false once its object is destroyed, where a plain pointer would dangle. That lets
  // the test ask about the layers after they are gone.
  engine::Ref<engine::SceneObject> firstLayer = &root.child(0).object();
  engine::Ref<engine::SceneObject> secondLayer = &root.child(1).object();

  // After 29 frames 290 of the 300 samples have played, so both layers must still exist. The
  // single step that follows reaches sample 300 and must remove them.
  scene.harness.step(29);
  EXPECT_TRUE(firstLayer) << "a layer lives as long as its clip";
  EXPECT_TRUE(secondLayer);
  scene.harness.step();
  EXPECT_FALSE(firstLayer) << "and is removed once its half-second clip has played";
  EXPECT_FALSE(secondLayer);

  // Two frames of slack for the main source, which is a component that stays and only has to stop
  // playing.
  scene.harness.step(2);
  ASSERT_FALSE(main->isPlaying());
  scene.sound->OnButtonTap();
  EXPECT_EQ(root.childCount(), 0U) << "a free main source is used again";
  EXPECT_EQ(main->clip->name, "button");
  EXPECT_TRUE(main->isPlaying());
}

// A place given with From() goes with the next sound only, whichever source plays it: the main
// one, a layer or the fuse's loop; the sounds after it have none again.
TEST(SoundManagerTest, APlaceGoesWithTheNextSoundOnly) {
  SoundScene scene;
  ASSERT_NE(scene.sound, nullptr);
  game::SoundManager& sound = *scene.sound;
  const glm::vec3 cracker{-2, 0, 1};
  const glm::vec3 shell{3, 12, 0};
  const glm::vec3 fuse{-2, 0.4F, 1.2F};

  // The manager has just started and its music runs on another source, so the main source is free
  // and takes this first sound.
  sound.From(cracker).OnGroundExplode();  // the main source
  sound.From(shell).OnSkyshotUp();        // a layer beside it
  sound.OnButtonTap();                    // another layer, from the interface
  sound.From(fuse).OnStringBurn();
  // The fuse does not play on the main source or a layer but on an object of its own, reached
  // through stringObject().
  ASSERT_NE(sound.stringObject(), nullptr);
  EXPECT_EQ(sound.stringObject()->getComponent<engine::AudioSource>()->place, fuse);
  // Had the place survived this call, the coin sound on the next line would be recorded at the
  // shell's position.
  sound.From(shell).StopString();  // plays nothing: the place is dropped with it
  sound.OnMoney();
  sound.From(nullptr).OnCrowd();  // no object, no place

  // One entry for each recorded sound, in call order. StopString has no entry because it plays
  // nothing, so the fourth entry is the fuse and the fifth the coin.
  const std::optional<glm::vec3> expected[] = {cracker, shell,        std::nullopt,
                                               fuse,    std::nullopt, std::nullopt};
  ASSERT_EQ(scene.played().size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(scene.played()[i].clip);
    EXPECT_EQ(scene.played()[i].place, expected[i]);
  }
  ASSERT_NE(sound.mainSource(), nullptr);
  // The later sounds went to other sources, so the main one still holds the place of the sound it
  // is playing.
  EXPECT_EQ(sound.mainSource()->place, cracker);

  // The main source is free again: the next sound on it carries no place from the last one.
  scene.harness.step(31);
  // The 31 frames just stepped outlast the 30-frame clip, so this sound lands on the main source
  // again and would show a place left behind there.
  sound.OnButtonTap();
  EXPECT_EQ(sound.mainSource()->clip->name, "button");
  EXPECT_FALSE(sound.mainSource()->place.has_value());
}

// Runs every operation with sound off and on, against one table. The sound setting may change only
// the volume of what is recorded, not whether the clip starts or the haptic preset fires.
TEST(SoundManagerTest, EachOperationPlaysItsClipAndFiresItsPresetWhateverTheSoundSetting) {
  using engine::HapticPreset;
  struct Case {
    const char* operation;
    Operation call;
    const char* clip;  // nullptr: plays nothing
    bool loop;
    // Empty when the operation must send no haptic request at all.
    std::optional<HapticPreset> preset;
  };
  // StopString comes last, right after OnStringBurn, so it is tried while a fuse is burning and
  // must still record no sound.
  const Case cases[] = {
      {"OnButtonTap", &game::SoundManager::OnButtonTap, "button", false, HapticPreset::Selection},
      {"OnBuy", &game::SoundManager::OnBuy, "buy", false, HapticPreset::LightImpact},
      {"OnMoney", &game::SoundManager::OnMoney, "coin", false, HapticPreset::Selection},
      {"OnNotAvailable", &game::SoundManager::OnNotAvailable, "refused", false,
       HapticPreset::LightImpact},
      {"OnGroundExplode", &game::SoundManager::OnGroundExplode, "ground", false,
       HapticPreset::RigidImpact},
      {"OnSutliBombExplode", &game::SoundManager::OnSutliBombExplode, "sutli", false,
       HapticPreset::MediumImpact},
      {"OnStaticExplode", &game::SoundManager::OnStaticExplode, "shell", false,
       HapticPreset::RigidImpact},
      {"OnLighter", &game::SoundManager::OnLighter, "lighter", false, HapticPreset::Selection},
      {"OnCrowd", &game::SoundManager::OnCrowd, "crowd", false, HapticPreset::LightImpact},
      {"OnSkyshot", &game::SoundManager::OnSkyshot, "skyshot", false, HapticPreset::Selection},
      {"OnSkyshotUp", &game::SoundManager::OnSkyshotUp, "skyshot-up", false,
       HapticPreset::Selection},
      {"OnEffect", &game::SoundManager::OnEffect, "effect", false, std::nullopt},
      {"OnFlowrpot", &game::SoundManager::OnFlowrpot, "flowerpot", false,
       HapticPreset::RigidImpact},
      {"OnStringBurn", &game::SoundManager::OnStringBurn, "fuse", true, HapticPreset::Selection},
      {"StopString", &game::SoundManager::StopString, nullptr, false, std::nullopt},
  };

  for (const int soundPref : {0, 1}) {
    SoundScene scene;
    ASSERT_NE(scene.sound, nullptr);
    // Set after the manager has started, so the test also shows that the settings are read when an
    // operation is called.
    scene.prefs().setInt(game::keys::SoundPref, soundPref);
    scene.prefs().setInt(game::keys::HapticPref, 1);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.operation) + " with SoundPref " + std::to_string(soundPref));
      // Both records are emptied before each case, so a size of exactly one proves that the call
      // caused one sound and one request, not two. The sources are not freed between cases, so
      // most sounds here play on layers.
      scene.engine().audioLog().clear();
      scene.haptics().clear();
      (scene.sound->*c.call)();

      if (c.clip == nullptr) {
        EXPECT_TRUE(scene.played().empty());
      } else {
        ASSERT_EQ(scene.played().size(), 1U);
        EXPECT_EQ(scene.played()[0].clip, c.clip);
        // The setting doubles as the expected volume: 0 must be recorded at 0.0 and 1 at 1.0. A
        // muted sound therefore still appears in the log.
        EXPECT_EQ(scene.played()[0].volume, static_cast<float>(soundPref));
        EXPECT_EQ(scene.played()[0].loop, c.loop);
      }
      if (!c.preset) {
        EXPECT_TRUE(scene.haptics().empty());
      } else {
        ASSERT_EQ(scene.haptics().size(), 1U);
        const engine::HapticRequest& request = scene.haptics()[0];
        EXPECT_EQ(request.preset, *c.preset);
        EXPECT_FALSE(request.fallBackToVibration);
        EXPECT_TRUE(request.rumbleControllers);
        EXPECT_EQ(request.controllerId, -1);
      }
    }
  }
}

// Gives each list three clips whose names carry the operation's name, so a clip drawn from another
// operation's list is as visible as one that is never drawn.
TEST(SoundManagerTest, RandomOperationsDrawEveryClipOfTheirOwnList) {
  struct Case {
    const char* operation;
    Operation call;
    // A pointer to the manager's own list, through which the configure step fills in the right
    // field for each case.
    std::vector<Clip> game::SoundManager::*list;
  };
  const Case cases[] = {
      {"OnGroundExplode", &game::SoundManager::OnGroundExplode,
       &game::SoundManager::groundExplosions},
      {"OnSkyshot", &game::SoundManager::OnSkyshot, &game::SoundManager::skyshotClip},
      {"OnSkyshotUp", &game::SoundManager::OnSkyshotUp, &game::SoundManager::skyshotClipUp},
      {"OnCrowd", &game::SoundManager::OnCrowd, &game::SoundManager::CrowdClip},
  };
  SoundScene scene(1, [&](engine::Engine&, game::SoundManager& manager) {
    for (const Case& c : cases) {
      const std::string base = c.operation;
      manager.*
          c.list = {clipOf(base + "-a", 0.5), clipOf(base + "-b", 0.5), clipOf(base + "-c", 0.5)};
    }
  });
  ASSERT_NE(scene.sound, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.operation);
    scene.engine().audioLog().clear();
    // Sixty draws make a chance failure negligible. With even, independent draws one given clip of
    // three is missed with probability (2/3)^60, about 3 in 100 billion.
    for (int i = 0; i < 60; ++i)
      (scene.sound->*c.call)();
    std::set<std::string> heard;
    for (const engine::PlayedSound& sound : scene.played())
      heard.insert(sound.clip);
    const std::string base = c.operation;
    // The sets must be equal, so a missing clip and a foreign one both fail.
    EXPECT_EQ(heard, (std::set<std::string>{base + "-a", base + "-b", base + "-c"}));
  }
}

// The music keeps running at volume 0 instead of being stopped, so switching it back on continues
// the loop where it has got to.
TEST(SoundManagerTest, MusicVolumeFollowsTheSettingEveryFrameWithoutRestarting) {
  SoundScene scene;  // "MusicPref" absent
  ASSERT_NE(scene.sound, nullptr);
  engine::AudioSource* music = scene.sound->musicSource.get();
  ASSERT_NE(music, nullptr);
  ASSERT_TRUE(music->isPlaying());
  EXPECT_TRUE(music->loop);
  EXPECT_EQ(music->volume, 0.0F);
  // The serial stays at 0 for a source that was never played, and a restart would change it.
  // Comparing it catches a restart that isPlaying() alone would hide.
  const std::uint64_t serial = music->playSerial();

  struct Step {
    int musicPref;
    float volume;
  };
  // Only the value 1 counts as on: 0, 2 and -1 must all give silence. Each silent step is followed
  // by a 1, to show that the volume comes back.
  const Step steps[] = {{1, 0.3F}, {0, 0.0F}, {2, 0.0F}, {1, 0.3F}, {-1, 0.0F}, {1, 0.3F}};
  double lastPosition = music->playbackTime();
  for (const Step& s : steps) {
    SCOPED_TRACE("MusicPref " + std::to_string(s.musicPref));
    scene.prefs().setInt(game::keys::MusicPref, s.musicPref);
    scene.harness.step(7);
    EXPECT_EQ(music->volume, s.volume);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(music->playSerial(), serial) << "a setting never restarts the music";
    // Comparing positions works only while the loop has not wrapped. Six steps of 7 frames are 42
    // frames, well inside the 240 of the clip.
    EXPECT_GT(music->playbackTime(), lastPosition) << "the loop goes on while silent";
    lastPosition = music->playbackTime();
  }
}

// Build indices 0, 2 and 5 get the day clip, and 1, 3 and 4 the night clip. The choice is made as
// the manager starts, so each case builds a scene of its own.
TEST(SoundManagerTest, DayScenesStartTheDayMusicAndEveryOtherSceneTheNightMusic) {
  const std::pair<int, const char*> cases[] = {{0, "day"},   {1, "night"}, {2, "day"},
                                               {3, "night"}, {4, "night"}, {5, "day"}};
  for (const auto& [buildIndex, clip] : cases) {
    SCOPED_TRACE("build index " + std::to_string(buildIndex));
    SoundScene scene(buildIndex);
    ASSERT_NE(scene.sound, nullptr);
    ASSERT_NE(scene.sound->musicSource.get(), nullptr);
    ASSERT_NE(scene.sound->musicSource->clip, nullptr);
    EXPECT_EQ(scene.sound->musicSource->clip->name, clip);
    EXPECT_TRUE(scene.sound->musicSource->isPlaying());
  }
}

// When the scene supplies a music source, the manager must set its volume but neither replace its
// clip nor start it. Build index 0 would otherwise bring the day music.
TEST(SoundManagerTest, AMusicSourceFromTheSceneIsOnlyTurnedUpAndDown) {
  engine::AudioSource* configured = nullptr;
  SoundScene scene(0, [&](engine::Engine& e, game::SoundManager& manager) {
    engine::SceneObject& speaker = e.createObject("Speaker");
    configured = &speaker.addComponent<engine::AudioSource>();
    configured->clip = clipOf("scene-track", 3);
    // Has to be set here, before the manager starts, because by the end of the constructor it has
    // already settled which music source it uses.
    manager.musicSource = configured;
  });
  ASSERT_NE(scene.sound, nullptr);
  EXPECT_EQ(scene.sound->musicSource.get(), configured);
  std::vector<engine::AudioSource*> own;
  scene.object->getComponents(own);
  EXPECT_EQ(own.size(), 1U) << "only the effects source is added";

  for (const int musicPref : {1, 0}) {
    scene.prefs().setInt(game::keys::MusicPref, musicPref);
    scene.harness.step();
    EXPECT_EQ(configured->volume, musicPref == 1 ? 0.3F : 0.0F);
  }
  EXPECT_EQ(configured->clip->name, "scene-track");
  EXPECT_FALSE(configured->isPlaying());
  // The constructor emptied the log, so the log alone could not show a start during the first
  // frames. A serial of 0 covers those as well.
  EXPECT_EQ(configured->playSerial(), 0U);
  EXPECT_TRUE(scene.played().empty());
}

// Each lit fuse gets a looping child of its own, but the manager keeps hold of the latest one
// only. StopString acts on that one and does not fall back to an earlier fuse.
TEST(SoundManagerTest, StopStringEndsOnlyTheFuseLitLast) {
  SoundScene scene;
  ASSERT_NE(scene.sound, nullptr);
  scene.sound->StopString();  // nothing burning: nothing to do
  scene.harness.step();

  scene.sound->OnStringBurn();
  // Taken before the second fuse is lit, because stringObject() then moves on to the new one.
  engine::Ref<engine::SceneObject> first = scene.sound->stringObject();
  scene.sound->OnStringBurn();
  engine::Ref<engine::SceneObject> second = scene.sound->stringObject();
  ASSERT_TRUE(first);
  ASSERT_TRUE(second);
  ASSERT_NE(first.get(), second.get());
  EXPECT_EQ(scene.object->transform().childCount(), 2U);

  // Forty frames pass the 30-frame end of the clip, at which an ordinary layer would have been
  // removed.
  scene.harness.step(40);  // longer than the clip: the loops go on
  ASSERT_TRUE(sourceOf(first->transform())->isPlaying());
  ASSERT_TRUE(sourceOf(second->transform())->isPlaying());

  scene.sound->StopString();
  // The removal is checked after a frame has run, not straight after the call.
  scene.harness.step();
  EXPECT_FALSE(second);
  ASSERT_TRUE(first);
  EXPECT_TRUE(sourceOf(first->transform())->isPlaying());

  // The remembered fuse is already gone, so this second stop has nothing to act on and the first
  // fuse must survive it.
  scene.sound->StopString();
  scene.harness.step();
  EXPECT_TRUE(first) << "the earlier loop is never the one stopped";
}

// selfObj names the one live manager. A later arrival must give way without disturbing it, and the
// slot must become free once the live manager is destroyed.
TEST(SoundManagerTest, ACopyArrivingWhileOneIsLiveRemovesItself) {
  SoundScene scene;
  ASSERT_NE(scene.sound, nullptr);
  EXPECT_EQ(game::SoundManager::selfObj.get(), scene.sound);

  engine::SceneObject& copyObject = scene.engine().createObject("SoundCopy");
  copyObject.addComponent<game::SoundManager>();
  engine::Ref<engine::SceneObject> copy = &copyObject;
  scene.engine().audioLog().clear();
  // Two frames, as in SoundScene, give the copy the time in which a manager would normally start
  // its music.
  scene.harness.step(2);
  EXPECT_FALSE(copy);
  EXPECT_EQ(game::SoundManager::selfObj.get(), scene.sound);
  EXPECT_TRUE(scene.played().empty()) << "the copy starts no second music";
  EXPECT_EQ(scene.engine().find<game::SoundManager>(), scene.sound);

  // Once the live one is gone, the next one takes its place.
  scene.engine().destroy(*scene.object);
  // From here on scene.sound and scene.object point at a destroyed object, so the rest of the test
  // goes through the engine and selfObj.
  scene.harness.step();
  EXPECT_FALSE(game::SoundManager::selfObj);
  auto& next = scene.engine().createObject("SoundNext").addComponent<game::SoundManager>();
  // Checked without stepping a frame: the manager registers itself and has its main source as soon
  // as the component is added.
  EXPECT_EQ(game::SoundManager::selfObj.get(), &next);
  EXPECT_NE(next.mainSource(), nullptr);
}

// Uses the bare harness, since SoundScene would supply the very clips and haptics components this
// test needs to be absent.
TEST(SoundManagerTest, AnIncompleteSceneStaysQuietInsteadOfFailing) {
  // No haptics controller and some clips missing.
  enginetest::EngineHarness harness;
  game::resetClassWideState();
  // Both settings are on, so the silence below comes from the missing parts and not from a
  // setting.
  harness.store().setInt(game::keys::HapticPref, 1);
  harness.store().setInt(game::keys::SoundPref, 1);
  harness.engine().audioLog().setRecording(true);
  auto& sound = harness.engine().createObject("Sound").addComponent<game::SoundManager>();
  harness.step(2);
  sound.OnGroundExplode();  // empty list
  sound.OnBuy();            // no clip
  sound.OnStringBurn();     // no clip: a silent holder
  sound.StopString();
  harness.step();
  EXPECT_TRUE(harness.haptics().requests.empty());
  // The log was never cleared here, so this also covers the start: without a music clip no music
  // is recorded either.
  EXPECT_TRUE(harness.engine().audioLog().sounds().empty());

  // A haptics controller that arrives later is still found.
  harness.engine().createObject("Haptics").addComponent<game::VibrationManager>();
  harness.engine().createObject("Player").addComponent<engine::HapticPresetPlayer>();
  harness.step();
  // This clip is still unset, yet the preset must arrive: the haptic request does not depend on
  // there being a sound to play.
  sound.OnSutliBombExplode();
  ASSERT_EQ(harness.haptics().requests.size(), 1U);
  EXPECT_EQ(harness.haptics().requests[0].preset, engine::HapticPreset::MediumImpact);
}

}  // namespace
