#include <gtest/gtest.h>

#include "engine/EngineFixture.h"
#include "engine/audio/AudioSource.h"

namespace {

std::shared_ptr<const engine::AudioClip> clipOf(double seconds) {
  auto clip = std::make_shared<engine::AudioClip>();
  clip->name = "bang";
  clip->sampleRate = 600;
  clip->samples.assign(static_cast<std::size_t>(seconds * 600), 0);
  return clip;
}

TEST(AudioSourceTest, PlaysForTheClipsLengthAndLoopsForEver) {
  enginetest::EngineHarness harness;
  harness.engine().audioLog().setRecording(true);
  engine::SceneObject& speaker = harness.engine().createObject("speaker");
  auto& once = speaker.addComponent<engine::AudioSource>();
  once.clip = clipOf(0.5);  // 30 frames
  auto& looping = speaker.addComponent<engine::AudioSource>();
  looping.clip = clipOf(0.25);
  looping.loop = true;
  looping.volume = 0.3F;

  once.play();
  looping.play();
  EXPECT_TRUE(once.isPlaying());
  harness.step(30);  // the frame it started in does not count
  EXPECT_TRUE(once.isPlaying());
  harness.step();
  EXPECT_FALSE(once.isPlaying());
  EXPECT_TRUE(looping.isPlaying());
  EXPECT_LT(looping.playbackTime(), 0.25);

  speaker.setActive(false);
  EXPECT_FALSE(looping.isPlaying()) << "a hidden source falls silent";

  const auto& played = harness.engine().audioLog().sounds();
  ASSERT_EQ(played.size(), 2U);
  EXPECT_EQ(played[1].clip, "bang");
  EXPECT_FLOAT_EQ(played[1].volume, 0.3F);
  EXPECT_TRUE(played[1].loop);
}

TEST(AudioSourceTest, PlayWithoutAClipPlaysNothing) {
  enginetest::EngineHarness harness;
  auto& source = harness.engine().createObject("mute").addComponent<engine::AudioSource>();
  source.play();
  EXPECT_FALSE(source.isPlaying());
}

}  // namespace
