#pragma once

#include "engine/core/Component.h"

namespace engine {
class Collider;
class ParticleEffect;
}  // namespace engine

namespace game {

// While the flame burns, keeps its trigger sphere a fixed share of the screen wide, whatever
// the view's distance: a player aims with a finger, so a flame brought within a finger's width
// of the fuse on screen lights it, near view or nearest. A lighter at rest keeps the small
// sphere it was built with, so that a far view cannot reach a fuse with it.
class FlameReach : public engine::Component {
 public:
  // The reach as a share of the screen's height: some 42 pixels of a 960-pixel-tall window.
  static constexpr float kShareOfScreenHeight = 42.0F / 960.0F;

  engine::Collider* volume = nullptr;
  const engine::ParticleEffect* flame = nullptr;

 protected:
  void start() override;
  void update() override;

 private:
  void fit();

  float restRadius_ = 0;
};

}  // namespace game
