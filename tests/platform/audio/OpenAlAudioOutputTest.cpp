/*
 * Checks the OpenAL output by asking OpenAL itself what state its sources and buffers are in. A
 * test sets up engine sources, steps a frame and lets the output catch up; the output then maps
 * each engine source that has played to a voice, which is an AL source from a pool, and each clip
 * to a shared buffer. Because changes reach OpenAL only in update(), every change to a source
 * needs a frame() before it is checked. Opening an output without a usable device is covered too,
 * where a silent output takes its place.
 */
#include "platform/audio/OpenAlAudioOutput.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/EngineFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Pcm16.h"
#include "engine/render/Camera.h"
#include "platform/audio/Hearing.h"
#include "platform/audio/SilentAudioOutput.h"

namespace {

using platform::OpenAlAudioOutput;

constexpr const char* kNoDeviceWarning = "no audio device: the game runs silent";

// Every test here talks to openal-soft's "null" backend: it mixes without a sound card, so the
// tests run the same on any machine. The driver list is read once per process, at the first
// OpenAL call, so it is set before any.
class OpenAlAudioOutputTest : public ::testing::Test {
 protected:
  // The last argument overwrites a value already set in the environment, so a developer's own
  // driver choice does not leak into the tests.
  void SetUp() override { setenv("ALSOFT_DRIVERS", "null", 1); }

  // On failure this records the error and returns null. ADD_FAILURE does not end the test, which
  // is why callers check the result and return before using it.
  std::unique_ptr<OpenAlAudioOutput> openNullDevice() {
    auto output = OpenAlAudioOutput::open(nullptr);
    if (!output) ADD_FAILURE() << "openal-soft's null backend did not open";
    return output;
  }

  // Only sets the source up; nothing sounds until the test calls play().
  engine::AudioSource& speaker(const char* name, std::shared_ptr<const engine::AudioClip> clip,
                               float volume, bool loop) {
    engine::SceneObject& object = harness.engine().createObject(name);
    auto& source = object.addComponent<engine::AudioSource>();
    source.clip = std::move(clip);
    source.volume = volume;
    source.loop = loop;
    return source;
  }

  // The length in seconds is samples / sampleRate: tone(8000, 800) lasts 0.1 s and tone(22050,
  // 11025) lasts 0.5 s.
  static std::shared_ptr<const engine::AudioClip> tone(int sampleRate, int samples) {
    return std::make_shared<engine::AudioClip>(engine::AudioClip{
        "tone", sampleRate, std::vector<std::int16_t>(samples, engine::toPcm16(0.25F))});
  }

  void cameraTenMetresBack() {
    engine::SceneObject& eye = harness.engine().createObject("Main Camera");
    // The tag makes this the main camera, which the output listens from.
    eye.setTag("MainCamera");
    eye.transform().setPosition({0, 0, 10});
    eye.addComponent<engine::Camera>();
  }

  // A frame of the game, then the output catches up, as the window's loop does it.
  void frame(platform::AudioOutput& output) {
    harness.step();
    output.update(harness.engine());
  }

  static ALint stateOf(ALuint alSource) {
    ALint state = 0;
    alGetSourcei(alSource, AL_SOURCE_STATE, &state);
    return state;
  }
  static float gainOf(ALuint alSource) {
    // No gain can be -1, so a query that writes nothing cannot pass for an expected value.
    ALfloat gain = -1;
    alGetSourcef(alSource, AL_GAIN, &gain);
    return gain;
  }
  static ALint bufferOf(ALuint alSource) {
    ALint buffer = 0;
    alGetSourcei(alSource, AL_BUFFER, &buffer);
    return buffer;
  }
  static bool loopsOf(ALuint alSource) {
    ALint looping = -1;
    alGetSourcei(alSource, AL_LOOPING, &looping);
    return looping == AL_TRUE;
  }

  enginetest::EngineHarness harness;
};

TEST_F(OpenAlAudioOutputTest, WithoutADeviceRunsSilentWithOneWarning) {
  engine::Log log;
  // A null output is never the answer to a missing device: the caller gets one that it can update
  // like any other, and the log tells the difference.
  std::unique_ptr<platform::AudioOutput> output =
      platform::openAudioOutput(log, "no device has this name");
  ASSERT_NE(output, nullptr);
  EXPECT_EQ(dynamic_cast<OpenAlAudioOutput*>(output.get()), nullptr);
  EXPECT_NE(dynamic_cast<platform::SilentAudioOutput*>(output.get()), nullptr);
  EXPECT_EQ(log.count(engine::LogLevel::Warning), 1U);
  EXPECT_TRUE(log.contains(engine::LogLevel::Warning, kNoDeviceWarning));

  speaker("Speaker", tone(8000, 800), 1, true).play();
  // Two frames with a playing source show that the warning comes from opening the output and is
  // not repeated as it runs.
  frame(*output);
  frame(*output);
  EXPECT_EQ(log.count(engine::LogLevel::Warning), 1U);
}

TEST_F(OpenAlAudioOutputTest, WithADeviceSaysNothing) {
  engine::Log log;
  std::unique_ptr<platform::AudioOutput> output = platform::openAudioOutput(log);
  EXPECT_NE(dynamic_cast<OpenAlAudioOutput*>(output.get()), nullptr);
  EXPECT_EQ(log.count(engine::LogLevel::Warning), 0U);
}

TEST_F(OpenAlAudioOutputTest, PlaysWhatTheEngineSourcePlaysWithItsGainAndLoop) {
  auto output = openNullDevice();
  if (!output) return;
  auto clip = tone(8000, 8000);
  engine::AudioSource& source = speaker("Speaker", clip, 0.4F, true);

  frame(*output);
  // Zero is what voiceOf() gives for a source without a voice.
  EXPECT_EQ(output->voiceOf(source), 0U) << "a source that never played needs no voice";

  source.play();
  frame(*output);
  const ALuint voice = output->voiceOf(source);
  ASSERT_NE(voice, 0U);
  EXPECT_EQ(stateOf(voice), AL_PLAYING);
  EXPECT_FLOAT_EQ(gainOf(voice), 0.4F);
  EXPECT_TRUE(loopsOf(voice));
  const ALint buffer = bufferOf(voice);
  ALint frequency = 0, size = 0, bits = 0;
  alGetBufferi(static_cast<ALuint>(buffer), AL_FREQUENCY, &frequency);
  alGetBufferi(static_cast<ALuint>(buffer), AL_SIZE, &size);
  alGetBufferi(static_cast<ALuint>(buffer), AL_BITS, &bits);
  EXPECT_EQ(frequency, 8000);
  // The sample width is read back from OpenAL, so the check holds for any format the output
  // stores: 8000 samples of 16 bits make 16000 bytes.
  EXPECT_EQ(size, 8000 * bits / 8) << "every sample of the clip, once";

  // Volume and looping follow the source while it plays.
  source.volume = 0.1F;
  source.loop = false;
  frame(*output);
  EXPECT_FLOAT_EQ(gainOf(voice), 0.1F);
  EXPECT_FALSE(loopsOf(voice));
  EXPECT_EQ(stateOf(voice), AL_PLAYING);

  source.stop();
  frame(*output);
  EXPECT_NE(stateOf(voice), AL_PLAYING);

  // Played again: the same AL source and the clip's buffer from before.
  source.play();
  frame(*output);
  // A stopped source keeps its voice as long as it exists, so playing again needs neither a new AL
  // source nor another upload of the clip.
  EXPECT_EQ(output->voiceOf(source), voice);
  EXPECT_EQ(stateOf(voice), AL_PLAYING);
  EXPECT_EQ(bufferOf(voice), buffer);
  EXPECT_EQ(output->bufferCount(), 1U);

  // An object that is hidden stops its sound.
  source.object().setActive(false);
  frame(*output);
  EXPECT_NE(stateOf(voice), AL_PLAYING);
}

TEST_F(OpenAlAudioOutputTest, PoolsVoicesAndSharesEachClipsBuffer) {
  auto output = openNullDevice();
  if (!output) return;
  // Both sources hold the same clip object, which is what lets them share one buffer while each
  // has a voice of its own.
  auto clip = tone(22050, 22050);
  engine::AudioSource& first = speaker("First", clip, 1, true);
  engine::AudioSource& second = speaker("Second", clip, 1, true);
  first.play();
  second.play();
  frame(*output);
  ASSERT_EQ(output->voiceCount(), 2U);
  EXPECT_NE(output->voiceOf(first), output->voiceOf(second));
  EXPECT_EQ(bufferOf(output->voiceOf(first)), bufferOf(output->voiceOf(second)));
  EXPECT_EQ(output->bufferCount(), 1U);
  const ALuint firstVoice = output->voiceOf(first);

  // A source that goes away gives its voice back, silenced.
  harness.engine().destroy(first.object());
  frame(*output);
  EXPECT_EQ(output->voiceCount(), 1U);
  // voiceCount() counts the voices in use and alSourceCount() those ever made: one voice has gone
  // back, but its AL source stays for reuse.
  EXPECT_EQ(output->alSourceCount(), 2U);
  EXPECT_NE(stateOf(firstVoice), AL_PLAYING);

  // The next one to play takes it from the pool, with its own gain and loop.
  engine::AudioSource& third = speaker("Third", tone(22050, 11025), 0.25F, false);
  third.play();
  frame(*output);
  EXPECT_EQ(output->alSourceCount(), 2U);
  EXPECT_EQ(output->voiceOf(third), firstVoice);
  EXPECT_EQ(stateOf(firstVoice), AL_PLAYING);
  EXPECT_FLOAT_EQ(gainOf(firstVoice), 0.25F);
  EXPECT_FALSE(loopsOf(firstVoice));
  EXPECT_EQ(output->bufferCount(), 2U);
}

TEST_F(OpenAlAudioOutputTest, PlacesTheVoiceWhereItsObjectIsSeen) {
  auto output = openNullDevice();
  if (!output) return;
  cameraTenMetresBack();
  engine::AudioSource& source = speaker("Speaker", tone(8000, 8000), 1, true);
  source.transform().setPosition({-3, 0, 0});
  source.play();
  frame(*output);

  const ALuint voice = output->voiceOf(source);
  ASSERT_NE(voice, 0U);
  ALint relative = 0;
  alGetSourcei(voice, AL_SOURCE_RELATIVE, &relative);
  // The position is relative to the listener, so negative x means to the left of the camera
  // wherever the camera stands.
  EXPECT_EQ(relative, AL_TRUE);
  glm::vec3 at{0, 0, 0};
  alGetSource3f(voice, AL_POSITION, &at.x, &at.y, &at.z);
  EXPECT_LT(at.x, -0.1F);
  // The position carries direction only and always lies one unit from the listener; here the
  // object is over 10 m away. Loudness over distance goes into the gain instead, as the next test
  // checks.
  EXPECT_NEAR(glm::length(at), 1, 1e-5);

  // Moved while playing, without another play(): the voice has to follow its object from one frame
  // to the next.
  source.transform().setPosition({3, 0, 0});
  frame(*output);
  alGetSource3f(voice, AL_POSITION, &at.x, &at.y, &at.z);
  EXPECT_GT(at.x, 0.1F);
}

TEST_F(OpenAlAudioOutputTest, APlacedVoiceStartsAsLateAndAsMuchQuieterAsItsDistanceMakesIt) {
  auto output = openNullDevice();
  if (!output) return;
  cameraTenMetresBack();
  // 68.6 m ahead: 0.2 s, twelve frames, for the sound to arrive.
  engine::AudioSource& source = speaker("Speaker", tone(8000, 8000), 0.5F, false);
  // The camera is at z = 10, so z = -58.6 is 68.6 m straight ahead.
  source.place = glm::vec3(0, 0, -58.6F);
  source.play();
  int silentFrames = 0;
  // The voice is assigned from the first frame on but stays silent until the sound arrives. The
  // limit of 30 ends the loop if it never starts.
  for (; silentFrames < 30; ++silentFrames) {
    frame(*output);
    const ALuint voice = output->voiceOf(source);
    ASSERT_NE(voice, 0U);
    if (stateOf(voice) == AL_PLAYING) break;
  }
  // The frame in which the voice starts is not counted, because the break comes before the
  // increment: arrival on the twelfth frame leaves 11.
  EXPECT_NEAR(silentFrames, 11, 1);
  // The level at 68.6 m is 5 / 36.8, about 0.136, so the gain comes to about 0.068.
  EXPECT_NEAR(gainOf(output->voiceOf(source)), 0.5F * platform::distanceLevel(68.6F), 1e-5);

  // Gone while its sound is still in the air: the voice plays on, then goes back to the pool.
  const ALuint voice = output->voiceOf(source);
  harness.engine().destroy(source.object());
  frame(*output);
  EXPECT_EQ(stateOf(voice), AL_PLAYING);
  EXPECT_EQ(output->voiceCount(), 1U);
  // Together with the frame above this makes 14, past the twelve that the end of the sound needs
  // to arrive. The clip lasts a full second, so it is the loss of its source that ends it and not
  // the clip running out.
  for (int i = 0; i < 13; ++i)
    frame(*output);
  EXPECT_NE(stateOf(voice), AL_PLAYING);
  EXPECT_EQ(output->voiceCount(), 0U);
  EXPECT_EQ(output->alSourceCount(), 1U);
}

}  // namespace
