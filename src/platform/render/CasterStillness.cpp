#include "platform/render/CasterStillness.h"

#include <cstring>

namespace platform {

namespace {

// A strong mix of one key, so that the sum over a set changes when any member does.
std::uint64_t mixed(std::uint64_t value) {
  value ^= value >> 33;
  value *= 0xff51afd7ed558ccdULL;
  value ^= value >> 33;
  value *= 0xc4ceb9fe1a85ec53ULL;
  value ^= value >> 33;
  return value;
}

}  // namespace

void CasterStillness::beginFrame() {
  ++frame_;
  building_ = 0;
}

bool CasterStillness::note(const void* key, const glm::mat4& model) {
  auto [found, added] = casters_.try_emplace(key);
  Caster& caster = found->second;
  if (!added && caster.seen == frame_) return caster.stillFrames >= kStillFrames;
  if (added) {
    // Most of what appears stands still (a theme's scenery, a new level's cracker): it is taken
    // as still from its first frame, so a scene that has just loaded is drawn into the kept map
    // at once instead of into the every-frame map for kStillFrames frames. What then moves
    // leaves the set and must stand still again for kStillFrames frames to come back.
    caster.model = model;
    caster.stillFrames = kStillFrames;
  } else if (std::memcmp(&caster.model, &model, sizeof model) != 0) {
    caster.model = model;
    caster.stillFrames = 0;
  } else if (caster.stillFrames < kStillFrames) {
    ++caster.stillFrames;
  }
  caster.seen = frame_;
  const bool still = caster.stillFrames >= kStillFrames;
  if (still) building_ += mixed(reinterpret_cast<std::uintptr_t>(key));
  return still;
}

void CasterStillness::endFrame() {
  std::erase_if(casters_, [this](const auto& entry) { return entry.second.seen != frame_; });
  signature_ = building_;
}

}  // namespace platform
