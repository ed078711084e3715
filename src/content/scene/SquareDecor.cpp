// What moves in the square besides the crackers and the crowd: the firework seller's pinwheel
// and the cinders in the air before the view.
#include <array>
#include <cmath>
#include <string>

#include "content/scene/GameSceneParts.h"
#include "content/scene/SceneKit.h"
#include "engine/core/Engine.h"
#include "engine/core/MathUtil.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleEffect.h"
#include "game/play/Clonner.h"
#include "game/play/Rotator.h"

namespace content {

namespace {

using engine::Primitive;
using engine::SceneObject;

constexpr int kBlades = 6;

}  // namespace

SceneObject& buildPinwheel(engine::Engine& engine, SceneObject& city) {
  // Beside the left lamps, in front of the houses: in sight from the near view and the far one.
  SceneObject& stand = kit::object(engine, "PinwheelStand", &city, {-5.2F, 0, -10.5F});
  kit::mesh(engine, "Pole", stand, Primitive::Cylinder, {0, 2.2F, 0}, {0.14F, 5.4F, 0.14F},
            kit::material("pinwheel pole", {0.55F, 0.38F, 0.22F, 1}));
  // Its local y, the axis the spinner turns about, faces the square.
  SceneObject& wheel = kit::object(engine, "Pinwheel", &stand, {0, 4.9F, 0.12F});
  wheel.transform().setLocalRotation(engine::eulerDegrees({90, 0, 0}));
  wheel.addComponent<game::Rotator>();
  const std::array<glm::vec4, 3> colours{
      {{0.92F, 0.18F, 0.16F, 1}, {1.0F, 0.80F, 0.15F, 1}, {0.20F, 0.45F, 0.90F, 1}}};
  for (int i = 0; i < kBlades; ++i) {
    const float angle = 360.0F * static_cast<float>(i) / kBlades;
    const float a = glm::radians(angle);
    SceneObject& blade =
        kit::mesh(engine, "Blade" + std::to_string(i + 1), wheel, Primitive::Box,
                  {std::cos(a) * 0.6F, 0, -std::sin(a) * 0.6F}, {1.1F, 0.05F, 0.45F},
                  kit::material("pinwheel blade " + std::to_string(i % 3 + 1),
                                colours[static_cast<std::size_t>(i % 3)]));
    // Long side outwards, pitched like a windmill's sail.
    blade.transform().setLocalRotation(engine::eulerDegrees({0, angle, 25}));
  }
  kit::mesh(engine, "Hub", wheel, Primitive::Sphere, {0, 0.05F, 0}, {0.26F, 0.26F, 0.26F},
            kit::material("pinwheel hub", {0.95F, 0.95F, 0.9F, 1}));
  return stand;
}

void buildViewFollower(engine::Engine& engine, SceneObject& secondRig, SceneObject& cameraRig) {
  // The second rig eases after the first while the player turns the view, and carries the
  // cinders that hang in the air between the camera and the stage. They are simulated in the
  // world, so a turn leaves the old ones behind and new ones drift into the new view.
  secondRig.addComponent<game::Clonner>().target = &cameraRig;
  SceneObject& air = kit::object(engine, "Cinders", &secondRig, {0, 0.25F, 0.25F});
  auto& cinders = air.addComponent<engine::ParticleEffect>();
  engine::ParticleSettings& look = cinders.settings;
  look.looping = true;
  look.emissionRate = 5;
  look.lifetimeMin = 4;
  look.lifetimeMax = 6;
  look.startSpeedMin = 0.05F;
  look.startSpeedMax = 0.2F;
  look.startSizeMin = 0.04F;
  look.startSizeMax = 0.07F;
  look.sizeEnd = 0.6F;
  look.colorStart = {1, 0.62F, 0.25F, 0.75F};
  look.colorEnd = {1, 0.3F, 0.1F, 0};
  look.gravity = {0, -0.12F, 0};
  look.drag = 0.6F;
  look.shape = engine::EmitterShape::Sphere;
  look.radius = 0.4F;  // in the rig's units: six metres about the middle of the view
  look.maxParticles = 48;
  cinders.playOnAwake = true;
}

}  // namespace content
