#pragma once

#include <glm/glm.hpp>

namespace engine {
class AudioSource;
class Camera;
}  // namespace engine

namespace platform {

// How a listener at the camera hears one source: to which side, how loud for its distance and
// how late. World units are metres.
struct Hearing {
  static constexpr double kSpeedOfSound = 343;  // metres per second, in air
  // Up to this distance (about a near view's) a sound is heard at its own level; beyond it the
  // level falls as the inverse of the distance, softened by kRolloff so that a view three times
  // as far is not too quiet (some 5 dB down).
  static constexpr float kFullLevelDistance = 5;
  static constexpr float kRolloff = 0.5F;

  float pan = 0;     // -1 far left .. 1 far right
  float level = 1;   // 0..1, what the distance leaves of the source's volume
  double delay = 0;  // seconds from the play() to the sound reaching the listener
};

// The level a sound keeps at `metres` from the listener.
float distanceLevel(float metres);

// A placed source is heard from its place; an unplaced one, and every source when there is no
// camera, at full level and at once, to the side its object is seen on.
Hearing hear(const engine::AudioSource& source, const engine::Camera* camera);

}  // namespace platform
