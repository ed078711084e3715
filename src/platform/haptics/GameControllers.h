#pragma once

#include <optional>

#include "platform/haptics/RumblePattern.h"

namespace platform {

// The game controllers a rumble can go to, by instance id (the id SDL reports for a controller
// for as long as it stays connected).
class GameControllers {
 public:
  virtual ~GameControllers() = default;
  // Opens the controller at that device index (as a "controller added" event names it); its
  // instance id, or nothing when it cannot be opened.
  virtual std::optional<int> open(int deviceIndex) = 0;
  virtual void close(int instanceId) = 0;
  virtual void rumble(int instanceId, const RumblePattern& pattern) = 0;
};

}  // namespace platform
