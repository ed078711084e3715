#pragma once

#include <memory>
#include <vector>

#include <SDL.h>

#include "engine/app/Haptics.h"
#include "platform/haptics/GameControllers.h"

namespace platform {

// The haptic presets as rumbles of connected game controllers. A request rumbles only when it
// asks for controllers; its controllerId is -1 for every connected controller, else the index
// of one in the order they were connected (0 is the first still connected). With none
// connected a request does nothing.
class RumbleHaptics : public engine::Haptics {
 public:
  // SDL's controllers.
  RumbleHaptics();
  explicit RumbleHaptics(std::unique_ptr<GameControllers> controllers);
  ~RumbleHaptics() override;
  RumbleHaptics(const RumbleHaptics&) = delete;
  RumbleHaptics& operator=(const RumbleHaptics&) = delete;

  // Controller added/removed events (needs SDL_INIT_GAMECONTROLLER); others are ignored.
  void handle(const SDL_Event& event);
  void play(const engine::HapticRequest& request) override;

  // Instance ids of the connected controllers, in the order they were connected.
  const std::vector<int>& connected() const { return connected_; }

 private:
  std::unique_ptr<GameControllers> controllers_;
  std::vector<int> connected_;
};

}  // namespace platform
