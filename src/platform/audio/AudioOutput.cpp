#include "platform/audio/AudioOutput.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "platform/audio/Hearing.h"

namespace platform {

namespace {

// Placement changes smaller than this are not worth a call into the mixer.
constexpr float kPanEpsilon = 1e-3F;

}  // namespace

void AudioOutput::update(engine::Engine& engine) {
  now_ = engine.time().time();
  // Starts and stops fall on the update nearest to when they are heard.
  halfFrame_ = engine.time().deltaTime() / 2;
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
      voice = &voices_.emplace_back();
      voice->source = &source;
      voice->life = source.lifetime().watch();
    }
    voice->seen = true;
    follow(*voice, source, camera, audible);
  }

  // A source that went away leaves its sound on the way to the listener; a voice that has
  // nothing more to play goes back to the device. Swapping with the last keeps the walk free of
  // allocation.
  for (std::size_t i = 0; i < voices_.size();) {
    Voice& voice = voices_[i];
    if (voice.source != nullptr && !voice.seen) {
      voice.source = nullptr;
      scheduleStop(voice);
    }
    if (advance(voice)) {
      ++i;
      continue;
    }
    if (voice.id != 0) closeVoice(voice.id);
    voice = std::move(voices_.back());
    voices_.pop_back();
  }
}

AudioOutput::Voice* AudioOutput::voiceFor(const engine::AudioSource& source) {
  for (Voice& voice : voices_) {
    if (voice.source == &source && !voice.life.expired()) return &voice;
  }
  return nullptr;
}

AudioOutput::VoiceId AudioOutput::voiceOf(const engine::AudioSource& source) const {
  for (const Voice& voice : voices_) {
    if (voice.source == &source && !voice.life.expired()) return voice.id;
  }
  return 0;
}

void AudioOutput::closeAll() {
  for (Voice& voice : voices_) {
    if (voice.id != 0) closeVoice(voice.id);
  }
  voices_.clear();
}

void AudioOutput::follow(Voice& voice, const engine::AudioSource& source,
                         const engine::Camera* camera, bool audible) {
  if (!audible) {
    scheduleStop(voice);
    // A source stopped while inactive only sounds again after another play().
    voice.serial = source.playSerial();
    return;
  }
  const bool restart = voice.serial != source.playSerial();
  if (restart && voice.id == 0) voice.id = openVoice();
  if (voice.id == 0) {
    // Out of voices: this play() is left out rather than retried every frame.
    voice.serial = source.playSerial();
    return;
  }

  // The mix is set before a start, so the first samples mixed already have it (a voice the
  // device hands out again still carries the last sound's).
  const Hearing heard = hear(source, camera);
  const Mix mix{std::clamp(source.volume, 0.0F, 1.0F) * heard.level, heard.pan, source.loop};
  if (mix.gain != voice.mix.gain || mix.loop != voice.mix.loop ||
      std::abs(mix.pan - voice.mix.pan) > kPanEpsilon) {
    mixVoice(voice.id, mix);
    voice.mix = mix;
  }
  if (!restart) return;

  voice.serial = source.playSerial();
  voice.clip = source.clip;
  voice.delay = heard.delay;
  // A source already under way when it is first seen (the output came later) played before this
  // update; it joins in where its sound has got to. A fresh play() is heard from the start.
  voice.playedAt = now_ - source.playbackTime();
  const double heardAt = voice.playedAt + voice.delay;
  const double length = voice.clip->length();
  voice.offset = heardAt < now_ && length > 0 ? std::fmod(now_ - heardAt, length) : 0.0;
  voice.startAt = std::max(heardAt, now_);
  // The new sound takes the voice over; a stop of the last one still on its way comes first.
  if (voice.stopAt != kNever && voice.stopAt > voice.startAt) voice.stopAt = kNever;
}

void AudioOutput::scheduleStop(Voice& voice) {
  if (!voice.sounding && voice.startAt == kNever) return;
  if (voice.stopAt == kNever) voice.stopAt = now_ + voice.delay;
}

bool AudioOutput::advance(Voice& voice) {
  if (voice.startAt != kNever && voice.startAt <= now_ + halfFrame_) {
    voice.startAt = kNever;
    if (voice.id != 0 && voice.clip) {
      startVoice(voice.id, {voice.clip, voice.offset, voice.playedAt});
      voice.sounding = true;
    }
  }
  if (voice.stopAt != kNever && voice.stopAt <= now_ + halfFrame_) {
    voice.stopAt = kNever;
    if (voice.sounding) stopVoice(voice.id);
    voice.sounding = false;
  }
  return voice.source != nullptr || voice.sounding || voice.startAt != kNever;
}

}  // namespace platform
