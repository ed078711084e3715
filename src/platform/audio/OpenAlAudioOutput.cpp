#include "platform/audio/OpenAlAudioOutput.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "platform/StderrCapture.h"
#include "platform/audio/SilentAudioOutput.h"
#include "platform/audio/StereoPan.h"

namespace platform {

namespace {

constexpr const char* kNoDeviceWarning = "no audio device: the game runs silent";

}  // namespace

std::unique_ptr<OpenAlAudioOutput> OpenAlAudioOutput::open(const char* deviceName) {
  ALCdevice* device = alcOpenDevice(deviceName);
  if (device == nullptr) return nullptr;
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (context == nullptr) {
    alcCloseDevice(device);
    return nullptr;
  }
  return std::unique_ptr<OpenAlAudioOutput>(new OpenAlAudioOutput(device, context));
}

OpenAlAudioOutput::OpenAlAudioOutput(ALCdevice* device, ALCcontext* context)
    : device_(device), context_(context) {
  alcMakeContextCurrent(context_);
  // Voices sit on the unit circle around the listener: only their direction counts; the level
  // for the distance is in their gain.
  alDistanceModel(AL_NONE);
  pool_.reserve(kVoiceCapacity);
  alGetError();
}

OpenAlAudioOutput::~OpenAlAudioOutput() {
  alcMakeContextCurrent(context_);
  closeAll();
  if (!pool_.empty()) alDeleteSources(static_cast<ALsizei>(pool_.size()), pool_.data());
  for (auto& [clip, cached] : buffers_)
    alDeleteBuffers(1, &cached.buffer);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(context_);
  alcCloseDevice(device_);
}

void OpenAlAudioOutput::update(engine::Engine& engine) {
  if (alcGetCurrentContext() != context_) alcMakeContextCurrent(context_);
  AudioOutput::update(engine);
}

AudioOutput::VoiceId OpenAlAudioOutput::openVoice() {
  ALuint voice = 0;
  if (!pool_.empty()) {
    voice = pool_.back();
    pool_.pop_back();
  } else {
    alGetError();
    alGenSources(1, &voice);
    // The mixer has a fixed number of voices; beyond it a sound is left out.
    if (alGetError() != AL_NO_ERROR) return 0;
    alSourcei(voice, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(voice, AL_POSITION, 0, 0, -1);
  }
  ++inUse_;
  return voice;
}

void OpenAlAudioOutput::closeVoice(VoiceId voice) {
  alSourceStop(voice);
  alSourcei(voice, AL_BUFFER, 0);
  // A reused AL source starts from the middle, with its mix set again before it plays.
  alSource3f(voice, AL_POSITION, 0, 0, -1);
  pool_.push_back(voice);
  --inUse_;
}

void OpenAlAudioOutput::mixVoice(VoiceId voice, const Mix& mix) {
  alSourcef(voice, AL_GAIN, mix.gain);
  alSourcei(voice, AL_LOOPING, mix.loop ? AL_TRUE : AL_FALSE);
  const glm::vec3 at = panPosition(mix.pan);
  alSource3f(voice, AL_POSITION, at.x, at.y, at.z);
}

void OpenAlAudioOutput::startVoice(VoiceId voice, const Start& start) {
  alSourceStop(voice);
  const ALuint buffer = bufferFor(start.clip);
  if (buffer == 0) return;
  alSourcei(voice, AL_BUFFER, static_cast<ALint>(buffer));
  alSourcef(voice, AL_SEC_OFFSET, static_cast<ALfloat>(start.offset));
  alSourcePlay(voice);
}

void OpenAlAudioOutput::stopVoice(VoiceId voice) {
  alSourceStop(voice);
}

ALuint OpenAlAudioOutput::bufferFor(const std::shared_ptr<const engine::AudioClip>& clip) {
  if (!clip || clip->samples.empty() || clip->sampleRate <= 0) return 0;
  if (auto found = buffers_.find(clip.get()); found != buffers_.end()) {
    return found->second.buffer;
  }
  alGetError();
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  if (alGetError() != AL_NO_ERROR) return 0;
  alBufferData(buffer, AL_FORMAT_MONO16, clip->samples.data(),
               static_cast<ALsizei>(clip->samples.size() * sizeof(std::int16_t)), clip->sampleRate);
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &buffer);
    return 0;
  }
  buffers_.emplace(clip.get(), Buffer{clip, buffer});
  return buffer;
}

std::unique_ptr<AudioOutput> openAudioOutput(engine::Log& log) {
  return openAudioOutput(log, nullptr);
}

std::unique_ptr<AudioOutput> openAudioOutput(engine::Log& log, const char* deviceName) {
  std::unique_ptr<OpenAlAudioOutput> device;
  // OpenAL and the system's sound libraries under it (ALSA, PulseAudio, JACK) report each
  // backend they probe on stderr; the player needs only to know whether there is sound.
  const std::string said = captureStderr([&] { device = OpenAlAudioOutput::open(deviceName); });
  logLinesAtDebug(log, "sound library: ", said);
  if (device) {
    log.info("sound device: " + device->deviceName());
    return device;
  }
  log.warning(kNoDeviceWarning);
  return std::make_unique<SilentAudioOutput>();
}

}  // namespace platform
