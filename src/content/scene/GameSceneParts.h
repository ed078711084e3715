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
// A firework seller's pinwheel on a pole at the side of the square, always turning.
void buildPinwheel(engine::Engine& engine, engine::SceneObject& city);
// The second camera rig follows the first while the view may turn, with cinders in the air
// before the view.
void buildViewFollower(engine::Engine& engine, engine::SceneObject& secondRig,
                       engine::SceneObject& cameraRig);
// The store's entries and pagers inside its two tab panels.
void buildStorePanels(engine::Engine& engine, engine::SceneObject& themePanel,
                      engine::SceneObject& lighterPanel);

}  // namespace content
