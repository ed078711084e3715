#pragma once

#include <AL/al.h>
#include <AL/alc.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "platform/audio/AudioOutput.h"

namespace engine {
class AudioSource;
class Camera;
class Log;
}  // namespace engine

namespace platform {

// The world's audio sources through an OpenAL device.
//
// Each engine source that plays gets an AL source ("voice"), taken from a pool and given back
// when the engine source goes away; each clip is uploaded once into an AL buffer, kept as long
// as the output. A voice starts when its source's playSerial changes (a play() call) and stops
// when the engine says the source stopped, or when the source's object is inactive. Gain,
// looping and stereo placement follow the source every update.
class OpenAlAudioOutput : public AudioOutput {
 public:
  // Opens the device of that name (nullptr: the system's default); nullptr when there is none.
  static std::unique_ptr<OpenAlAudioOutput> open(const char* deviceName = nullptr);
  ~OpenAlAudioOutput() override;
  OpenAlAudioOutput(const OpenAlAudioOutput&) = delete;
  OpenAlAudioOutput& operator=(const OpenAlAudioOutput&) = delete;

  void update(engine::Engine& engine) override;
  // Device-wide (OpenAlDevice.cpp): every voice and the music stop where they are, and go on
  // from there.
  void setPaused(bool paused) override;
  std::string deviceName() const;

  // The AL source that plays `source`, 0 when it has none (for tests and diagnostics).
  ALuint voiceOf(const engine::AudioSource& source) const;
  std::size_t voiceCount() const { return voices_.size(); }
  // AL sources made so far, in use or waiting in the pool.
  std::size_t alSourceCount() const { return voices_.size() + pool_.size(); }
  std::size_t bufferCount() const { return buffers_.size(); }

 private:
  struct Voice {
    const engine::AudioSource* source = nullptr;
    std::weak_ptr<char> life;  // tells a source from a later one at the same address
    ALuint alSource = 0;
    std::uint64_t serial = 0;
    bool playing = false;
    bool seen = false;
    float gain = -1;
    int looping = -1;
    float pan = 0;
  };
  struct Buffer {
    std::shared_ptr<const engine::AudioClip> clip;  // held, so its address is never reused
    ALuint buffer = 0;
  };

  OpenAlAudioOutput(ALCdevice* device, ALCcontext* context);

  void follow(Voice& voice, const engine::AudioSource& source, const engine::Camera* camera,
              bool audible);
  void start(Voice& voice, const engine::AudioSource& source);
  Voice* voiceFor(const engine::AudioSource& source);
  ALuint takeAlSource();
  void release(Voice& voice);
  ALuint bufferFor(const std::shared_ptr<const engine::AudioClip>& clip);

  ALCdevice* device_;
  ALCcontext* context_;
  ALenum floatFormat_ = 0;  // 0 when the device takes 16-bit samples only
  std::vector<Voice> voices_;
  std::vector<ALuint> pool_;
  std::unordered_map<const engine::AudioClip*, Buffer> buffers_;
  std::vector<std::int16_t> scratch_;
};

// The OpenAL device, or, when there is none, a silent output (one warning in `log`).
std::unique_ptr<AudioOutput> openAudioOutput(engine::Log& log);
// As above with the device of that name (nullptr: the system's default).
std::unique_ptr<AudioOutput> openAudioOutput(engine::Log& log, const char* deviceName);

}  // namespace platform
