#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/core/ConfigurationFault.h"

namespace engine {

class Engine;
class SceneObject;

// Builds one instance of a template and returns its root object.
using TemplateBuilder = std::function<SceneObject&(Engine&)>;

// Content by path: templates of objects ("Coin", "Crackers/Cracker-12") and shared assets such
// as animation sets, materials, pictures and sound clips. A missing path, or an asset of another
// type, is a configuration fault naming the path.
class Resources {
 public:
  void addTemplate(std::string path, TemplateBuilder builder);
  bool hasTemplate(std::string_view path) const;
  const TemplateBuilder& templateAt(std::string_view path) const;

  template <class T>
  void addAsset(std::string path, std::shared_ptr<const T> asset) {
    assets_.insert_or_assign(std::move(path), Asset{std::type_index(typeid(T)), std::move(asset)});
  }
  bool hasAsset(std::string_view path) const { return assets_.find(path) != assets_.end(); }

  template <class T>
  std::shared_ptr<const T> load(std::string_view path) const {
    const auto found = assets_.find(path);
    if (found == assets_.end()) {
      throw ConfigurationFault("no resource at \"" + std::string(path) + "\"");
    }
    if (found->second.type != std::type_index(typeid(T))) {
      throw ConfigurationFault("resource \"" + std::string(path) + "\" is of another type");
    }
    return std::static_pointer_cast<const T>(found->second.value);
  }

 private:
  struct Asset {
    std::type_index type;
    std::shared_ptr<const void> value;
  };

  std::map<std::string, TemplateBuilder, std::less<>> templates_;
  std::map<std::string, Asset, std::less<>> assets_;
};

}  // namespace engine
