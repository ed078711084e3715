#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/EngineFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Pcm16.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "platform/audio/OpenAlAudioOutput.h"
#include "support/Command.h"
#include "support/TemporaryDirectory.h"

// What a player hears: a bang beside the middle of the view, played through the real OpenAL
// output into openal-soft's wave-file device (stereo speakers, no head model), then measured
// with sox, channel by channel.
namespace {

// Set in the child process that plays the bang: how far right of the middle, in metres.
constexpr const char* kBangAt = "FS_RECORDED_BANG_AT";
constexpr int kSampleRate = 44100;

// A cracker's bang: a burst of noise that dies away in a third of a second.
std::shared_ptr<const engine::AudioClip> bangClip() {
  auto clip = std::make_shared<engine::AudioClip>();
  clip->name = "bang";
  clip->sampleRate = kSampleRate;
  engine::Random random(12);
  const int samples = kSampleRate * 2 / 5;
  for (int i = 0; i < samples; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    clip->samples.push_back(
        engine::toPcm16(static_cast<float>(0.8 * std::exp(-t / 0.08)) * random.range(-1.0F, 1.0F)));
  }
  return clip;
}

// The child: ten metres in front of the camera, `x` metres to the side, in real time.
void playBang(float x) {
  enginetest::EngineHarness harness;
  engine::SceneObject& eye = harness.engine().createObject("Main Camera");
  eye.setTag("MainCamera");
  eye.transform().setPosition({0, 0, 10});
  eye.addComponent<engine::Camera>();
  auto output = platform::OpenAlAudioOutput::open(nullptr);
  ASSERT_NE(output, nullptr) << "openal-soft's wave-file device did not open";
  auto& bang = harness.engine().createObject("Cracker").addComponent<engine::AudioSource>();
  bang.clip = bangClip();
  bang.place = glm::vec3(x, 0, 0);
  bang.play();
  for (int frame = 0; frame < 50; ++frame) {
    harness.step();
    output->update(harness.engine());
    std::this_thread::sleep_for(std::chrono::milliseconds(16));
  }
}

// The RMS level of one channel (1 left, 2 right) of a wave file, in dB below full scale.
double channelLevel(const std::filesystem::path& wave, int channel) {
  const testsupport::CommandRun run = testsupport::runCommand(
      "sox '" + wave.string() + "' -n remix " + std::to_string(channel) + " stat 2>&1");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  // sox's line "RMS     amplitude:     0.092889"
  const std::size_t rms = run.output.find("RMS");
  const std::size_t label = run.output.find("amplitude:", rms);
  if (rms == std::string::npos || label == std::string::npos) {
    ADD_FAILURE() << "sox gave no level:\n" << run.output;
    return -200;
  }
  const double amplitude = std::strtod(run.output.c_str() + label + 10, nullptr);
  return 20 * std::log10(std::max(amplitude, 1e-10));
}

TEST(RecordedMix, ACrackerOffCentreIsLouderOnItsOwnSide) {
  if (const char* at = std::getenv(kBangAt)) {
    playBang(std::stof(at));
    return;
  }
  ASSERT_EQ(testsupport::runCommand("command -v sox").exitCode, 0)
      << "sox is missing: ./test installs it (scripts/packages.txt)";
  // openal-soft reads its configuration once per process, so each mix is recorded by a fresh
  // run of this test.
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  const testsupport::TemporaryDirectory directory("recorded-mix");

  struct Case {
    const char* what;
    float x;
    int louder;  // -1 left, 0 neither, 1 right
  };
  const Case cases[] = {{"left", -1.5F, -1}, {"middle", 0, 0}, {"right", 1.5F, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::filesystem::path wave = directory / (std::string(c.what) + ".wav");
    const std::filesystem::path config = directory / (std::string(c.what) + ".conf");
    std::ofstream(config) << "[general]\ndrivers = wave\nchannels = stereo\nsample-type = int16\n"
                          << "frequency = " << kSampleRate << "\nhrtf = false\n"
                          << "[wave]\nfile = " << wave.string() << "\n";
    const testsupport::CommandRun child = testsupport::runCommand(
        "ALSOFT_CONF='" + config.string() + "' ALSOFT_DRIVERS=wave " + kBangAt + "=" +
        std::to_string(c.x) + " '" + self + "' --gtest_filter=RecordedMix.* 2>&1");
    ASSERT_EQ(child.exitCode, 0) << child.output;
    ASSERT_TRUE(std::filesystem::exists(wave)) << child.output;

    const double left = channelLevel(wave, 1);
    const double right = channelLevel(wave, 2);
    EXPECT_GT(std::max(left, right), -40) << "the bang is heard";
    switch (c.louder) {
      case -1:
        EXPECT_GT(left - right, 3) << left << " dB left, " << right << " dB right";
        break;
      case 1:
        EXPECT_GT(right - left, 3) << left << " dB left, " << right << " dB right";
        break;
      default:
        EXPECT_NEAR(left, right, 0.5);
    }
  }
}

}  // namespace
