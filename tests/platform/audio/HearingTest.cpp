/*
 * Checks how distance and direction shape a sound: its level, its left-right pan and the delay
 * before it arrives. The level curve is tested directly; the rest runs through a silent output
 * that records what would be heard. Each frame the engine steps first and the output then reads
 * its sources, so a sound played in a test is first noticed by the next call to frames(). A record
 * appears when a sound arrives, not when it is played, so tests must step enough frames for the
 * distance they use.
 */
#include "platform/audio/Hearing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "engine/EngineFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Pcm16.h"
#include "engine/render/Camera.h"
#include "platform/audio/SilentAudioOutput.h"

namespace {

using platform::HeardSound;
using platform::Hearing;

constexpr double kFrame = enginetest::EngineHarness::kFrame;

// The expected levels follow 5 / (5 + (d - 5) / 2) beyond five metres: 15 m gives 5 / 10 and 45 m
// gives 5 / 25. Up to five metres the level stays at 1.
TEST(Hearing, LevelHoldsNearbyAndFallsWithDistanceBeyond) {
  struct Case {
    float metres;
    float level;
  };
  const Case cases[] = {
      {0, 1},
      {3, 1},
      {5, 1},
      {15, 5.0F / 10},
      {25, 5.0F / 15},
      {45, 5.0F / 25},
      {std::numeric_limits<float>::infinity(), 0},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(platform::distanceLevel(c.metres), c.level, 1e-6) << c.metres << " m";
  float last = 1;
  // Starts past the flat part, since at 5 m the level is still 1 and the strict comparison with
  // last would fail.
  for (float metres = 5.5F; metres < 500; metres *= 1.5F) {
    const float level = platform::distanceLevel(metres);
    EXPECT_LT(level, last) << metres << " m";
    last = level;
  }
}

// A camera at the origin's side of the square, ten metres back, and the silent output after
// every frame, recording what its listener hears.
class SilentOutputRecord : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::SceneObject& eye = harness.engine().createObject("Main Camera");
    eye.setTag("MainCamera");
    eye.transform().setPosition(kEye);
    eye.addComponent<engine::Camera>();
    // Recording is switched on before any frame is stepped, so that heard() holds the sounds from
    // the first one on.
    ears.setRecording(true);
  }

  // Makes a source with its own clip of constant samples, named after the object so that heard()
  // can find it. At 8000 samples a second the default half second is 4000 samples. The caller
  // still has to call play().
  engine::AudioSource& bang(const char* name, std::optional<glm::vec3> place, double seconds = 0.5,
                            bool loop = false) {
    engine::SceneObject& object = harness.engine().createObject(name);
    auto& source = object.addComponent<engine::AudioSource>();
    source.clip = std::make_shared<engine::AudioClip>(
        engine::AudioClip{name, 8000,
                          std::vector<std::int16_t>(static_cast<std::size_t>(seconds * 8000),
                                                    engine::toPcm16(0.5F))});
    source.loop = loop;
    source.place = place;
    return source;
  }

  void frames(int count) {
    for (int i = 0; i < count; ++i) {
      harness.step();
      ears.update(harness.engine());
    }
  }

  // Gives the first record whose clip has this name, so sounds within a test need different names.
  // Null means that nothing by that name has arrived yet.
  const HeardSound* heard(const std::string& clip) const {
    for (const HeardSound& sound : ears.heard()) {
      if (sound.clip == clip) return &sound;
    }
    return nullptr;
  }

  static constexpr glm::vec3 kEye{0, 0, 10};
  enginetest::EngineHarness harness;
  platform::SilentAudioOutput ears;
};

TEST_F(SilentOutputRecord, PansPlacedSoundsToTheSideTheyAreSeenOn) {
  struct Case {
    const char* name;
    glm::vec3 place;
    int side;  // -1 left, 0 middle, 1 right
  };
  // A place behind the camera is expected in the middle although it lies off to one side: the
  // camera is at z = 10 and looks towards negative z, so z = 20 is at its back.
  const Case cases[] = {
      {"left", {-1.2F, 0, 0}, -1},
      {"far left", {-2.4F, 0, 0}, -1},
      {"right", {1.2F, 2, 0}, 1},
      {"ahead", {0, 3, 0}, 0},
      {"behind the camera", {-1.2F, 0, 20}, 0},
  };
  for (const Case& c : cases)
    bang(c.name, c.place).play();
  // Unplaced, and its object straight ahead: heard in the middle.
  engine::AudioSource& unplaced = bang("unplaced", std::nullopt);
  unplaced.transform().setPosition({0, 0, 0});
  unplaced.play();
  // The places are all a little over 10 m from the camera, about 0.03 s or two frames of travel,
  // so three frames are enough for each to arrive.
  frames(3);

  for (const Case& c : cases) {
    const HeardSound* sound = heard(c.name);
    ASSERT_NE(sound, nullptr) << c.name;
    if (c.side == 0) {
      EXPECT_NEAR(sound->pan, 0, 1e-4) << c.name;
    } else {
      // Multiplying by the side turns both directions into one check: for side -1 a pan of -0.3
      // becomes 0.3.
      EXPECT_GT(sound->pan * static_cast<float>(c.side), 0.1F) << c.name;
    }
  }
  {
    auto* cam = harness.engine().mainCamera();
    auto p = cam->worldToScreenPoint({-1.2F, 0, 0});
    std::printf("DBG %f %f %f cam %f %f %f w %d\n", p.x, p.y, p.z, cam->transform().position().x,
                cam->transform().position().y, cam->transform().position().z,
                harness.engine().screen().width);
  }
  EXPECT_LT(heard("far left")->pan, heard("left")->pan) << "further out is further to the side";
  ASSERT_NE(heard("unplaced"), nullptr);
  EXPECT_EQ(heard("unplaced")->pan, 0);
}

TEST_F(SilentOutputRecord, PlacedSoundsAreQuieterAndLaterTheFurtherTheyAre) {
  // The furthest, 120 m, takes about 0.35 s or 21 frames to arrive, within the 30 frames stepped
  // below.
  const float ahead[] = {3, 10, 17.15F, 34.3F, 68.6F, 120};
  std::vector<std::string> names;
  for (float metres : ahead) {
    names.push_back("at " + std::to_string(metres) + " m");
    engine::AudioSource& source = bang(names.back().c_str(), kEye - glm::vec3(0, 0, metres));
    source.volume = 0.8F;
    source.play();
  }
  engine::AudioSource& unplaced = bang("unplaced", std::nullopt);
  unplaced.volume = 0.8F;
  unplaced.play();
  frames(30);

  float lastGain = 1;
  for (std::size_t i = 0; i < names.size(); ++i) {
    SCOPED_TRACE(names[i]);
    const HeardSound* sound = heard(names[i]);
    ASSERT_NE(sound, nullptr);
    EXPECT_NEAR(sound->gain, 0.8F * platform::distanceLevel(ahead[i]), 1e-5);
    EXPECT_LE(sound->gain, lastGain);
    lastGain = sound->gain;
    // Heard on the frame nearest to the time sound takes to come that far.
    const double travel = ahead[i] / Hearing::kSpeedOfSound;
    // Arrival can only fall on a frame, so the nearest one is at most half a frame off; the 1e-9
    // allows for rounding.
    EXPECT_NEAR(sound->heardAt - sound->playedAt, travel, kFrame / 2 + 1e-9);
    EXPECT_NEAR(sound->pan, 0, 1e-4);
  }
  // names[3] is the sound at 34.3 m. Its delay is compared with a plain 0.1 s, so this check does
  // not rest on kSpeedOfSound as the one in the loop does.
  EXPECT_NEAR(heard(names[3].c_str())->heardAt - heard(names[3].c_str())->playedAt, 0.1, kFrame);
  // At 120 m the level is 5 / 62.5 = 0.08, well under the quarter allowed here.
  EXPECT_LT(heard(names.back())->gain, 0.8F * 0.25F);
  const HeardSound* near = heard("unplaced");
  ASSERT_NE(near, nullptr);
  EXPECT_FLOAT_EQ(near->gain, 0.8F) << "an unplaced sound keeps its volume";
  EXPECT_LE(near->heardAt - near->playedAt, kFrame + 1e-9) << "and is heard with the next frame";
}

// Counted in frames from play(): the pop lasts 6 and both sounds arrive at about 12. The source of
// the pop is destroyed after 8, before anything is heard, so the output must keep what it needs to
// finish the sound by itself. The hiss is stopped after 14 and so falls silent at about 26, inside
// the 44 frames stepped in all.
TEST_F(SilentOutputRecord, ASoundOnItsWayIsHeardToItsEndAfterItsSourceHasGone) {
  // 68.6 m: heard 0.2 s after it plays, and stops 0.2 s after it stops.
  const glm::vec3 far = kEye - glm::vec3(0, 0, 68.6F);
  engine::AudioSource& hiss = bang("hiss", far, 0.5, true);
  engine::AudioSource& pop = bang("pop", far, 0.1);
  hiss.play();
  pop.play();
  const double playedAt = harness.engine().time().time();
  frames(1);
  EXPECT_EQ(ears.heard().size(), 0U) << "nothing has arrived yet";
  frames(7);
  // The pop has played and its object goes, as a one-shot's does; its sound is still in the air.
  EXPECT_FALSE(pop.isPlaying());
  harness.engine().destroy(pop.object());
  frames(6);
  ASSERT_EQ(ears.heard().size(), 2U);
  hiss.stop();
  const double stoppedAt = harness.engine().time().time();
  frames(30);

  const HeardSound* looping = heard("hiss");
  const HeardSound* once = heard("pop");
  ASSERT_NE(looping, nullptr);
  ASSERT_NE(once, nullptr);
  EXPECT_NEAR(looping->heardAt, playedAt + 0.2, kFrame);
  EXPECT_TRUE(looping->loop);
  EXPECT_NEAR(looping->stoppedAt, stoppedAt + 0.2, kFrame) << "the end of a sound comes late too";
  EXPECT_NEAR(once->heardAt, playedAt + 0.2, kFrame);
  EXPECT_NEAR(once->stoppedAt - once->heardAt, 0.1, kFrame) << "heard whole";
  // The hiss has been silent for a while but its source still exists, so it keeps its voice; the
  // pop's source is gone and its sound is over.
  EXPECT_EQ(ears.voiceCount(), 1U) << "the pop's voice is given back once it has arrived";
  harness.engine().destroy(hiss.object());
  frames(1);
  // Nothing of the hiss is still on its way, so its voice is given up in the first frame after its
  // source is destroyed.
  EXPECT_EQ(ears.voiceCount(), 0U);
}

}  // namespace
