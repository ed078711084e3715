#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"

namespace engine {
class Engine;
class SceneObject;
class ParticleEffect;
}  // namespace engine

namespace game {
class Courtyard;
class RotateManage;
}  // namespace game

namespace content {

// The whole canvas, and the shade a popup or a panel lays over what lies under it.
inline constexpr glm::vec2 kFullScreen{1080, 1920};
inline constexpr glm::vec4 kDim{0, 0, 0, 0.55F};

// The UI of the game scene (both canvases under "MainParentObj") and the UIManager that holds
// it together with the square's objects.
struct SquareObjects {
  engine::SceneObject* root;
  std::vector<engine::Ref<engine::SceneObject>> spectators;
  engine::SceneObject* cameraRig;
  engine::SceneObject* secondRig;
  game::RotateManage* view;
  // The paving: the scenery the set-ups stand under, how far from the middle a cracker may
  // stand clear of the house fronts and the streets, and what stands on it besides the crowd.
  engine::SceneObject* city;
  float pavingRadius;
  std::vector<engine::Ref<engine::SceneObject>> furniture;
};

void buildInterface(engine::Engine& engine, const SquareObjects& square);
// The free-play courtyard's controller under "MainParentObj", its canvas built later by
// buildCourtyard, once the home panel has bound its button to it.
game::Courtyard& addCourtyard(engine::Engine& engine, engine::SceneObject& main);
void buildCourtyard(engine::Engine& engine, game::Courtyard& courtyard,
                    const SquareObjects& square);
// A firework seller's pinwheel on a pole at the side of the square, always turning; answers its
// stand.
engine::SceneObject& buildPinwheel(engine::Engine& engine, engine::SceneObject& city);
// The second camera rig follows the first while the view may turn, with cinders in the air
// before the view.
void buildViewFollower(engine::Engine& engine, engine::SceneObject& secondRig,
                       engine::SceneObject& cameraRig);
// The store's entries and pagers inside its two tab panels.
void buildStorePanels(engine::Engine& engine, engine::SceneObject& themePanel,
                      engine::SceneObject& lighterPanel);

}  // namespace content
