/*
 * Keeps the instance ids of opened controllers in connection order and sends rumbles to them.
 * handle() changes the list as SDL's device events arrive, and play() turns a preset into a
 * pattern for one controller or the whole list. A listed controller stays open until its removed
 * event or the destructor closes it.
 */
#include "platform/haptics/RumbleHaptics.h"

#include <algorithm>

#include "platform/haptics/RumblePattern.h"
#include "platform/haptics/SdlGameControllers.h"

namespace platform {

RumbleHaptics::RumbleHaptics() : RumbleHaptics(std::make_unique<SdlGameControllers>()) {}

RumbleHaptics::RumbleHaptics(std::unique_ptr<GameControllers> controllers)
    : controllers_(std::move(controllers)) {}

RumbleHaptics::~RumbleHaptics() {
  for (int id : connected_)
    controllers_->close(id);
}

void RumbleHaptics::handle(const SDL_Event& event) {
  if (event.type == SDL_CONTROLLERDEVICEADDED) {
    // An added event names a device index; everything after it names the instance id.
    const std::optional<int> id = controllers_->open(event.cdevice.which);
    // An id listed twice would be rumbled twice by a request for every controller, and closed
    // twice.
    if (id && std::find(connected_.begin(), connected_.end(), *id) == connected_.end()) {
      connected_.push_back(*id);
    }
  } else if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
    const auto found = std::find(connected_.begin(), connected_.end(), event.cdevice.which);
    if (found == connected_.end()) return;
    controllers_->close(*found);
    // Later controllers move down one index: with ids 4, 7, 9, removing 4 makes index 0 mean 7.
    connected_.erase(found);
  }
}

void RumbleHaptics::play(const engine::HapticRequest& request) {
  if (!request.rumbleControllers || connected_.empty()) return;
  const RumblePattern pattern = rumblePattern(request.preset);
  if (request.controllerId == -1) {
    for (int id : connected_)
      controllers_->rumble(id, pattern);
    return;
  }
  // A negative id wraps to a huge index here, so the sign is tested as well before the lookup.
  const auto index = static_cast<std::size_t>(request.controllerId);
  if (request.controllerId >= 0 && index < connected_.size())
    controllers_->rumble(connected_[index], pattern);
}

}  // namespace platform
