#pragma once

namespace engine {
class Engine;
}

namespace platform {

// Where the world's audio sources are heard: a sound device, or nothing.
class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  // After each frame: brings the device in line with the world's audio sources.
  virtual void update(engine::Engine& engine) = 0;
  // While the game is paused nothing is heard; on resume every sound goes on where it stopped.
  virtual void setPaused(bool /*paused*/) {}
};

}  // namespace platform
