#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;

// The scene list: each scene is built by a content function registered under a name and,
// optionally, a build index. Loading one replaces every object that is not persistent; the load
// takes effect at the end of the frame in which it was requested (the last request wins).
class Scenes {
 public:
  using Builder = std::function<void(Engine&)>;
  static constexpr int kNoBuildIndex = -1;

  void add(std::string name, int buildIndex, Builder builder);
  bool has(std::string_view name) const;
  bool has(int buildIndex) const;

  // Unknown scenes are configuration faults, thrown at the request so the caller is named.
  void load(std::string_view name);
  void load(int buildIndex);

  bool loadRequested() const { return pending_.has_value(); }
  std::string_view activeName() const;
  int activeBuildIndex() const;
  // Completed loads since start-up, for tests and diagnostics.
  std::size_t loadCount() const { return loadCount_; }

  // Frame function only: the scene to build now, if one was requested.
  const Builder* takePendingLoad();

 private:
  struct Entry {
    std::string name;
    int buildIndex;
    Builder builder;
  };

  std::vector<Entry> scenes_;
  std::optional<std::size_t> pending_;
  std::optional<std::size_t> active_;
  std::size_t loadCount_ = 0;
};

}  // namespace engine
