#include "platform/audio/OpenAlAudioOutput.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "platform/StderrCapture.h"
#include "platform/audio/Pcm16.h"
#include "platform/audio/SilentAudioOutput.h"
#include "platform/audio/StereoPan.h"

namespace platform {

namespace {

constexpr const char* kNoDeviceWarning = "no audio device: the game runs silent";
// Placement changes smaller than this are not worth a call into the mixer.
constexpr float kPanEpsilon = 1e-3F;
constexpr std::size_t kVoiceCapacity = 32;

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
  // Voices sit on the unit circle around the listener: only their direction counts.
  alDistanceModel(AL_NONE);
  if (alIsExtensionPresent("AL_EXT_FLOAT32") == AL_TRUE) {
    floatFormat_ = alGetEnumValue("AL_FORMAT_MONO_FLOAT32");
  }
  voices_.reserve(kVoiceCapacity);
  pool_.reserve(kVoiceCapacity);
  alGetError();
}

OpenAlAudioOutput::~OpenAlAudioOutput() {
  alcMakeContextCurrent(context_);
  for (Voice& voice : voices_)
    release(voice);
  voices_.clear();
  if (!pool_.empty()) alDeleteSources(static_cast<ALsizei>(pool_.size()), pool_.data());
  for (auto& [clip, cached] : buffers_)
    alDeleteBuffers(1, &cached.buffer);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(context_);
  alcCloseDevice(device_);
}

void OpenAlAudioOutput::update(engine::Engine& engine) {
  if (alcGetCurrentContext() != context_) alcMakeContextCurrent(context_);
  for (Voice& voice : voices_)
    voice.seen = false;

  const engine::Camera* camera = engine.mainCamera();
  for (engine::Component* component : engine.world().componentsOf<engine::AudioSource>()) {
    const auto& source = *static_cast<const engine::AudioSource*>(component);
    const bool audible = source.isActiveAndEnabled() && source.isPlaying() && source.clip &&
                         !source.clip->samples.empty();
    Voice* voice = voiceFor(source);
    if (voice == nullptr) {
      // A source that is not heard needs no voice; it gets one when it plays.
      if (!audible) continue;
      voices_.push_back({.source = &source, .life = source.lifetime().watch()});
      voice = &voices_.back();
    }
    voice->seen = true;
    follow(*voice, source, camera, audible);
  }

  // Voices of sources that are gone go back to the pool; swapping with the last keeps the walk
  // free of allocation.
  for (std::size_t i = 0; i < voices_.size();) {
    if (voices_[i].seen) {
      ++i;
      continue;
    }
    release(voices_[i]);
    voices_[i] = std::move(voices_.back());
    voices_.pop_back();
  }
}

OpenAlAudioOutput::Voice* OpenAlAudioOutput::voiceFor(const engine::AudioSource& source) {
  for (Voice& voice : voices_) {
    if (voice.source == &source && !voice.life.expired()) return &voice;
  }
  return nullptr;
}

void OpenAlAudioOutput::follow(Voice& voice, const engine::AudioSource& source,
                               const engine::Camera* camera, bool audible) {
  if (!audible) {
    if (voice.playing && voice.alSource != 0) alSourceStop(voice.alSource);
    voice.playing = false;
    // A source stopped while inactive only sounds again after another play().
    voice.serial = source.playSerial();
    return;
  }
  const bool restart = voice.serial != source.playSerial();
  if (restart && voice.alSource == 0) voice.alSource = takeAlSource();
  if (voice.alSource == 0) {
    // Out of voices: this play() is left out rather than retried every frame.
    voice.serial = source.playSerial();
    return;
  }

  // Gain, looping and placement are set before a start, so the first samples mixed already
  // have them (a pooled AL source still carries the last sound's).
  const float gain = std::clamp(source.volume, 0.0F, 1.0F);
  if (gain != voice.gain) {
    alSourcef(voice.alSource, AL_GAIN, gain);
    voice.gain = gain;
  }
  const int looping = source.loop ? AL_TRUE : AL_FALSE;
  if (looping != voice.looping) {
    alSourcei(voice.alSource, AL_LOOPING, looping);
    voice.looping = looping;
  }
  const float pan = sourcePan(source, camera);
  if (std::abs(pan - voice.pan) > kPanEpsilon) {
    const glm::vec3 at = panPosition(pan);
    alSource3f(voice.alSource, AL_POSITION, at.x, at.y, at.z);
    voice.pan = pan;
  }
  if (restart) start(voice, source);
}

void OpenAlAudioOutput::start(Voice& voice, const engine::AudioSource& source) {
  voice.serial = source.playSerial();
  alSourceStop(voice.alSource);
  voice.playing = false;
  const ALuint buffer = bufferFor(source.clip);
  if (buffer == 0) return;
  alSourcei(voice.alSource, AL_BUFFER, static_cast<ALint>(buffer));
  // A source already under way when it is first seen (the output came later) joins in where
  // the engine has got to; a fresh play() starts at 0.
  const double length = source.clip->length();
  const double at = length > 0 ? std::fmod(source.playbackTime(), length) : 0.0;
  alSourcef(voice.alSource, AL_SEC_OFFSET, static_cast<ALfloat>(at));
  alSourcePlay(voice.alSource);
  voice.playing = true;
}

ALuint OpenAlAudioOutput::takeAlSource() {
  if (!pool_.empty()) {
    const ALuint reused = pool_.back();
    pool_.pop_back();
    return reused;
  }
  alGetError();
  ALuint made = 0;
  alGenSources(1, &made);
  // The mixer has a fixed number of voices; beyond it a sound is left out.
  if (alGetError() != AL_NO_ERROR) return 0;
  alSourcei(made, AL_SOURCE_RELATIVE, AL_TRUE);
  alSource3f(made, AL_POSITION, 0, 0, -1);
  return made;
}

void OpenAlAudioOutput::release(Voice& voice) {
  if (voice.alSource == 0) return;
  alSourceStop(voice.alSource);
  alSourcei(voice.alSource, AL_BUFFER, 0);
  // A reused AL source starts from the middle, with gain and looping set again on first use.
  alSource3f(voice.alSource, AL_POSITION, 0, 0, -1);
  pool_.push_back(voice.alSource);
  voice.alSource = 0;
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
  if (floatFormat_ != 0) {
    alBufferData(buffer, floatFormat_, clip->samples.data(),
                 static_cast<ALsizei>(clip->samples.size() * sizeof(float)), clip->sampleRate);
  } else {
    toPcm16(clip->samples, scratch_);
    alBufferData(buffer, AL_FORMAT_MONO16, scratch_.data(),
                 static_cast<ALsizei>(scratch_.size() * sizeof(std::int16_t)), clip->sampleRate);
  }
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &buffer);
    return 0;
  }
  buffers_.emplace(clip.get(), Buffer{clip, buffer});
  return buffer;
}

ALuint OpenAlAudioOutput::voiceOf(const engine::AudioSource& source) const {
  for (const Voice& voice : voices_) {
    if (voice.source == &source && !voice.life.expired()) return voice.alSource;
  }
  return 0;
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
