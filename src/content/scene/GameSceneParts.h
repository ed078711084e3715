#pragma once

#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class Engine;
class SceneObject;
class ParticleEffect;
}  // namespace engine

namespace game {
class RotateManage;
}

namespace content {

// The UI of the game scene (both canvases under "MainParentObj") and the UIManager that holds
// it together with the square's objects.
struct SquareObjects {
  engine::SceneObject* root;
  std::vector<engine::Ref<engine::SceneObject>> spectators;
  engine::SceneObject* cameraRig;
  engine::SceneObject* secondRig;
  game::RotateManage* view;
};

void buildInterface(engine::Engine& engine, const SquareObjects& square);
// The store's entries and pagers inside its two tab panels.
void buildStorePanels(engine::Engine& engine, engine::SceneObject& themePanel,
                      engine::SceneObject& lighterPanel);

}  // namespace content
