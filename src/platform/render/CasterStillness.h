#pragma once

#include <cstdint>
#include <unordered_map>

#include <glm/glm.hpp>

namespace platform {

// Tells the shadow casters that stand still from those that move, so that the still ones are
// drawn into a shadow map once and kept, and only the moving ones are drawn every frame. A new
// caster counts as still from its first frame; one that moves stops being still, and is still
// again once its placement has not changed for kStillFrames frames in a row. The still set's
// signature changes whenever a caster joins or leaves it, which is when the kept map must be
// drawn again.
class CasterStillness {
 public:
  static constexpr int kStillFrames = 12;

  // Starts a frame's round of notes.
  void beginFrame();
  // Notes where a caster (any stable key: its renderer) stands this frame; true when it is still.
  bool note(const void* key, const glm::mat4& model);
  // Forgets the casters not noted this frame and closes the round.
  void endFrame();
  // Changes whenever the set of still casters does (what they are, not only how many).
  std::uint64_t stillSignature() const { return signature_; }

 private:
  struct Caster {
    glm::mat4 model{1};
    int stillFrames = 0;
    std::uint64_t seen = 0;
  };
  std::unordered_map<const void*, Caster> casters_;
  std::uint64_t frame_ = 0;
  std::uint64_t signature_ = 0;
  std::uint64_t building_ = 0;
};

}  // namespace platform
