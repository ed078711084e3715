#pragma once

#include <unordered_map>

#include <SDL.h>

#include "platform/haptics/GameControllers.h"

namespace platform {

// SDL's game controllers (SDL_INIT_GAMECONTROLLER must be up while one is open).
class SdlGameControllers : public GameControllers {
 public:
  SdlGameControllers() = default;
  ~SdlGameControllers() override;
  SdlGameControllers(const SdlGameControllers&) = delete;
  SdlGameControllers& operator=(const SdlGameControllers&) = delete;

  std::optional<int> open(int deviceIndex) override;
  void close(int instanceId) override;
  void rumble(int instanceId, const RumblePattern& pattern) override;

 private:
  std::unordered_map<int, SDL_GameController*> open_;
};

}  // namespace platform
