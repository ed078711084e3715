/*
 * Builds scene objects in layers, so one call gives scene code a placed element. `object` creates
 * and places; `panel` adds a rect to that, `image` and `text` put something to draw on a panel,
 * and `button` makes an image clickable. `mesh` branches off from `object` for solid shapes. No
 * state is kept here between calls, and the references returned let callers go on adjusting what
 * was made.
 */
#include "content/scene/SceneKit.h"

#include "content/pictures/Pictures.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace content::kit {

engine::SceneObject& object(engine::Engine& engine, std::string name, engine::SceneObject* parent,
                            glm::vec3 localPosition) {
  // A null parent passes no transform on; LoadingCanvas is made this way.
  engine::SceneObject& created =
      engine.createObject(std::move(name), parent != nullptr ? &parent->transform() : nullptr);
  created.transform().setLocalPosition(localPosition);
  return created;
}

std::shared_ptr<const engine::Material> material(std::string name, glm::vec4 color,
                                                 glm::vec3 emission) {
  // Each call makes a new material, even under a repeated name: the pinwheel's six blades get six
  // materials with three names between them.
  auto made = std::make_shared<engine::Material>();
  made->name = std::move(name);
  made->color = color;
  made->emission = emission;
  return made;
}

engine::SceneObject& mesh(engine::Engine& engine, std::string name, engine::SceneObject& parent,
                          engine::Primitive primitive, glm::vec3 localPosition, glm::vec3 scale,
                          std::shared_ptr<const engine::Material> look) {
  engine::SceneObject& made = object(engine, std::move(name), &parent, localPosition);
  made.transform().setLocalScale(scale);
  auto& renderer = made.addComponent<engine::MeshRenderer>();
  renderer.mesh = primitive;
  renderer.material = std::move(look);
  return made;
}

std::shared_ptr<const engine::Sprite> picture(std::string name, int width, int height) {
  return paintedPicture(name, width, height);
}

engine::SceneObject& panel(engine::Engine& engine, std::string name, engine::SceneObject& parent,
                           glm::vec2 position, glm::vec2 size) {
  // Offsets add up through nested panels: BarStart at x -360 with Spark at 720 inside it puts the
  // spark 360 right of the bar's centre, the end of a 720 wide bar.
  engine::SceneObject& made = object(engine, std::move(name), &parent, {position, 0});
  made.addComponent<engine::RectTransform>().setSizeDelta(size);
  return made;
}

engine::Image& image(engine::Engine& engine, std::string name, engine::SceneObject& parent,
                     glm::vec2 position, glm::vec2 size,
                     std::shared_ptr<const engine::Sprite> sprite, glm::vec4 color) {
  engine::SceneObject& made = panel(engine, std::move(name), parent, position, size);
  auto& shown = made.addComponent<engine::Image>();
  shown.setSprite(std::move(sprite));
  shown.setColor(color);
  return shown;
}

engine::Text& text(engine::Engine& engine, std::string name, engine::SceneObject& parent,
                   glm::vec2 position, glm::vec2 size, std::string value, int fontSize) {
  engine::SceneObject& made = panel(engine, std::move(name), parent, position, size);
  auto& label = made.addComponent<engine::Text>();
  label.setText(value);
  label.setFontSize(fontSize);
  // A label often lies over a button, as Price does, and must not take the tap meant for it.
  label.setRaycastTarget(false);
  return label;
}

engine::Button& button(engine::Engine& engine, std::string name, engine::SceneObject& parent,
                       glm::vec2 position, glm::vec2 size,
                       std::shared_ptr<const engine::Sprite> sprite) {
  engine::Image& face = image(engine, std::move(name), parent, position, size, std::move(sprite));
  // The button shares its image's object, so labels parented to that object move with both.
  return face.object().addComponent<engine::Button>();
}

}  // namespace content::kit
