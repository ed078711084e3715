#include "content/setups/SetUpBuilder.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "content/Content.h"
#include "content/setups/CrackerEffects.h"
#include "engine/core/Engine.h"
#include "engine/core/MathUtil.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleEffect.h"
#include "game/SceneNames.h"
#include "game/play/Abcd.h"
#include "game/play/MultiFlower.h"
#include "game/play/MultiStringRound.h"

namespace content {

namespace {

using engine::Primitive;
using engine::SceneObject;

constexpr Rgb kFuseColour{0.22F, 0.30F, 0.18F};
constexpr Rgb kWood{0.55F, 0.40F, 0.25F};
constexpr Rgb kSteel{0.70F, 0.72F, 0.75F};

// Scale of a flown rocket or shell once it has burst: small enough to vanish, never zero, so the
// effects riding on it keep a proper frame.
constexpr float kSpent = 0.001F;

glm::vec3 divide(glm::vec3 value, glm::vec3 by) {
  return value / by;
}

// Climbs to `apex` (in the parent's space, relative to where it stands) in `flight` seconds,
// slowing near the top, then shrinks away as its burst takes over.
std::shared_ptr<const engine::AnimatorController> flightPath(std::string name, glm::vec3 apex,
                                                             float flight) {
  auto set = std::make_shared<engine::AnimatorController>();
  set->name = name;
  engine::AnimationClip clip;
  clip.name = std::move(name);
  clip.length = flight + 0.1F;
  clip.loop = false;
  clip.channels = engine::kAnimatePosition | engine::kAnimateScale;
  clip.sample = [apex, flight](const engine::Pose& rest, float time) {
    const float u = std::clamp(time / flight, 0.0F, 1.0F);
    const float rise = 1 - (1 - u) * (1 - u);
    engine::Pose pose = rest;
    pose.position = rest.position + glm::vec3(apex.x * u, apex.y * rise, apex.z * u);
    if (time >= flight) pose.scale = rest.scale * kSpent;
    return pose;
  };
  set->states.push_back(std::move(clip));
  return set;
}

}  // namespace

SetUpBuilder::SetUpBuilder(engine::Engine& engine, const SetUpRow& row)
    : engine_(engine), row_(row) {
  validateSetUpRow(row_);
}

SceneObject& SetUpBuilder::object(std::string name, SceneObject* parent, glm::vec3 localPosition) {
  SceneObject& made =
      engine_.createObject(std::move(name), parent != nullptr ? &parent->transform() : nullptr);
  made.transform().setLocalPosition(localPosition);
  return made;
}

SceneObject& SetUpBuilder::mesh(std::string name, SceneObject& parent, Primitive shape,
                                glm::vec3 localPosition, glm::vec3 scale, Look look) {
  SceneObject& made = object(std::move(name), &parent, localPosition);
  made.transform().setLocalScale(scale);
  auto& renderer = made.addComponent<engine::MeshRenderer>();
  renderer.mesh = shape;
  renderer.material = std::move(look);
  return made;
}

SceneObject& SetUpBuilder::effect(std::string name, SceneObject& parent, glm::vec3 localPosition,
                                  const engine::ParticleSettings& settings) {
  SceneObject& made = object(std::move(name), &parent, localPosition);
  auto& particles = made.addComponent<engine::ParticleEffect>();
  particles.settings = settings;
  // Every effect of a set-up sits under something hidden until its moment, so showing that
  // object is what sets it off.
  particles.playOnAwake = true;
  return made;
}

SceneObject& SetUpBuilder::unscaled(std::string name, SceneObject& body, glm::vec3 offset) {
  SceneObject& made = object(std::move(name), &body, divide(offset, bodyScale_));
  made.transform().setLocalScale(divide(glm::vec3(1), bodyScale_));
  return made;
}

SceneObject& SetUpBuilder::meshUnder(std::string name, SceneObject& body, Primitive shape,
                                     glm::vec3 offset, glm::vec3 size, Look look) {
  return mesh(std::move(name), body, shape, divide(offset, bodyScale_), divide(size, bodyScale_),
              std::move(look));
}

SetUpBuilder::Look SetUpBuilder::material(std::string name, Rgb colour, float glow) const {
  auto made = std::make_shared<engine::Material>();
  made->name = std::move(name);
  made->color = effects::rgba(colour);
  made->emission = glm::vec3(colour.r, colour.g, colour.b) * glow;
  return made;
}

SceneObject& SetUpBuilder::body(SceneObject& root, float standHeight) {
  const Size3& size = row_.body;
  bodyScale_ = {size.x, size.y, size.z};
  return mesh("Body", root, row_.shape, {0, standHeight + size.y / 2, 0}, bodyScale_,
              material("cracker paper", row_.bodyColour));
}

glm::vec3 SetUpBuilder::fuseAnchor() const {
  const Size3& size = row_.body;
  const float halfHeight = size.y / 2;
  switch (row_.shape) {
    case Primitive::Sphere:
      // On the ball's front, well above its middle.
      return {0, 0.6F * halfHeight, 0.8F * size.z / 2};
    case Primitive::Capsule: {
      // On the front of the rounded top, 45 degrees up.
      const float radius = std::min(size.x, size.z) / 2;
      const float cap = halfHeight - radius;
      return {0, cap + 0.707F * radius, 0.707F * size.z / 2};
    }
    case Primitive::Cone:
      // Just below the tip, where the cone is narrow.
      return {0, 0.35F * size.y, 0.15F * size.z / 2};
    default:
      return {0, halfHeight - std::min(0.05F, 0.2F * size.y), size.z / 2};
  }
}

SceneObject& SetUpBuilder::fuse(SceneObject& mount, glm::vec3 at, bool burnsOnY) {
  const int axis = burnsOnY ? 1 : 2;
  glm::vec3 along(0);
  along[axis] = 1;
  // Either way the fuse leaves its start kFuseTilt degrees above the horizontal, toward +z.
  const glm::quat tilt = burnsOnY ? engine::eulerDegrees({90 - kFuseTilt, 0, 0})
                                  : engine::eulerDegrees({-kFuseTilt, 0, 0});

  SceneObject* fuseParent = &mount;
  glm::vec3 start = at;
  float length = kFuseReach.z;
  if (row_.fuseHolder) {
    // The holder shrinks on the burning axis toward the body, so the fuse visibly burns down.
    // A longer burn gets a somewhat longer fuse.
    SceneObject& holder = object(std::string(game::names::FuseHolder), &mount, at);
    holder.transform().setLocalRotation(tilt);
    glm::vec3 holderScale(1);
    holderScale[axis] = row_.holderScale;
    holder.transform().setLocalScale(holderScale);
    fuseParent = &holder;
    start = {0, 0, 0};
    length = (0.2F + 0.1F * row_.holderScale) / row_.holderScale;
  }

  glm::vec3 scale(kFuseWidth);
  scale[axis] = length;
  const glm::vec3 centre = along * (length / 2);
  SceneObject& cord =
      mesh("Fuse", *fuseParent, burnsOnY ? Primitive::Cylinder : Primitive::Box,
           row_.fuseHolder ? centre : start + tilt * centre, scale, material("fuse", kFuseColour));
  if (!row_.fuseHolder) cord.transform().setLocalRotation(tilt);
  cord.setTag(std::string(game::names::FuseTag));
  auto& reach = cord.addComponent<engine::Collider>();
  glm::vec3 reachSize(kFuseReach.x / kFuseWidth);
  reachSize[axis] = 1;  // the whole length of the fuse
  reach.size = reachSize;

  SceneObject& spark = effect("Spark", cord, along * 0.5F, effects::fuseSpark());
  effect("Smoke", spark, {0, 0, 0}, effects::fuseSmoke());
  spark.setActive(false);
  return cord;
}

void SetUpBuilder::explosion(SceneObject& burst, float power, Rgb paper) {
  effect("Flash", burst, {0, 0, 0}, effects::flash(row_.burstColour, power));
  effect("Sparks", burst, {0, 0, 0}, effects::sparks(row_.burstColour, row_.accentColour, power));
  effect("Scraps", burst, {0, 0, 0}, effects::debris(paper, power));
  effect("Smoke", burst, {0, 0, 0}, effects::smoke(power));
  if (row_.group == Group::SutliBomb) {
    // Low over the ground, so the rings roll along it.
    const glm::vec3 ground{0, -0.1F, 0};
    effect("Flare", burst, {0, 0, 0}, effects::flash(effects::kWhiteHot, power * 1.2F));
    effect("Ring", burst, ground, effects::shockRing(row_.burstColour, power));
    effect("Dust", burst, ground, effects::dustRing(power));
  }
}

SceneObject& SetUpBuilder::build() {
  SceneObject& root = object("Cracker-" + std::to_string(row_.number), nullptr);
  switch (row_.group) {
    case Group::GroundBang:
    case Group::SutliBomb:
      return buildGround(root);
    case Group::FountainAndBlast:
      return buildFountain(root);
    case Group::SkyShot:
      return buildSkyShot(root);
    case Group::MultiShot:
      return buildMultiShot(root);
    case Group::SpinningWheel:
      return buildWheel(root);
  }
  return root;
}

SceneObject& SetUpBuilder::buildGround(SceneObject& root) {
  constexpr float kTile = 0.02F;
  const Size3& size = row_.body;
  SceneObject& cracker = body(root, kTile);
  // The scrap of paper it stands on stays when the cracker is gone.
  meshUnder("Tile", cracker, Primitive::Box, {0, -size.y / 2 - kTile / 2, 0},
            {size.x * 1.8F + 0.12F, kTile, size.z * 1.8F + 0.12F},
            material("tile", row_.trimColour));
  SceneObject& burst = unscaled("Burst", cracker, {0, -size.y * 0.2F, 0});
  explosion(burst, row_.power, row_.bodyColour);
  burst.setActive(false);
  fuse(unscaled("FuseMount", cracker, fuseAnchor()), {0, 0, 0}, false);
  return root;
}

SceneObject& SetUpBuilder::buildFountain(SceneObject& root) {
  const Size3& size = row_.body;
  SceneObject& pot = body(root, 0);
  meshUnder("Band", pot, Primitive::Cylinder, {0, -size.y / 2 + size.y * 0.09F, 0},
            {size.x * 1.04F, size.y * 0.18F, size.z * 1.04F}, material("band", row_.trimColour));

  // The jet is the fountain's own effect, so stopping the fountain stops the jet; the glitter
  // and smoke around it run out on their own when the jet is stopped.
  SceneObject& spout = unscaled("Fountain", pot, {0, size.y / 2, 0});
  auto& jet = spout.addComponent<engine::ParticleEffect>();
  jet.settings = effects::fountainJet(row_.burstColour, row_.accentColour, row_.power);
  jet.playOnAwake = true;
  effect("Glitter", spout, {0, 0, 0},
         effects::fountainGlitter(row_.accentColour, row_.power, kFountainSeconds));
  effect("Smoke", spout, {0, 0, 0}, effects::fountainSmoke(kFountainSeconds));
  spout.setActive(false);

  fuse(unscaled("FuseMount", pot, fuseAnchor()), {0, 0, 0}, false);

  SceneObject& blast = object("Blast", &root, {0, size.y * 0.5F, 0});
  explosion(blast, std::min(row_.power * 1.3F, 2.0F), row_.bodyColour);
  blast.setActive(false);
  return root;
}

SceneObject& SetUpBuilder::buildSkyShot(SceneObject& root) {
  constexpr float kStand = 0.06F;
  const Size3& size = row_.body;
  SceneObject& tube = body(root, kStand);
  meshUnder("Stand", tube, Primitive::Box, {0, -size.y / 2 - kStand / 2, 0},
            {size.x * 2.4F + 0.05F, kStand, size.z * 2.4F + 0.05F},
            material("stand", row_.trimColour));

  // The rocket takes the body's place when it lights and climbs out of view.
  SceneObject& rocket = unscaled("Rocket", tube, {0, 0, 0});
  mesh("Casing", rocket, row_.shape, {0, 0, 0}, bodyScale_,
       material("rocket", row_.bodyColour, 0.15F));
  SceneObject& exhaust = effect("Exhaust", rocket, {0, -size.y / 2, 0},
                                effects::rocketExhaust(row_.burstColour, kRocketFlight));
  exhaust.transform().setLocalRotation(engine::eulerDegrees({180, 0, 0}));
  SceneObject& trail =
      effect("Trail", rocket, {0, -size.y / 2, 0}, effects::rocketSmoke(kRocketFlight));
  trail.transform().setLocalRotation(engine::eulerDegrees({180, 0, 0}));
  effect(kSkyBurst, rocket, {0, size.y / 2, 0},
         effects::skyBurst(row_.style, row_.burstColour, row_.accentColour, row_.power,
                           kRocketFlight));
  if (row_.afterGlow) {
    // The curtain opens after the rocket has shrunk away; its own scale undoes the shrink, so
    // its glitter fills the whole ball of stars and not a point.
    effect("Glitter", rocket, {0, size.y / 2, 0},
           effects::glitterCurtain(row_.accentColour, kGlitterDelay))
        .transform()
        .setLocalScale(glm::vec3(1 / kSpent));
  }
  // High enough that the whole burst opens in the sky above the roofs of the far view.
  const float apex = 11 + 2 * row_.power;
  const float drift = static_cast<float>(row_.number % 3 - 1) * 0.35F;
  rocket.addComponent<engine::Animator>().setController(
      flightPath("RocketClimb", divide({drift, apex, 0}, bodyScale_), kRocketFlight));
  rocket.setActive(false);

  fuse(unscaled("FuseMount", tube, fuseAnchor()), {0, 0, 0}, false);
  return root;
}

SceneObject& SetUpBuilder::buildMultiShot(SceneObject& root) {
  const Size3& size = row_.body;
  const Primitive top = row_.shape == Primitive::Cylinder ? Primitive::Cylinder : Primitive::Box;
  SceneObject& cake = body(root, 0);
  meshUnder("Tubes", cake, top, {0, size.y / 2 + 0.006F, 0},
            {size.x * 0.92F, 0.012F, size.z * 0.92F}, material("tube tops", row_.trimColour));

  auto& volley = root.addComponent<game::Abcd>();
  if (row_.clrWait > 0) volley.clrWait = row_.clrWait;
  if (row_.delayBetweenExplosn > 0) volley.delayBetweenExplosn = row_.delayBetweenExplosn;
  volley.antiSequence = row_.antiSequence;
  volley.DestroySubCracker = row_.destroySubCracker;
  const float interval = volley.delayBetweenExplosn;
  SceneObject& launch = unscaled("Launch", cake, {0, size.y / 2, 0});
  effect("Flash", launch, {0, 0, 0}, effects::flash(row_.burstColour, 0.6F));
  effect("Smoke", launch, {0, 0, 0},
         effects::launchSmoke(interval * static_cast<float>(row_.shells - 1) + 2));
  launch.setActive(false);

  fuse(unscaled("FuseMount", cake, fuseAnchor()), {0, 0, 0}, false);

  if (row_.destroySubCracker) {
    // A paper lid over the tubes that the first shell blows away.
    mesh("Lid", root, top, {0, size.y + 0.015F, 0}, {size.x * 1.02F, 0.03F, size.z * 1.02F},
         material("lid", row_.accentColour));
  }

  SceneObject& shells = object("Shells", &root, {0, size.y, 0});
  const int count = row_.shells;
  // A big cake shares the stars a phone can keep alive among its shells.
  const int starsPerShell = std::min(effects::kMaxParticlesPerEffect, kCakeStars / count);
  const int columns = std::max(
      1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count) * size.x / size.z))));
  const int rows = (count + columns - 1) / columns;
  for (int k = 0; k < count; ++k) {
    const bool even = k % 2 == 0;
    const Rgb star = even ? row_.burstColour : row_.accentColour;
    const Rgb fade = even ? row_.accentColour : row_.burstColour;
    const float column = static_cast<float>(k % columns);
    const float line = static_cast<float>(k / columns);
    const glm::vec3 tube{((column + 0.5F) / static_cast<float>(columns) - 0.5F) * size.x * 0.8F,
                         0.02F, ((line + 0.5F) / static_cast<float>(rows) - 0.5F) * size.z * 0.8F};
    SceneObject& shell = mesh("Shell-" + std::to_string(k + 1), shells, Primitive::Sphere, tube,
                              glm::vec3(0.07F), material("star", star, 1.5F));
    auto& trail = shell.addComponent<engine::ParticleEffect>();
    trail.settings = effects::shellTrail(star, kShellFlight);
    trail.playOnAwake = true;
    effect(
        kSkyBurst, shell, {0, 0, 0},
        effects::skyBurst(row_.style, star, fade, row_.power * 0.8F, kShellFlight, starsPerShell));
    // The volley fans out across the sky in firing order, at a few different heights.
    const float fan = row_.spread * (static_cast<float>(k) / static_cast<float>(count - 1) - 0.5F);
    const float height = 10.5F + 2 * row_.power + 1.5F * static_cast<float>((k * 7) % 4) / 3;
    shell.addComponent<engine::Animator>().setController(
        flightPath("ShellClimb", {fan, height, even ? -0.2F : 0.2F}, kShellFlight));
    shell.setActive(false);
  }

  volley.parentObj = &root;
  volley.bodyParent = &shells;
  return root;
}

SceneObject& SetUpBuilder::buildWheel(SceneObject& root) {
  const float diameter = row_.body.x;
  const float radius = diameter / 2;
  const float hub = row_.body.y;
  const float thickness = row_.body.z;
  constexpr glm::vec3 kBase{0.26F, 0.07F, 0.26F};

  bodyScale_ = kBase;
  SceneObject& base =
      mesh("Base", root, row_.shape, {0, kBase.y / 2, 0}, kBase, material("clay", row_.bodyColour));
  meshUnder("Collar", base, Primitive::Cylinder, {0, kBase.y / 2 + 0.02F, 0},
            {thickness * 2.2F, 0.04F, thickness * 2.2F}, material("collar", row_.trimColour));
  SceneObject& explosionAt = unscaled("Explosion", base, {0, hub - kBase.y / 2, 0.05F});
  explosion(explosionAt, row_.power, row_.trimColour);
  explosionAt.setActive(false);

  SceneObject& stick = object("Stick", &root);
  mesh("Pole", stick, Primitive::Cylinder, {0, (hub + 0.04F) / 2, 0},
       {thickness, hub + 0.04F, thickness}, material("stick", kWood));
  mesh("Pin", stick, Primitive::Sphere, {0, hub, 0.1F}, glm::vec3(0.03F), material("pin", kSteel));
  SceneObject& cord = fuse(stick, {0, hub - radius * 0.9F, 0.08F}, true);

  // The wheel turns about its own z axis, facing the camera.
  SceneObject& wheel = object("Chakri", &root, {0, hub, 0.05F});
  const glm::quat facing = engine::eulerDegrees({90, 0, 0});
  mesh("Coil", wheel, Primitive::Cylinder, {0, 0, 0}, {diameter, 0.035F, diameter},
       material("coil", row_.trimColour))
      .transform()
      .setLocalRotation(facing);
  const Rgb darker{row_.trimColour.r * 0.55F, row_.trimColour.g * 0.55F, row_.trimColour.b * 0.55F};
  mesh("Ring", wheel, Primitive::Cylinder, {0, 0, 0.006F},
       {diameter * 0.7F, 0.037F, diameter * 0.7F}, material("inner coil", darker))
      .transform()
      .setLocalRotation(facing);
  mesh("Hub", wheel, Primitive::Cylinder, {0, 0, 0.012F}, {diameter * 0.3F, 0.04F, diameter * 0.3F},
       material("hub", row_.bodyColour))
      .transform()
      .setLocalRotation(facing);
  // Two crossed spokes show the spin.
  for (int i = 0; i < 2; ++i) {
    mesh("Spoke", wheel, Primitive::Box, {0, 0, 0.022F}, {diameter * 0.92F, 0.03F, 0.012F},
         material("spoke", row_.accentColour, 0.3F))
        .transform()
        .setLocalRotation(engine::eulerDegrees({0, 0, 90.0F * static_cast<float>(i)}));
  }
  // Jets on opposite ends of the rim, each spraying against the turn (the wheel turns
  // counter-clockwise seen from the camera).
  SceneObject& sparks = effect("Sparks", wheel, {radius, 0, 0.03F},
                               effects::wheelJet(row_.burstColour, row_.accentColour, row_.power));
  sparks.transform().setLocalRotation(engine::eulerDegrees({0, 0, 180}));
  effect("OppositeSparks", sparks, {diameter, 0, 0},
         effects::wheelJet(row_.burstColour, row_.accentColour, row_.power))
      .transform()
      .setLocalRotation(engine::eulerDegrees({0, 0, 180}));
  sparks.setActive(false);

  auto& spinner = wheel.addComponent<game::MultiFlower>();
  spinner.IncreaseSpeed = row_.increaseSpeed;
  spinner.stringCount = 1;

  auto& sequence = root.addComponent<game::MultiStringRound>();
  sequence.stringBurn = &cord.transform().child(0).object();
  sequence.flowerParti = &sparks;
  sequence.Explosion = &explosionAt;
  sequence.Chakri = &wheel;
  sequence.Stick = &stick;
  return root;
}

void registerSetUps(engine::Engine& engine) {
  for (const SetUpRow& row : setUpTable()) {
    // A malformed row stops the game at start-up rather than in the level that uses it.
    validateSetUpRow(row);
    engine.resources().addTemplate(setUpPath(row.number),
                                   [row](engine::Engine& target) -> SceneObject& {
                                     return SetUpBuilder(target, row).build();
                                   });
  }
}

}  // namespace content
