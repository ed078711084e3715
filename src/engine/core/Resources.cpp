/*
 * Registers and looks up template builders by path; a lookup that fails throws, so callers unsure
 * of a path ask hasTemplate() first.
 */
#include "engine/core/Resources.h"

namespace engine {

void Resources::addTemplate(std::string path, TemplateBuilder builder) {
  // Adding a path again replaces its earlier builder.
  templates_.insert_or_assign(std::move(path), std::move(builder));
}

bool Resources::hasTemplate(std::string_view path) const {
  return templates_.find(path) != templates_.end();
}

const TemplateBuilder& Resources::templateAt(std::string_view path) const {
  const auto found = templates_.find(path);
  if (found == templates_.end()) {
    throw ConfigurationFault("no template at \"" + std::string(path) + "\"");
  }
  return found->second;
}

}  // namespace engine
