#include <array>
#include <cmath>
#include <string>

#include "content/Content.h"
#include "content/animation/Animations.h"
#include "content/audio/SoundBank.h"
#include "content/scene/Ads.h"
#include "content/scene/GameSceneParts.h"
#include "content/scene/SceneKit.h"
#include "content/setups/CrackerEffects.h"
#include "engine/app/Haptics.h"
#include "engine/core/Engine.h"
#include "engine/core/MathUtil.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleEffect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundManager.h"
#include "game/audio/VibrationManager.h"
#include "game/flow/UIManager.h"
#include "game/flow/UnDestroyable.h"
#include "game/play/AudianceController.h"
#include "game/play/FlameCollide.h"
#include "game/play/FlameReach.h"
#include "game/play/LighterManage.h"
#include "game/view/CamRot.h"
#include "game/view/RotateManage.h"

namespace content {

namespace {

using engine::Primitive;
using engine::SceneObject;
using Engine = engine::Engine;

constexpr int kSpectators = 14;
constexpr float kRigScale = 15;
constexpr float kStartFieldOfView = 60;

// The town square around the set-ups: a paved plaza, houses on three sides, lamps and trees.
void buildCity(Engine& engine, SceneObject& city) {
  const auto paving = kit::material("paving", {0.62F, 0.58F, 0.52F, 1});
  const auto kerb = kit::material("kerb", {0.45F, 0.43F, 0.40F, 1});
  // The set-ups stand at y = -0.4162; the stage top is just under them, the plaza lower still.
  kit::mesh(engine, "Plaza", city, Primitive::Box, {0, -0.53F, 0}, {60, 0.2F, 60}, paving);
  kit::mesh(engine, "Stage", city, Primitive::Cylinder, {0, -0.4665F, 0}, {3.2F, 0.1F, 3.2F}, kerb);

  const std::array<glm::vec4, 6> walls{{{0.86F, 0.62F, 0.45F, 1},
                                        {0.93F, 0.85F, 0.66F, 1},
                                        {0.70F, 0.44F, 0.38F, 1},
                                        {0.80F, 0.80F, 0.74F, 1},
                                        {0.60F, 0.70F, 0.78F, 1},
                                        {0.88F, 0.72F, 0.52F, 1}}};
  const auto roof = kit::material("roof", {0.55F, 0.22F, 0.18F, 1});
  const auto window = kit::material("window", {1, 0.86F, 0.55F, 1}, {0.6F, 0.45F, 0.2F});
  for (int i = 0; i < 12; ++i) {
    // Houses on a horseshoe behind the stage, open toward the camera.
    const float angle = glm::radians(-100.0F + 200.0F * static_cast<float>(i) / 11.0F);
    const float radius = 16 + static_cast<float>(i % 3) * 1.5F;
    const glm::vec3 at(std::sin(angle) * radius, 0, -std::cos(angle) * radius);
    const float height = 4 + static_cast<float>((i * 7) % 5);
    SceneObject& house = kit::object(engine, "House" + std::to_string(i + 1), &city, at);
    house.transform().setLocalRotation(engine::eulerDegrees({0, -glm::degrees(angle), 0}));
    const auto wall = kit::material("wall" + std::to_string(i + 1),
                                    walls[static_cast<std::size_t>(i) % walls.size()]);
    kit::mesh(engine, "Walls", house, Primitive::Box, {0, height / 2 - 0.5F, 0}, {5, height, 4},
              wall);
    kit::mesh(engine, "Roof", house, Primitive::Cone, {0, height + 0.4F, 0}, {5.6F, 1.8F, 4.6F},
              roof);
    for (int w = 0; w < 3; ++w) {
      kit::mesh(engine, "Window", house, Primitive::Quad,
                {-1.5F + 1.5F * static_cast<float>(w), height * 0.6F, 2.01F}, {0.7F, 0.9F, 1},
                window);
    }
  }

  const auto pole = kit::material("lamp post", {0.12F, 0.12F, 0.14F, 1});
  const auto glow = kit::material("lamp", {1, 0.9F, 0.6F, 1}, {1.5F, 1.2F, 0.6F});
  const auto trunk = kit::material("trunk", {0.40F, 0.27F, 0.16F, 1});
  const auto leaves = kit::material("leaves", {0.25F, 0.52F, 0.26F, 1});
  for (int side = -1; side <= 1; side += 2) {
    for (int row = 0; row < 2; ++row) {
      const glm::vec3 lampAt(static_cast<float>(side) * 7.5F, 0,
                             -3.0F - 6.0F * static_cast<float>(row));
      SceneObject& lamp = kit::object(engine, "Lamp", &city, lampAt);
      kit::mesh(engine, "Post", lamp, Primitive::Cylinder, {0, 1.3F, 0}, {0.12F, 3.6F, 0.12F},
                pole);
      kit::mesh(engine, "Light", lamp, Primitive::Sphere, {0, 3.2F, 0}, {0.45F, 0.45F, 0.45F},
                glow);
      SceneObject& tree = kit::object(engine, "Tree", &city,
                                      lampAt + glm::vec3(static_cast<float>(side) * 2.5F, 0, 1.5F));
      kit::mesh(engine, "Trunk", tree, Primitive::Cylinder, {0, 0.6F, 0}, {0.3F, 2.2F, 0.3F},
                trunk);
      kit::mesh(engine, "Crown", tree, Primitive::Sphere, {0, 2.4F, 0}, {2.2F, 2.2F, 2.2F}, leaves);
    }
  }
}

// A spectator about 1.7 units tall, facing the stage.
SceneObject& buildSpectator(Engine& engine, SceneObject& crowd, int index,
                            const std::shared_ptr<const engine::AnimatorController>& idle) {
  const std::array<glm::vec4, 7> shirts{{{0.85F, 0.25F, 0.25F, 1},
                                         {0.25F, 0.45F, 0.85F, 1},
                                         {0.95F, 0.75F, 0.20F, 1},
                                         {0.30F, 0.70F, 0.40F, 1},
                                         {0.65F, 0.35F, 0.75F, 1},
                                         {0.95F, 0.55F, 0.25F, 1},
                                         {0.90F, 0.90F, 0.90F, 1}}};
  const std::array<glm::vec4, 4> skins{{{0.96F, 0.80F, 0.66F, 1},
                                        {0.78F, 0.57F, 0.42F, 1},
                                        {0.55F, 0.38F, 0.26F, 1},
                                        {0.90F, 0.72F, 0.58F, 1}}};
  // Two loose rows on an arc behind and beside the stage, leaving the camera's side free.
  const float t = static_cast<float>(index) / static_cast<float>(kSpectators - 1);
  const float angle = glm::radians(-115.0F + 230.0F * t);
  const float radius = (index % 2 == 0) ? 5.5F : 6.6F;
  const glm::vec3 at(std::sin(angle) * radius, -0.4F, -std::cos(angle) * radius);
  SceneObject& person = kit::object(engine, "Spectator" + std::to_string(index + 1), &crowd, at);
  person.transform().setLocalRotation(engine::lookRotation(-glm::vec3(at.x, 0, at.z)));
  const auto shirt =
      kit::material("shirt", shirts[static_cast<std::size_t>(index) % shirts.size()]);
  const auto skin = kit::material("skin", skins[static_cast<std::size_t>(index) % skins.size()]);
  const auto trousers = kit::material("trousers", {0.2F, 0.22F, 0.3F, 1});
  kit::mesh(engine, "Legs", person, Primitive::Capsule, {0, 0.45F, 0}, {0.34F, 0.9F, 0.26F},
            trousers);
  kit::mesh(engine, "Body", person, Primitive::Capsule, {0, 1.1F, 0}, {0.46F, 0.7F, 0.3F}, shirt);
  kit::mesh(engine, "Head", person, Primitive::Sphere, {0, 1.58F, 0}, {0.3F, 0.32F, 0.3F}, skin);
  auto& animator = person.addComponent<engine::Animator>();
  animator.setController(idle);
  person.addComponent<game::AudianceController>();
  return person;
}

struct Lighter {
  SceneObject* object;
  engine::ParticleEffect* flame;
};

// The lighter: body at child index 3 (the skin), the flame with its trigger as the last child.
Lighter buildLighter(Engine& engine, SceneObject& parent) {
  // At the depth of the fuses: the lighter moves in the plane parallel to the screen where it
  // was picked up, so its flame must be able to meet them there.
  SceneObject& lighter = kit::object(engine, "Lighter", &parent, {1.45F, 0.0F, 0.35F});
  lighter.transform().setLocalRotation(engine::eulerDegrees({0, -20, 8}));
  auto& grip = lighter.addComponent<engine::Collider>();
  grip.size = {0.35F, 0.8F, 0.3F};
  lighter.addComponent<engine::Animator>();
  lighter.addComponent<engine::OutlineHighlight>();
  const auto steel = kit::material("steel", {0.78F, 0.80F, 0.84F, 1});
  const auto dark = kit::material("flint wheel", {0.25F, 0.25F, 0.27F, 1});
  kit::mesh(engine, "Cap", lighter, Primitive::Box, {0, 0.28F, 0}, {0.22F, 0.1F, 0.16F}, steel);
  kit::mesh(engine, "Wheel", lighter, Primitive::Cylinder, {0.05F, 0.36F, 0}, {0.07F, 0.05F, 0.07F},
            dark);
  kit::mesh(engine, "Nozzle", lighter, Primitive::Cylinder, {-0.04F, 0.35F, 0},
            {0.05F, 0.05F, 0.05F}, steel);
  kit::mesh(engine, "Body", lighter, Primitive::Box, {0, 0, 0}, {0.24F, 0.46F, 0.17F},
            kit::material("lighter", {0.8F, 0.1F, 0.1F, 1}));

  SceneObject& flameObject = kit::object(engine, "Flame", &lighter, {-0.04F, 0.45F, 0});
  auto& flame = flameObject.addComponent<engine::ParticleEffect>();
  flame.settings = effects::lighterFlame();
  auto& volume = flameObject.addComponent<engine::Collider>();
  volume.shape = engine::Collider::Shape::Sphere;
  volume.radius = 0.12F;
  volume.isTrigger = true;
  auto& reach = flameObject.addComponent<game::FlameReach>();
  reach.volume = &volume;
  reach.flame = &flame;
  flameObject.addComponent<game::FlameCollide>();
  return {&lighter, &flame};
}

void buildScene(Engine& engine) {
  SceneObject& root = kit::object(engine, "Square");
  // One keeper for the whole game scene: the theme scenes loaded over it replace only the theme.
  root.addComponent<game::UnDestroyable>();

  // Sound and haptics first, so that every controller finds them.
  SceneObject& haptics = kit::object(engine, "Haptics", &root);
  haptics.addComponent<engine::HapticPresetPlayer>();
  haptics.addComponent<game::VibrationManager>();
  SceneObject& sound = kit::object(engine, "SoundManager", &root);
  auto& soundManager = sound.addComponent<game::SoundManager>();
  // The clips are immutable and the same in every run: made once per process.
  static const SoundBank bank = makeSoundBank();
  configure(soundManager, bank);

  SceneObject& city = kit::object(engine, "City", &root);
  buildCity(engine, city);
  buildPinwheel(engine, city);

  SceneObject& crowd = kit::object(engine, "Crowd", &root);
  const auto idle = spectatorIdle();
  std::vector<game::UIManager::ObjectRef> spectators;
  for (int i = 0; i < kSpectators; ++i)
    spectators.emplace_back(buildSpectator(engine, crowd, i, idle));

  // In the square itself, so that leaving the store, which hid the square, enables the lighter
  // again and it takes up the skin selected there.
  const Lighter lighter = buildLighter(engine, city);

  // The camera rig: its uniform scale is the view's distance (15 near, 45 and up far) and it
  // turns about y; the camera is its first child and tilts itself about its own x. The lighter
  // and the pinch read that scale as the camera's parent's, and a camera reset puts the tilt
  // back to none, so the camera rests looking level, just above the crackers' height: high
  // enough that the cracker and the lighter sit in the lower half, clear of the play button.
  SceneObject& rig = kit::object(engine, "CameraParent1", &root);
  rig.transform().setLocalScale(glm::vec3(kRigScale));
  rig.addComponent<engine::Animator>();
  SceneObject& cameraObject = kit::object(engine, "Main Camera", &rig, {0, 0.13F, 0.8F});
  cameraObject.setTag("MainCamera");
  cameraObject.addComponent<game::CamRot>();
  auto& camera = cameraObject.addComponent<engine::Camera>();
  // The pinch turns a field of view into a rig scale of 15 x (view - starting view) / 15. Only
  // from 60 degrees do the near pinch's 67 to 75 land on the near scales 7 to 15 and the far
  // pinch's 105 to 120 on 45 to 60, so that a pinch zooms both ways in either view.
  camera.fieldOfView = kStartFieldOfView;
  cameraObject.addComponent<engine::OutlineEffect>();
  auto& view = rig.addComponent<game::RotateManage>();
  view.subCam = &camera;
  SceneObject& secondRig = kit::object(engine, "CameraParent2", &root);
  secondRig.transform().setLocalScale(glm::vec3(kRigScale));
  buildViewFollower(engine, secondRig, rig);

  auto& lighterControl = lighter.object->addComponent<game::LighterManage>();
  lighterControl.cam = &camera;
  lighterControl.Flame = lighter.flame;

  buildInterface(engine, SquareObjects{&root, spectators, &rig, &secondRig, &view});
  buildAds(engine, root);
}

}  // namespace

void registerGameScene(engine::Engine& engine) {
  engine.scenes().add("Square", kGameSceneBuildIndex, buildScene);
}

}  // namespace content
