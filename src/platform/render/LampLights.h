#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include <glm/glm.hpp>

namespace engine {
class Engine;
}

namespace platform {

// One lamp of the scenery as the renderer lights it.
struct LampLight {
  glm::vec3 position{0};
  glm::vec3 emission{0};  // its mesh's
  float size = 0;         // the object's largest scale
};

// The lamps (engine::Lamp) whose mesh is shown and glows, nearest the eye first: the point
// lights of a draw are few, so only the nearest kMaxLamps light the square.
class LampLights {
 public:
  static constexpr std::size_t kMaxLamps = 4;

  // Allocation-free once the list has grown.
  void collect(const engine::Engine& engine, glm::vec3 eye);
  void clear() { lamps_.clear(); }
  std::span<const LampLight> lamps() const { return lamps_; }

 private:
  std::vector<LampLight> lamps_;
};

}  // namespace platform
