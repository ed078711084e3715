#pragma once

#include <memory>
#include <vector>

#include "engine/core/Preparation.h"
#include "platform/render/BurstLights.h"
#include "platform/render/ParticleBatch.h"
#include "platform/render/RenderQuality.h"
#include "platform/render/SceneTarget.h"
#include "platform/render/Viewport.h"

namespace engine {
class Engine;
class Environment;
}  // namespace engine

namespace platform {

class MeshPass;
class ParticlePass;
class SkyPass;
class BloomPass;

// The 3D view of the world through the main camera. Draws offscreen at the quality's resolution
// and multisampling, then onto the default framebuffer inside the viewport only (the letterbox
// bars are the caller's), and leaves depth, stencil, blending and culling switched off for the
// UI that follows.
//
// Its passes compile their shaders as they are made: one pass a slice of the loading screen's
// preparation, and whatever is left at the first drawing of a camera's view.
class SceneRenderer : public engine::PreparationTask {
 public:
  SceneRenderer();  // a GL ES 3 context is current
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // Draws the main camera's view: opaque meshes, the sky behind them, see-through meshes,
  // particles, the outline, then the glow and the darkened corners on the way to the screen.
  void draw(engine::Engine& engine, const Viewport& viewport);

  int slices() const override { return kPasses; }
  int slicesLeft() const override;
  void runSlice() override;  // makes the next pass

  // Takes effect from the next frame drawn.
  void setQuality(const RenderQuality& quality);
  const RenderQuality& quality() const { return quality_; }
  // The 3D view's own size in pixels for a viewport at this quality.
  static glm::ivec2 viewSize(const Viewport& viewport, const RenderQuality& quality);

  // The active environment with the highest priority (the earliest of equals), or the default
  // sky when the world has none.
  static const engine::Environment& environmentOf(const engine::Engine& engine);

 private:
  static constexpr int kPasses = 4;

  std::unique_ptr<SkyPass> sky_;
  std::unique_ptr<MeshPass> meshes_;
  std::unique_ptr<ParticlePass> particles_;
  std::unique_ptr<BloomPass> bloom_;
  SceneTarget target_;
  RenderQuality quality_;
  ParticleBatch batch_;
  BurstLights bursts_;
  std::vector<PointLight> lights_;  // the bursts' and, at night, the lamps'
};

}  // namespace platform
