#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Engine;
class SceneObject;
class Text;
class Image;
class Button;
}  // namespace engine

// Small builders for content: they keep scene code to what is placed where.
namespace content::kit {

engine::SceneObject& object(engine::Engine& engine, std::string name,
                            engine::SceneObject* parent = nullptr,
                            glm::vec3 localPosition = {0, 0, 0});

std::shared_ptr<const engine::Material> material(std::string name, glm::vec4 color,
                                                 glm::vec3 emission = {0, 0, 0});

// A child with a mesh, placed and sized in its parent's space.
engine::SceneObject& mesh(engine::Engine& engine, std::string name, engine::SceneObject& parent,
                          engine::Primitive primitive, glm::vec3 localPosition, glm::vec3 scale,
                          std::shared_ptr<const engine::Material> look);

// The game's picture of that name (content/pictures), painted the first time it is drawn.
std::shared_ptr<const engine::Sprite> picture(std::string name, int width, int height);

// UI elements in canvas units: the rect is centred on `position` in the parent's space.
engine::SceneObject& panel(engine::Engine& engine, std::string name, engine::SceneObject& parent,
                           glm::vec2 position, glm::vec2 size);
engine::Image& image(engine::Engine& engine, std::string name, engine::SceneObject& parent,
                     glm::vec2 position, glm::vec2 size,
                     std::shared_ptr<const engine::Sprite> sprite = nullptr,
                     glm::vec4 color = {1, 1, 1, 1});
engine::Text& text(engine::Engine& engine, std::string name, engine::SceneObject& parent,
                   glm::vec2 position, glm::vec2 size, std::string value, int fontSize);
engine::Button& button(engine::Engine& engine, std::string name, engine::SceneObject& parent,
                       glm::vec2 position, glm::vec2 size,
                       std::shared_ptr<const engine::Sprite> sprite = nullptr);

}  // namespace content::kit
