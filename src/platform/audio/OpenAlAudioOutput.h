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
class Log;
}  // namespace engine

namespace platform {

// The world's audio sources through an OpenAL device, with plain AL 1.1 calls so that a
// browser's OpenAL serves as well.
//
// Voices are AL sources, taken from a pool and given back when their sound is over; each clip is
// uploaded once into an AL buffer, kept as long as the output. Every voice is relative to the
// listener on the unit circle in front of it: the output works out side, level and delay itself
// (Hearing), so the mixer's own distance model is off.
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
  ALuint voiceOf(const engine::AudioSource& source) const { return AudioOutput::voiceOf(source); }
  // AL sources made so far, in use or waiting in the pool.
  std::size_t alSourceCount() const { return inUse_ + pool_.size(); }
  std::size_t bufferCount() const { return buffers_.size(); }

 protected:
  VoiceId openVoice() override;
  void closeVoice(VoiceId voice) override;
  void mixVoice(VoiceId voice, const Mix& mix) override;
  void startVoice(VoiceId voice, const Start& start) override;
  void stopVoice(VoiceId voice) override;

 private:
  struct Buffer {
    std::shared_ptr<const engine::AudioClip> clip;  // held, so its address is never reused
    ALuint buffer = 0;
  };

  OpenAlAudioOutput(ALCdevice* device, ALCcontext* context);

  ALuint bufferFor(const std::shared_ptr<const engine::AudioClip>& clip);

  ALCdevice* device_;
  ALCcontext* context_;
  std::size_t inUse_ = 0;
  std::vector<ALuint> pool_;
  std::unordered_map<const engine::AudioClip*, Buffer> buffers_;
};

// The OpenAL device, or, when there is none, a silent output (one warning in `log`).
std::unique_ptr<AudioOutput> openAudioOutput(engine::Log& log);
// As above with the device of that name (nullptr: the system's default).
std::unique_ptr<AudioOutput> openAudioOutput(engine::Log& log, const char* deviceName);

}  // namespace platform
