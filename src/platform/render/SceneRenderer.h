#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Preparation.h"
#include "platform/render/BurstLights.h"
#include "platform/render/LampLights.h"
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
class OutlinePass;
class ParticlePass;
class SkyPass;
class BloomPass;
struct RenderView;

// The passes of one drawn view, in the order they run.
enum class RenderPass {
  Shadows,      // the moving casters' map, and the still ones' when the light or scenery moved
  Opaque,       // the opaque meshes, near to far, one instanced draw per mesh and material
  Sky,          // the sky, only where no opaque mesh stands
  Transparent,  // the see-through meshes, far to near
  Resolve,      // the multisampled view and its depth into a single-sampled picture
  Particles,    // smoke and scraps blended, then the glowing sparks added
  Outline,      // the highlighted objects' silhouettes, then the ring around them
  Glow,         // the bright parts' glow, at a quarter of the size
  Composite,    // the view, its glow and the darkened corners into the viewport
};

// The 3D view of the world through the main camera. Draws offscreen at the quality's resolution
// and multisampling, then onto the default framebuffer inside the viewport only (the letterbox
// bars are the caller's), and leaves depth, stencil, blending and culling switched off for the
// UI that follows.
//
// One drawn view, in this order:
//  1. gathering, no drawing: the particles shown (at the quality's share), the bursts' lights
//     and, at night, the nearest lamps' lights and halos, the meshes in view and the casters;
//  2. shadows, into the light's maps: the still casters only when the light or the still set
//     changed since they were last drawn, the moving ones whenever any moves;
//  3. opaque meshes into the offscreen view, near to far so the depth test spares hidden pixels;
//  4. the sky on the far plane behind a depth test, so it is shaded only where nothing stands;
//  5. see-through meshes far to near, writing no depth;
//  6. resolve of the multisampled view, colour and depth, into a single-sampled picture;
//  7. particles into that picture, behind the meshes by the resolved depth (they write none,
//     and see-through scenery lies behind the bursts far more often than in front of them):
//     blended smoke and scraps, then glow added;
//  8. the outline over everything drawn so far;
//  9. the glow of the bright parts (when the quality has bloom);
// 10. the composite into the viewport, where the darkened corners are drawn too.
// A pass with nothing to draw is skipped; passLog() says which ran.
// Its passes compile their shaders as they are made, and a first view drawn through every pass,
// at the window's size, finishes them for the states they draw with (and, when the level follows
// the frame rate, one at each level next to it): a slice each of the loading screen's
// preparation, and whatever is left at the first drawing of a camera's view.
class SceneRenderer : public engine::PreparationTask {
 public:
  // A pass of the last drawn view and the draws (and blits) it issued.
  struct PassRecord {
    RenderPass pass = RenderPass::Shadows;
    int draws = 0;
  };

  SceneRenderer();  // a GL ES 3 context is current
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // Draws the main camera's view: opaque meshes, the sky behind them, see-through meshes,
  // particles, the outline, then the glow and the darkened corners on the way to the screen.
  void draw(engine::Engine& engine, const Viewport& viewport);

  int slices() const override { return slices_; }
  int slicesLeft() const override;
  void runSlice() override;  // makes the next pass

  // Takes effect from the next frame drawn.
  void setQuality(const RenderQuality& quality);
  // The level will follow the frame rate: the loading's slices then also draw a first view at
  // each level next to this one, so that stepping to it costs no more than its own drawing.
  void prepareForLevelChanges();
  const RenderQuality& quality() const { return quality_; }
  // The 3D view's own size in pixels for a viewport at this quality.
  static glm::ivec2 viewSize(const Viewport& viewport, const RenderQuality& quality);

  // The active environment with the highest priority (the earliest of equals), or the default
  // sky when the world has none.
  static const engine::Environment& environmentOf(const engine::Engine& engine);

  // The passes that drew something in the last view drawn, in their order.
  std::span<const PassRecord> passLog() const { return passLog_; }
  // The size of the offscreen view as last made (for tests and diagnostics).
  glm::ivec2 targetSize() const { return target_.size(); }
  // How many times the kept shadows of what stands still have been drawn for the game's views.
  int stillShadowRenders() const;
  // The lamps that lit the last view drawn (none by day).
  std::span<const LampLight> lamps() const { return lamps_.lamps(); }

 private:
  void record(RenderPass pass, int draws);
  // Every pass after the gathering, into the target at its size; `calm`: flashes calmed.
  void drawPasses(const RenderView& view, const engine::Environment& environment, float seconds,
                  float spread, bool calm, const Viewport& viewport);
  void warmUp();
  void warmUpAnotherLevel();
  glm::ivec2 firstViewSize() const;
  void drawFirstView(glm::ivec2 size);  // into the target, through every pass
  static constexpr int kPasses = 6;     // the five passes made, then a first view drawn

  std::unique_ptr<SkyPass> sky_;
  std::unique_ptr<MeshPass> meshes_;
  std::unique_ptr<ParticlePass> particles_;
  std::unique_ptr<OutlinePass> outline_;
  std::unique_ptr<BloomPass> bloom_;
  bool warm_ = false;                      // a first view has gone through every pass
  std::vector<QualityLevel> otherLevels_;  // still to be drawn a first view at
  int slices_ = kPasses;
  // The viewport of the last frame drawn, with or without a camera: the first view is drawn at
  // the size the game's will be, so the target is made at that size before the game needs it.
  Viewport lastViewport_{};
  SceneTarget target_;
  RenderQuality quality_;
  ParticleBatch batch_;
  BurstLights bursts_;
  LampLights lamps_;
  std::vector<PassRecord> passLog_;
  std::vector<PointLight> lights_;  // the bursts' and, at night, the lamps'
};

}  // namespace platform
