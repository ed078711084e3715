/*
 * Times playback without a device: play() stamps the starting frame, which advance() then skips.
 */
#include "engine/audio/AudioSource.h"

#include "engine/core/Engine.h"

namespace engine {

void AudioSource::awake() {
  if (playOnAwake) play();
}

void AudioSource::play() {
  playing_ = clip != nullptr;
  position_ = 0;
  startedFrame_ = engine().time().frameCount();
  ++playSerial_;
  if (clip) engine().audioLog().record({clip->name, volume, loop, startedFrame_, place});
}

void AudioSource::stop() {
  playing_ = false;
  position_ = 0;
}

void AudioSource::advance(double deltaSeconds, std::int64_t frame) {
  if (!playing_ || frame == startedFrame_ || !clip) return;
  position_ += deltaSeconds;
  const double length = clip->length();
  if (position_ < length) return;
  // An empty clip stops even when looping, since subtracting zero would never end.
  if (loop && length > 0) {
    // Overshoot carries over: 2.5 s into a 1 s clip becomes 0.5.
    while (position_ >= length)
      position_ -= length;
  } else {
    stop();
  }
}

}  // namespace engine
