#include "content/themes/FireworkShow.h"

#include <cmath>
#include <string>
#include <utility>

#include "content/scene/SceneKit.h"
#include "engine/core/ConfigurationFault.h"
#include "engine/core/Engine.h"
#include "engine/core/MathUtil.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleEffect.h"
#include "game/play/particle_controller.h"

namespace content {

namespace {

using engine::ParticleSettings;
using engine::SceneObject;

constexpr glm::vec3 kShellGravity{0, -2.5F, 0};

// The show bursts some 70 units from the far view, where a unit is about ten pixels of a
// 960-pixel-tall view: a shell has to open 12 or more units wide to read as a firework and not
// as a speck, and its stars have to be most of a unit across.

glm::vec4 faded(glm::vec4 color) {
  return {color.r, color.g, color.b, 0};
}

// The start speed that carries a star `reach` units out against `drag` within `lifetime`.
float speedToReach(float reach, float drag, float lifetime) {
  return reach * drag / (1 - std::exp(-drag * lifetime));
}

// A one-shot: everything leaves in the bursts, nothing by rate.
ParticleSettings shell(int count, glm::vec4 color) {
  ParticleSettings s;
  s.looping = false;
  s.duration = 0.05F;
  s.emissionRate = 0;
  s.bursts = {{0, count}};
  s.maxParticles = count;
  s.shape = engine::EmitterShape::Sphere;
  s.radius = 0.5F;
  s.colorStart = color;
  s.colorEnd = faded(color);
  s.gravity = kShellGravity;
  s.space = engine::SimulationSpace::World;
  return s;
}

// Stars from 90% to all of the speed that takes them `reach` out.
void reaching(ParticleSettings& s, float reach, float drag) {
  s.drag = drag;
  const float fastest = speedToReach(reach, drag, s.lifetimeMin);
  s.startSpeedMin = 0.9F * fastest;
  s.startSpeedMax = fastest;
}

ParticleSettings peony(glm::vec4 color) {
  ParticleSettings s = shell(150, color);
  s.lifetimeMin = 1.5F;
  s.lifetimeMax = 2.1F;
  reaching(s, 13, 1.5F);
  s.startSizeMin = 0.8F;
  s.startSizeMax = 1.0F;
  s.sizeEnd = 0.35F;
  s.trailLength = 4;
  return s;
}

ParticleSettings chrysanthemum(glm::vec4 color, glm::vec4 head) {
  ParticleSettings s = shell(130, head);
  s.colorEnd = faded(color);
  s.lifetimeMin = 1.8F;
  s.lifetimeMax = 2.4F;
  reaching(s, 14, 1.4F);
  s.startSizeMin = 0.7F;
  s.startSizeMax = 0.9F;
  s.sizeEnd = 0.4F;
  s.trailLength = 12;
  return s;
}

ParticleSettings willow(glm::vec4 color) {
  ParticleSettings s = shell(110, color);
  s.lifetimeMin = 2.8F;
  s.lifetimeMax = 3.5F;
  reaching(s, 11, 1.1F);
  s.gravity = {0, -6, 0};
  s.startSizeMin = 0.6F;
  s.startSizeMax = 0.75F;
  s.sizeEnd = 0.7F;
  s.trailLength = 18;
  return s;
}

ParticleSettings innerShell(glm::vec4 color) {
  ParticleSettings s = shell(70, color);
  s.lifetimeMin = 1.2F;
  s.lifetimeMax = 1.6F;
  reaching(s, 6, 1.5F);
  s.startSizeMin = 0.9F;
  s.startSizeMax = 1.1F;
  s.sizeEnd = 0.2F;
  return s;
}

// Glitter that flickers where the shell's stars have got to, once they slow down.
ParticleSettings glitter(glm::vec4 color) {
  ParticleSettings s = shell(0, color);
  s.startDelay = 0.9F;
  s.duration = 0.6F;
  s.bursts = {{0, 40}, {0.2F, 40}, {0.4F, 40}, {0.6F, 40}};
  s.maxParticles = 160;
  s.radius = 12;
  s.lifetimeMin = 0.25F;
  s.lifetimeMax = 0.6F;
  s.startSpeedMin = 0.3F;
  s.startSpeedMax = 1.5F;
  s.startSizeMin = 0.5F;
  s.startSizeMax = 0.7F;
  s.sizeEnd = 0.1F;
  s.gravity = {0, -1, 0};
  return s;
}

// Few heavy stars thrown upwards that arc over and fall with long trails.
ParticleSettings palmFronds(glm::vec4 color) {
  ParticleSettings s = shell(36, color);
  s.shape = engine::EmitterShape::Cone;
  s.coneAngle = 70;
  s.radius = 0.3F;
  s.lifetimeMin = 2.2F;
  s.lifetimeMax = 2.8F;
  s.startSpeedMin = 20;
  s.startSpeedMax = 24;
  s.drag = 0.9F;
  s.gravity = {0, -8, 0};
  s.startSizeMin = 1.6F;
  s.startSizeMax = 2.0F;
  s.sizeEnd = 0.3F;
  s.trailLength = 18;
  return s;
}

ParticleSettings flash(glm::vec4 color) {
  ParticleSettings s = shell(60, color);
  s.shape = engine::EmitterShape::Point;
  s.lifetimeMin = 0.3F;
  s.lifetimeMax = 0.5F;
  s.startSpeedMin = 3;
  s.startSpeedMax = 6;
  s.drag = 2;
  s.startSizeMin = 1.2F;
  s.startSizeMax = 1.6F;
  s.sizeEnd = 0.2F;
  s.gravity = {0, 0, 0};
  s.flash = true;
  return s;
}

engine::ParticleEffect& addEffect(SceneObject& object, ParticleSettings settings) {
  auto& effect = object.addComponent<engine::ParticleEffect>();
  effect.settings = std::move(settings);
  effect.playOnAwake = true;
  return effect;
}

const char* burstName(BurstKind kind) {
  switch (kind) {
    case BurstKind::Peony:
      return "BurstPeony";
    case BurstKind::Chrysanthemum:
      return "BurstChrysanthemum";
    case BurstKind::Willow:
      return "BurstWillow";
    case BurstKind::DoubleShell:
      return "BurstDoubleShell";
    case BurstKind::Crackle:
      return "BurstCrackle";
    case BurstKind::Palm:
      return "BurstPalm";
  }
  return "Burst";
}

}  // namespace

engine::TemplateBuilder tracerTemplate(glm::vec4 color) {
  return [color](engine::Engine& engine) -> SceneObject& {
    SceneObject& tracer = kit::object(engine, "Tracer");
    ParticleSettings s;
    s.looping = true;
    s.duration = 1;
    s.emissionRate = 110;
    // Sparks stay where they were shed, so the climbing head draws its own fading trail.
    s.space = engine::SimulationSpace::World;
    s.shape = engine::EmitterShape::Point;
    s.lifetimeMin = 0.35F;
    s.lifetimeMax = 0.7F;
    s.startSpeedMin = 0.2F;
    s.startSpeedMax = 0.8F;
    s.startSizeMin = 0.5F;
    s.startSizeMax = 0.7F;
    s.sizeEnd = 0.2F;
    s.colorStart = color;
    s.colorEnd = {1, 0.4F, 0.1F, 0};
    s.gravity = {0, -2, 0};
    s.maxParticles = 90;  // the rate times the longest life
    addEffect(tracer, std::move(s));
    return tracer;
  };
}

engine::TemplateBuilder burstTemplate(const BurstStyle& style) {
  return [style](engine::Engine& engine) -> SceneObject& {
    SceneObject& burst = kit::object(engine, burstName(style.kind));
    switch (style.kind) {
      case BurstKind::Peony:
        addEffect(burst, peony(style.color));
        break;
      case BurstKind::Chrysanthemum:
        addEffect(burst, chrysanthemum(style.color, style.accent));
        break;
      case BurstKind::Willow:
        addEffect(burst, willow(style.color));
        break;
      case BurstKind::DoubleShell:
        addEffect(burst, peony(style.color));
        addEffect(kit::object(engine, "InnerShell", &burst), innerShell(style.accent));
        break;
      case BurstKind::Crackle:
        addEffect(burst, peony(style.color));
        addEffect(kit::object(engine, "Glitter", &burst), glitter(style.accent));
        break;
      case BurstKind::Palm:
        addEffect(burst, palmFronds(style.color));
        addEffect(kit::object(engine, "Flash", &burst), flash(style.accent));
        break;
    }
    return burst;
  };
}

void checkFireworkShow(const FireworkShow& show, std::string_view owner) {
  const std::string where = std::string(owner) + ": firework show ";
  if (show.targets.empty()) throw engine::ConfigurationFault(where + "has no target points");
  if (show.bursts.empty()) throw engine::ConfigurationFault(where + "has no explosion effects");
  if (show.rangeOfRandom < 0) throw engine::ConfigurationFault(where + "has a negative scatter");
  if (!(show.climbSeconds > 0)) throw engine::ConfigurationFault(where + "has no climb time");
  for (std::size_t i = 0; i < show.targets.size(); ++i) {
    // The lowest scattered point must stay above the launch, or that tracer never climbs.
    if (show.targets[i].y - static_cast<float>(show.rangeOfRandom) <= show.launchPoint.y) {
      throw engine::ConfigurationFault(where + "target point " + std::to_string(i + 1) +
                                       " is not above the launch point");
    }
  }
}

game::particle_controller& buildFireworkShow(engine::Engine& engine, SceneObject& parent,
                                             const FireworkShow& show, std::string_view owner) {
  checkFireworkShow(show, owner);
  SceneObject& root = kit::object(engine, "FireworkShow", &parent);
  SceneObject& launch = kit::object(engine, "LaunchPoint", &root, show.launchPoint);
  kit::mesh(engine, "Mortar", launch, engine::Primitive::Cylinder, {0, -0.4F, 0},
            {1.2F, 0.8F, 1.2F}, kit::material("mortar", {0.12F, 0.11F, 0.1F, 1}));

  auto& controller = root.addComponent<game::particle_controller>();
  controller.startpos = launch;
  for (std::size_t i = 0; i < show.targets.size(); ++i) {
    controller.targets.emplace_back(
        kit::object(engine, "Target" + std::to_string(i + 1), &root, show.targets[i]));
  }
  controller.preftracer = tracerTemplate(show.tracerColor);
  for (const BurstStyle& style : show.bursts)
    controller.PrefOfExpl.push_back(burstTemplate(style));
  controller.rangeOfRandom = show.rangeOfRandom;
  // The volley's shared progress reaches its end (2) after climbing tracers have each added
  // frame time * speed: with n tracers that takes 2 / (n * speed) seconds.
  controller.speed = 2.0F / (static_cast<float>(show.targets.size()) * show.climbSeconds);
  return controller;
}

}  // namespace content
