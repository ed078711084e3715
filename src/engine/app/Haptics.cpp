/*
 * Passes a component's preset request unchanged to the engine's haptics.
 */
#include "engine/app/Haptics.h"

#include "engine/core/Engine.h"

namespace engine {

void HapticPresetPlayer::playPreset(const HapticRequest& request) {
  engine().haptics().play(request);
}

}  // namespace engine
