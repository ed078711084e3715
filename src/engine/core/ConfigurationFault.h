#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// Missing or malformed content (an unknown scene, resource or asset type). It is a fault of the
// build, not of play: the app reports it with the name of what is missing and stops.
class ConfigurationFault : public std::runtime_error {
 public:
  explicit ConfigurationFault(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace engine
