#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "content/Content.h"
#include "content/animation/Animations.h"
#include "content/animation/SpectatorLimbs.h"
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
#include "engine/render/Lamp.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleEffect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/SceneNames.h"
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
#include "game/view/ViewShake.h"

namespace content {

namespace {

using engine::Primitive;
using engine::SceneObject;
using Engine = engine::Engine;

constexpr int kSpectators = 14;

glm::vec3 onRing(float degrees, float radius, float height) {
  const float a = glm::radians(degrees);
  return {std::sin(a) * radius, height, -std::cos(a) * radius};
}
constexpr float kRigScale = 15;
constexpr float kStartFieldOfView = 60;
// The camera's place in the rig's units: 4.8 m from the stage and 1.3 m up in the near view,
// 19 m and 5.1 m at the far view's widest zoom, still inside the ring of houses.
constexpr glm::vec3 kCameraPlace{0, 0.085F, 0.32F};

constexpr int kHouseSlots = 24;      // places round the square; four of them are streets
constexpr float kSquareRadius = 26;  // to the house fronts: the far view's camera stays inside
// How far inside the house fronts the courtyard's crackers stop: a fountain's spray and a wheel's
// sparks stay off the walls and out of the streets' mouths.
constexpr float kFrontClearance = 3;

bool isStreet(int slot) {
  return slot % (kHouseSlots / 4) == kHouseSlots / 8;
}

// One house of the ring, its front (local +z) toward the middle of the square: two floors of
// windows, a door, a roof.
void buildHouse(Engine& engine, SceneObject& city, int slot, float width,
                const std::shared_ptr<const engine::Material>& wall,
                const std::shared_ptr<const engine::Material>& roof,
                const std::shared_ptr<const engine::Material>& window,
                const std::shared_ptr<const engine::Material>& door) {
  const float degrees = 360.0F * static_cast<float>(slot) / kHouseSlots;
  const float angle = glm::radians(degrees);
  constexpr float kDepth = 7;
  const float back = kSquareRadius + kDepth / 2;
  const glm::vec3 at(std::sin(angle) * back, 0, -std::cos(angle) * back);
  const float height = 6.5F + static_cast<float>((slot * 7) % 5);
  SceneObject& house = kit::object(engine, "House" + std::to_string(slot + 1), &city, at);
  house.transform().setLocalRotation(engine::eulerDegrees({0, -degrees, 0}));
  kit::mesh(engine, "Walls", house, Primitive::Box, {0, height / 2 - 0.55F, 0},
            {width, height, kDepth}, wall);
  kit::mesh(engine, "Roof", house, Primitive::Cone, {0, height + 0.6F, 0},
            {width * 1.1F, 2.6F, kDepth * 1.1F}, roof);
  const float front = kDepth / 2 + 0.02F;
  kit::mesh(engine, "Door", house, Primitive::Quad, {0, 0.6F, front}, {1.2F, 2.2F, 1}, door);
  for (int floor = 0; floor < 2; ++floor) {
    for (int w = 0; w < 3; ++w) {
      // The ground floor has the door in the middle.
      if (floor == 0 && w == 1) continue;
      kit::mesh(engine, "Window", house, Primitive::Quad,
                {width * (-0.3F + 0.3F * static_cast<float>(w)),
                 height * (0.3F + 0.34F * static_cast<float>(floor)), front},
                {1.1F, 1.4F, 1}, window);
    }
  }
}

// The town square around the set-ups: a paved plaza closed by a ring of house fronts facing
// inward, four streets leaving it, lamps and trees between. Beyond the plaza the sky paints the
// theme's own ground up to the horizon, so no view reaches an edge of the world. Answers what
// stands on the paving: the lamps and the trees.
std::vector<engine::Ref<SceneObject>> buildCity(Engine& engine, SceneObject& city) {
  const auto paving = kit::material("paving", {0.62F, 0.58F, 0.52F, 1});
  const auto kerb = kit::material("kerb", {0.45F, 0.43F, 0.40F, 1});
  const auto street = kit::material("street", {0.33F, 0.32F, 0.33F, 1});
  // The set-ups stand at y = -0.4162; the stage top is just under them, the plaza lower still.
  kit::mesh(engine, "Plaza", city, Primitive::Box, {0, -0.53F, 0}, {84, 0.2F, 84}, paving);
  kit::mesh(engine, "Stage", city, Primitive::Cylinder, {0, -0.4665F, 0}, {3.2F, 0.1F, 3.2F}, kerb);

  const std::array<glm::vec4, 6> walls{{{0.86F, 0.62F, 0.45F, 1},
                                        {0.93F, 0.85F, 0.66F, 1},
                                        {0.70F, 0.44F, 0.38F, 1},
                                        {0.80F, 0.80F, 0.74F, 1},
                                        {0.60F, 0.70F, 0.78F, 1},
                                        {0.88F, 0.72F, 0.52F, 1}}};
  std::array<std::shared_ptr<const engine::Material>, 6> wallLooks;
  for (std::size_t i = 0; i < walls.size(); ++i)
    wallLooks[i] = kit::material("wall" + std::to_string(i + 1), walls[i]);
  const auto roof = kit::material("roof", {0.55F, 0.22F, 0.18F, 1});
  const auto window = kit::material("window", {1, 0.86F, 0.55F, 1}, {0.6F, 0.45F, 0.2F});
  const auto door = kit::material("door", {0.36F, 0.22F, 0.14F, 1});
  // Side by side, the fronts of neighbours meet on the ring.
  const float width = 2 * kSquareRadius * std::tan(glm::pi<float>() / kHouseSlots);
  for (int slot = 0; slot < kHouseSlots; ++slot) {
    const float degrees = 360.0F * static_cast<float>(slot) / kHouseSlots;
    if (isStreet(slot)) {
      // The street runs out between the houses to the land beyond.
      SceneObject& road =
          kit::mesh(engine, "Street", city, Primitive::Box,
                    onRing(degrees, kSquareRadius + 60, -0.5F), {width * 0.8F, 0.2F, 120}, street);
      road.transform().setLocalRotation(engine::eulerDegrees({0, -degrees, 0}));
      continue;
    }
    buildHouse(engine, city, slot, width,
               wallLooks[static_cast<std::size_t>(slot) % wallLooks.size()], roof, window, door);
  }

  const auto pole = kit::material("lamp post", {0.12F, 0.12F, 0.14F, 1});
  const auto glow = kit::material("lamp", {1, 0.9F, 0.6F, 1}, {1.5F, 1.2F, 0.6F});
  const auto trunk = kit::material("trunk", {0.40F, 0.27F, 0.16F, 1});
  const auto leaves = kit::material("leaves", {0.25F, 0.52F, 0.26F, 1});
  std::vector<engine::Ref<SceneObject>> furniture;
  for (int i = 0; i < 8; ++i) {
    // Lamps and trees in turn on a ring inside the houses, clear of the streets' mouths.
    const float degrees = 22.5F + 45.0F * static_cast<float>(i);
    SceneObject& lamp = kit::object(engine, "Lamp", &city, onRing(degrees - 9, 18, 0));
    kit::mesh(engine, "Post", lamp, Primitive::Cylinder, {0, 1.3F, 0}, {0.14F, 3.8F, 0.14F}, pole);
    kit::mesh(engine, "Light", lamp, Primitive::Sphere, {0, 3.3F, 0}, {0.5F, 0.5F, 0.5F}, glow)
        .addComponent<engine::Lamp>();
    SceneObject& tree = kit::object(engine, "Tree", &city, onRing(degrees + 9, 19, 0));
    kit::mesh(engine, "Trunk", tree, Primitive::Cylinder, {0, 0.6F, 0}, {0.35F, 2.4F, 0.35F},
              trunk);
    kit::mesh(engine, "Crown", tree, Primitive::Sphere, {0, 2.8F, 0}, {2.8F, 2.8F, 2.8F}, leaves);
    furniture.emplace_back(lamp);
    furniture.emplace_back(tree);
  }
  return furniture;
}

// Where a spectator stands: a loose ring round the stage, open on the camera's side so the
// crowd never stands between the view and the cracker, near or far. Fixed, not random: a scene
// build must not draw from the game's random source.
glm::vec3 spectatorPlace(int index) {
  constexpr std::array<float, kSpectators> kDegrees{-18,  14,  -45,  42,  -30, -75,  72,
                                                    -100, 105, -128, 130, 148, -150, 118};
  constexpr std::array<float, kSpectators> kRadius{3.1F, 3.3F, 3.6F, 3.4F, 4.6F, 3.9F, 4.1F,
                                                   4.4F, 4.2F, 5.0F, 4.8F, 5.4F, 5.6F, 6.4F};
  const auto i = static_cast<std::size_t>(index);
  return onRing(kDegrees[i], kRadius[i], -0.4F);
}

// A spectator about 1.7 units tall facing the stage: legs, body, arms from the shoulders, head.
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
  const std::array<glm::vec4, 3> trouserColours{
      {{0.2F, 0.22F, 0.3F, 1}, {0.32F, 0.26F, 0.2F, 1}, {0.15F, 0.15F, 0.17F, 1}}};
  const glm::vec3 at = spectatorPlace(index);
  SceneObject& person = kit::object(engine, "Spectator" + std::to_string(index + 1), &crowd, at);
  person.transform().setLocalRotation(engine::lookRotation(-glm::vec3(at.x, 0, at.z)));
  const auto i = static_cast<std::size_t>(index);
  const auto shirt = kit::material("shirt", shirts[i % shirts.size()]);
  const auto skin = kit::material("skin", skins[i % skins.size()]);
  const auto trousers = kit::material("trousers", trouserColours[i % trouserColours.size()]);
  auto& limbs = person.addComponent<SpectatorLimbs>();
  limbs.phase = 0.37F * static_cast<float>(index);
  // Limbs hang from joints at the hips and shoulders, so turning a joint swings the whole limb.
  const auto limb = [&](const char* name, glm::vec3 joint, glm::vec3 size, float drop,
                        const std::shared_ptr<const engine::Material>& look) -> SceneObject& {
    SceneObject& pivot = kit::object(engine, name, &person, joint);
    kit::mesh(engine, "Segment", pivot, Primitive::Capsule, {0, -drop, 0}, size, look);
    return pivot;
  };
  limbs.leftLeg = &limb("LeftLeg", {-0.11F, 0.85F, 0}, {0.17F, 0.88F, 0.18F}, 0.42F, trousers);
  limbs.rightLeg = &limb("RightLeg", {0.11F, 0.85F, 0}, {0.17F, 0.88F, 0.18F}, 0.42F, trousers);
  kit::mesh(engine, "Body", person, Primitive::Capsule, {0, 1.12F, 0}, {0.44F, 0.68F, 0.26F},
            shirt);
  limbs.leftArm = &limb("LeftArm", {-0.27F, 1.36F, 0}, {0.12F, 0.66F, 0.12F}, 0.3F, shirt);
  limbs.rightArm = &limb("RightArm", {0.27F, 1.36F, 0}, {0.12F, 0.66F, 0.12F}, 0.3F, shirt);
  kit::mesh(engine, "Head", person, Primitive::Sphere, {0, 1.6F, 0}, {0.28F, 0.3F, 0.28F}, skin);
  auto& animator = person.addComponent<engine::Animator>();
  animator.cosmetic = true;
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
  SceneObject& lighter = kit::object(engine, "Lighter", &parent, {0.9F, 0.0F, 0.35F});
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
  // The loading screen has made the clips by now; a run that opens here makes the rest at once.
  SoundBankMaker& bank = sharedSoundBank();
  while (bank.slicesLeft() > 0)
    bank.runSlice();
  configure(soundManager, bank.bank());

  SceneObject& city = kit::object(engine, std::string(game::names::City), &root);
  std::vector<engine::Ref<SceneObject>> furniture = buildCity(engine, city);
  furniture.emplace_back(buildPinwheel(engine, city));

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
  // back to none, so the camera rests looking level, a little above the crackers' height and
  // close to them: the cracker sits near the middle of the lower half and the lighter stands
  // large beside it. The place scales with the rig, so the far view (45 to 60) sees the launch
  // from the same angle, low in the picture, with the sky bursts above the horizon.
  SceneObject& rig = kit::object(engine, "CameraParent1", &root);
  rig.transform().setLocalScale(glm::vec3(kRigScale));
  rig.addComponent<engine::Animator>();
  SceneObject& cameraObject = kit::object(engine, "Main Camera", &rig, kCameraPlace);
  cameraObject.setTag("MainCamera");
  cameraObject.addComponent<game::CamRot>();
  auto& camera = cameraObject.addComponent<engine::Camera>();
  // The pinch turns a field of view into a rig scale of 15 x (view - starting view) / 15. Only
  // from 60 degrees do the near pinch's 67 to 75 land on the near scales 7 to 15 and the far
  // pinch's 105 to 120 on 45 to 60, so that a pinch zooms both ways in either view.
  camera.fieldOfView = kStartFieldOfView;
  cameraObject.addComponent<engine::OutlineEffect>();
  cameraObject.addComponent<game::ViewShake>();
  auto& view = rig.addComponent<game::RotateManage>();
  view.subCam = &camera;
  SceneObject& secondRig = kit::object(engine, "CameraParent2", &root);
  secondRig.transform().setLocalScale(glm::vec3(kRigScale));
  buildViewFollower(engine, secondRig, rig);

  auto& lighterControl = lighter.object->addComponent<game::LighterManage>();
  lighterControl.cam = &camera;
  lighterControl.Flame = lighter.flame;

  buildInterface(engine, SquareObjects{&root, spectators, &rig, &secondRig, &view, &city,
                                       kSquareRadius - kFrontClearance, std::move(furniture)});
  buildAds(engine, root);
}

}  // namespace

void registerGameScene(engine::Engine& engine) {
  engine.scenes().add("Square", kGameSceneBuildIndex, buildScene);
}

}  // namespace content
