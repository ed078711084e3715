#pragma once

#include <memory>
#include <vector>

#include "platform/render/BurstLights.h"
#include "platform/render/ParticleBatch.h"
#include "platform/render/Viewport.h"

namespace engine {
class Engine;
class Environment;
}  // namespace engine

namespace platform {

class MeshPass;
class ParticlePass;
class SkyPass;
class VignettePass;

// The 3D view of the world through the main camera. Draws into the bound default framebuffer
// inside the viewport only (the letterbox bars are the caller's), and leaves depth, stencil,
// blending and culling switched off for the UI that follows.
class SceneRenderer {
 public:
  SceneRenderer();  // a GL ES 3 context is current
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // Clears the viewport and draws the main camera's view: sky, meshes, particles, outline.
  void draw(engine::Engine& engine, const Viewport& viewport);

  // The active environment with the highest priority (the earliest of equals), or the default
  // sky when the world has none.
  static const engine::Environment& environmentOf(const engine::Engine& engine);

 private:
  std::unique_ptr<SkyPass> sky_;
  std::unique_ptr<MeshPass> meshes_;
  std::unique_ptr<ParticlePass> particles_;
  std::unique_ptr<VignettePass> vignette_;
  ParticleBatch batch_;
  BurstLights bursts_;
  std::vector<PointLight> lights_;  // the bursts' and, at night, the lamps'
};

}  // namespace platform
