#include "platform/haptics/SdlGameControllers.h"

namespace platform {

SdlGameControllers::~SdlGameControllers() {
  for (auto& [id, controller] : open_)
    SDL_GameControllerClose(controller);
}

std::optional<int> SdlGameControllers::open(int deviceIndex) {
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (controller == nullptr) return std::nullopt;
  const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
  if (id < 0) {
    SDL_GameControllerClose(controller);
    return std::nullopt;
  }
  // SDL counts opens: a controller announced twice is held once.
  if (!open_.emplace(id, controller).second) SDL_GameControllerClose(controller);
  return id;
}

void SdlGameControllers::close(int instanceId) {
  const auto found = open_.find(instanceId);
  if (found == open_.end()) return;
  SDL_GameControllerClose(found->second);
  open_.erase(found);
}

void SdlGameControllers::rumble(int instanceId, const RumblePattern& pattern) {
  const auto found = open_.find(instanceId);
  if (found == open_.end()) return;
  // A controller without motors says so with an error; a haptic is fire-and-forget either way.
  SDL_GameControllerRumble(found->second, pattern.lowFrequency, pattern.highFrequency,
                           pattern.durationMs);
}

}  // namespace platform
