#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "content/setups/SetUpTable.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSettings.h"
#include "game/play/Abcd.h"
#include "game/play/FlameCollide.h"

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace content {

// Builds one set-up from its row, the way the ignition controller expects to find it:
//  - the root "Cracker-<n>" stands on its own ground plane (y = 0);
//  - child 0 is the body (a mesh); its child 0 a detail, its child 1 the burst (hidden until the
//    detonation; the fountain itself in fountain set-ups), and the fuse sits under it as well;
//  - child 1 is the final blast of fountains, the lid of multi-shots whose shells blow it away;
//  - the fuse is tagged "string" (solid collider, mesh, the spark as child 0) and, when it burns
//    down, hangs from a holder named "StringParent" scaled on its burning axis;
//  - multi-shots carry game::Abcd, wheels game::MultiStringRound and game::MultiFlower.
// The fuse starts near the top of the body and points up and toward the camera (+z), where a
// lighter brought to the top of the cracker touches it.
class SetUpBuilder {
 public:
  static constexpr float kFuseWidth = 0.024F;
  static constexpr glm::vec3 kFuseReach{0.08F, 0.08F, 0.3F};  // the fuse's collider at full length
  static constexpr float kFuseTilt = 35;                      // degrees above the horizontal
  // Seconds from launch to burst: a shell opens on screen as its crack is played, the rocket
  // of a sky shot as the shot's crack, each shell of a multi-shot as its own.
  static constexpr auto kRocketFlight = static_cast<float>(game::FlameCollide::kSkyUpDelay);
  static constexpr auto kShellFlight = static_cast<float>(game::Abcd::kSkyshotSoundDelay);
  // A sky shot's glitter curtain opens with its glitter sound.
  static constexpr auto kGlitterDelay = static_cast<float>(game::FlameCollide::kSkyUpTwoDelay);
  // The effect that opens in the sky when a shell bursts: one per rocket or shell.
  static constexpr const char* kSkyBurst = "Burst";
  static constexpr float kFountainSeconds = 6.5F;  // the fountain plays until its blast
  // The stars of all a cake's shells together, within what a phone keeps alive for a set-up.
  static constexpr int kCakeStars = 3000;

  // Throws engine::ConfigurationFault when the row is malformed.
  SetUpBuilder(engine::Engine& engine, const SetUpRow& row);

  engine::SceneObject& build();

 private:
  using Look = std::shared_ptr<const engine::Material>;

  engine::SceneObject& object(std::string name, engine::SceneObject* parent,
                              glm::vec3 localPosition = {0, 0, 0});
  engine::SceneObject& mesh(std::string name, engine::SceneObject& parent, engine::Primitive shape,
                            glm::vec3 localPosition, glm::vec3 scale, Look look);
  engine::SceneObject& effect(std::string name, engine::SceneObject& parent,
                              glm::vec3 localPosition, const engine::ParticleSettings& settings);
  // A child of a scaled body whose own space is world-sized again; `offset` is measured from the
  // body's centre in world units.
  engine::SceneObject& unscaled(std::string name, engine::SceneObject& body, glm::vec3 offset);
  // A mesh under a scaled body, placed and sized in world units from the body's centre.
  engine::SceneObject& meshUnder(std::string name, engine::SceneObject& body,
                                 engine::Primitive shape, glm::vec3 offset, glm::vec3 size,
                                 Look look);
  Look material(std::string name, Rgb colour, float glow = 0) const;

  engine::SceneObject& body(engine::SceneObject& root, float standHeight);
  glm::vec3 fuseAnchor() const;
  // The fuse under `mount`, starting at `at` (mount space); returns the fuse.
  engine::SceneObject& fuse(engine::SceneObject& mount, glm::vec3 at, bool burnsOnY);
  // Flash, sparks, paper scraps and smoke, all going off when `burst` is shown.
  void explosion(engine::SceneObject& burst, float power, Rgb paper);

  engine::SceneObject& buildGround(engine::SceneObject& root);
  engine::SceneObject& buildFountain(engine::SceneObject& root);
  engine::SceneObject& buildSkyShot(engine::SceneObject& root);
  engine::SceneObject& buildMultiShot(engine::SceneObject& root);
  engine::SceneObject& buildWheel(engine::SceneObject& root);

  engine::Engine& engine_;
  SetUpRow row_;
  glm::vec3 bodyScale_{1, 1, 1};
};

}  // namespace content
