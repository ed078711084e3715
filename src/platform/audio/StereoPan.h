#pragma once

#include <glm/glm.hpp>

namespace engine {
class AudioSource;
class Camera;
}  // namespace engine

namespace platform {

// Left-right placement of a sound by where it is seen: -1 at the viewport's left edge, 1 at its
// right edge, 0 in the middle. `screenPoint` is a camera's screen point (pixels, z the depth);
// what is behind the camera, in its plane, or not a number is placed in the middle.
float stereoPan(glm::vec3 screenPoint, float viewportWidth);

// The pan of a source's object in `camera`'s view. Sounds of UI objects (on a canvas), and every
// sound when there is no camera, are placed in the middle.
float sourcePan(const engine::AudioSource& source, const engine::Camera* camera);

// A listener-relative position for `pan` on the unit circle in front of the listener, so the
// distance, and with it the loudness, is the same wherever the sound is placed.
glm::vec3 panPosition(float pan);

}  // namespace platform
