#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Digest.h"

namespace engine {

// Plays a clip. Headless it is timed but silent: it is playing from play() until the clip's
// length has passed (for ever when looping). The audio backend plays what it finds here.
class AudioSource : public Component {
 public:
  std::shared_ptr<const AudioClip> clip;
  float volume = 1;  // 0..1
  bool loop = false;
  bool playOnAwake = false;
  // Where in the world the sound is made, in metres. A placed sound is heard from there: to the
  // side it is seen on, quieter the further it is, and as late as sound takes to cover the way.
  // Unplaced sounds (music, the interface) are heard at full level, as their object is seen.
  std::optional<glm::vec3> place;

  void play();
  void stop();
  bool isPlaying() const { return playing_; }
  // Seconds into the clip.
  double playbackTime() const { return position_; }
  // Counts play() calls, so a backend can tell a restart from a sound that goes on.
  std::uint64_t playSerial() const { return playSerial_; }

  // Frame function only. The frame a sound starts in does not count towards its length.
  void advance(double deltaSeconds, std::int64_t frame);

 protected:
  void awake() override;
  void onDisable() override { stop(); }

 private:
  bool playing_ = false;
  double position_ = 0;
  std::int64_t startedFrame_ = -1;
  std::uint64_t playSerial_ = 0;

 public:
  // What a replay compares besides the transform.
  void digest(Digest& out) const override {
    out.add("playing", playing_);
    out.add("position", position_);
  }
};

// What was played, for tests: recorded only while enabled.
struct PlayedSound {
  std::string clip;
  float volume;
  bool loop;
  std::int64_t frame;
  std::optional<glm::vec3> place;
};

class AudioPlayLog {
 public:
  void setRecording(bool recording) { recording_ = recording; }
  bool recording() const { return recording_; }
  void record(PlayedSound sound) {
    if (recording_) sounds_.push_back(std::move(sound));
  }
  const std::vector<PlayedSound>& sounds() const { return sounds_; }
  void clear() { sounds_.clear(); }

 private:
  bool recording_ = false;
  std::vector<PlayedSound> sounds_;
};

}  // namespace engine
