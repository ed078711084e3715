#pragma once

#include <stdexcept>

namespace platform {

// The game window cannot be opened (no display, no GL ES 3 driver). main() prints the message
// and exits with status 1.
class WindowError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace platform
