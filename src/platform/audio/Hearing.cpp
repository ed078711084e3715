/*
 * Turns a source's place and the camera into the pan, level and delay that AudioOutput mixes and
 * schedules with; a source without a place, or a world without a camera, gets only a pan.
 */
#include "platform/audio/Hearing.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "platform/audio/StereoPan.h"

namespace platform {

float distanceLevel(float metres) {
  if (!(metres > Hearing::kFullLevelDistance)) return 1;  // also a distance that is not a number
  if (std::isinf(metres)) return 0;
  const float beyond = metres - Hearing::kFullLevelDistance;
  // At 15 m, beyond is 10 and the level is 5 / (5 + 0.5 * 10) = 0.5; just past 5 m it is still
  // about 1, so the level falls without a step.
  return Hearing::kFullLevelDistance / (Hearing::kFullLevelDistance + Hearing::kRolloff * beyond);
}

Hearing hear(const engine::AudioSource& source, const engine::Camera* camera) {
  Hearing heard;
  if (!source.place || camera == nullptr) {
    heard.pan = sourcePan(source, camera);
    return heard;
  }
  const glm::vec3 place = *source.place;
  heard.pan = stereoPan(camera->worldToScreenPoint(place),
                        static_cast<float>(camera->object().engine().screen().width));
  const float metres = glm::length(place - camera->transform().position());
  // Level 1 and delay 0 stay: a delay that is not finite would give a start time that never comes.
  if (!std::isfinite(metres)) return heard;
  heard.level = distanceLevel(metres);
  heard.delay = metres / Hearing::kSpeedOfSound;
  return heard;
}

}  // namespace platform
