#pragma once

#include <string>

#include "engine/core/Component.h"

namespace game {

// The one way the game writes a coin count: small counts as they are, large ones as a short
// label with a thousands suffix ("1.5k", "12.35m", "2.15B"). The labels always use a point as the
// decimal separator, whatever the device's number format. Stateless; it sits among the
// controllers but is only ever called through its static operations.
class NumberSystem : public engine::Component {
 public:
  static std::string GetAbreviation(int value);

 private:
  // Decimal digits of a positive value; 0 for 0 and below.
  static int GetNumberOfDigits(int value);
};

}  // namespace game
