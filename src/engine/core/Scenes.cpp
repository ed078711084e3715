/*
 * Keeps the scene list and a two-step load: load() only records a position in the list, and
 * takePendingLoad() later makes it the active scene and hands out its builder. Positions stay
 * valid because scenes are only ever appended.
 */
#include "engine/core/Scenes.h"

#include <algorithm>

#include "engine/core/ConfigurationFault.h"

namespace engine {

void Scenes::add(std::string name, int buildIndex, Builder builder) {
  if (has(name)) throw ConfigurationFault("scene \"" + name + "\" is registered twice");
  // Any number of scenes may go without a build index; only real indices must be unique.
  if (buildIndex != kNoBuildIndex && has(buildIndex)) {
    throw ConfigurationFault("build index " + std::to_string(buildIndex) + " is taken");
  }
  scenes_.push_back({std::move(name), buildIndex, std::move(builder)});
}

bool Scenes::has(std::string_view name) const {
  return std::any_of(scenes_.begin(), scenes_.end(),
                     [&](const Entry& entry) { return entry.name == name; });
}

bool Scenes::has(int buildIndex) const {
  return buildIndex != kNoBuildIndex &&
         std::any_of(scenes_.begin(), scenes_.end(),
                     [&](const Entry& entry) { return entry.buildIndex == buildIndex; });
}

void Scenes::load(std::string_view name) {
  const auto found = std::find_if(scenes_.begin(), scenes_.end(),
                                  [&](const Entry& entry) { return entry.name == name; });
  if (found == scenes_.end())
    throw ConfigurationFault("no scene named \"" + std::string(name) + "\"");
  // Overwrites an earlier request that has not been taken yet; a failed lookup throws above and
  // leaves that request standing.
  pending_ = static_cast<std::size_t>(found - scenes_.begin());
}

void Scenes::load(int buildIndex) {
  const auto found = std::find_if(scenes_.begin(), scenes_.end(), [&](const Entry& entry) {
    // Without the first test, load(-1) would match the first scene registered without an index.
    return buildIndex != kNoBuildIndex && entry.buildIndex == buildIndex;
  });
  if (found == scenes_.end()) {
    throw ConfigurationFault("no scene with build index " + std::to_string(buildIndex));
  }
  pending_ = static_cast<std::size_t>(found - scenes_.begin());
}

std::string_view Scenes::activeName() const {
  return active_ ? std::string_view(scenes_[*active_].name) : std::string_view{};
}

int Scenes::activeBuildIndex() const {
  return active_ ? scenes_[*active_].buildIndex : kNoBuildIndex;
}

const Scenes::Builder* Scenes::takePendingLoad() {
  if (!pending_) return nullptr;
  // The state changes before the caller runs the builder, so activeName() already gives the new
  // scene during the build, and a load requested there stays pending for the next take.
  active_ = pending_;
  pending_.reset();
  ++loadCount_;
  return &scenes_[*active_].builder;
}

}  // namespace engine
