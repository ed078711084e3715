#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {
class AudioSource;
class Camera;
class Engine;
}  // namespace engine

namespace platform {

// Where the world's audio sources are heard: a sound device, or nothing.
//
// Every engine source that plays gets a voice of the device, given back when the source goes
// away; a voice starts when its source's playSerial changes (a play() call) and stops when the
// engine says the source stopped, or when the source's object is inactive. Gain, looping and
// stereo placement follow the source every update.
//
// The listener is the main camera. A placed source is heard from its place (Hearing): its voice
// starts as long after the play() as the sound takes to arrive, and goes on as long after the
// source stops or goes away, so what is heard is what the source played, late by its distance.
class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  AudioOutput() { voices_.reserve(kVoiceCapacity); }
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  // After each frame: brings what is heard in line with the world's audio sources.
  virtual void update(engine::Engine& engine);

  // While the game is paused nothing is heard; on resume every sound goes on where it stopped.
  virtual void setPaused(bool /*paused*/) {}

  // Voices in use, sounds on their way to the listener included.
  std::size_t voiceCount() const { return voices_.size(); }

 protected:
  using VoiceId = std::uint32_t;                     // 0: no voice
  static constexpr std::size_t kVoiceCapacity = 32;  // room for a busy show without growing

  struct Mix {
    float gain = 1;  // the source's volume times what its distance leaves of it
    float pan = 0;   // -1 far left .. 1 far right
    bool loop = false;
  };
  struct Start {
    const std::shared_ptr<const engine::AudioClip>& clip;
    double offset;    // seconds into the clip
    double playedAt;  // engine time of the play() that this start is heard from
  };

  // 0 when the device has no voice free; that play() is then left out.
  virtual VoiceId openVoice() = 0;
  // Stopped, and free for another sound.
  virtual void closeVoice(VoiceId voice) = 0;
  // Before a start, and whenever the mix changes.
  virtual void mixVoice(VoiceId voice, const Mix& mix) = 0;
  virtual void startVoice(VoiceId voice, const Start& start) = 0;
  virtual void stopVoice(VoiceId voice) = 0;

  // Engine time of the update under way.
  double now() const { return now_; }
  // The voice that plays `source`, 0 when it has none.
  VoiceId voiceOf(const engine::AudioSource& source) const;
  // Closes every voice; a device calls it before it goes away.
  void closeAll();

 private:
  static constexpr double kNever = -1;

  struct Voice {
    const engine::AudioSource* source = nullptr;  // null once the source is gone
    std::weak_ptr<char> life;  // tells a source from a later one at the same address
    VoiceId id = 0;
    std::uint64_t serial = 0;
    bool seen = false;
    bool sounding = false;  // started on the device and not stopped since
    Mix mix{-1, 0, false};
    std::shared_ptr<const engine::AudioClip> clip;
    double offset = 0;
    double playedAt = 0;
    double delay = 0;
    double startAt = kNever;  // engine time the pending start is heard
    double stopAt = kNever;   // engine time the pending stop is heard
  };

  void follow(Voice& voice, const engine::AudioSource& source, const engine::Camera* camera,
              bool audible);
  void scheduleStop(Voice& voice);
  // Starts and stops that have reached the listener; false once an orphan has played out.
  bool advance(Voice& voice);
  Voice* voiceFor(const engine::AudioSource& source);

  std::vector<Voice> voices_;
  double now_ = 0;
  double halfFrame_ = 0;
};

}  // namespace platform
