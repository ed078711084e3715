#include "platform/render/SceneRenderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraMath.h"
#include "engine/render/Environment.h"
#include "engine/render/Outline.h"
#include "engine/render/ShownParticles.h"
#include "engine/render/ViewComfort.h"
#include "platform/render/BloomPass.h"
#include "platform/render/MeshPass.h"
#include "platform/render/OutlinePass.h"
#include "platform/render/ParticlePass.h"
#include "platform/render/RenderView.h"
#include "platform/render/SkyPass.h"

namespace platform {

namespace {

// The share of a burst's light that still shows against daylight.
constexpr float kDaylightBurstShare = 0.35F;
// The most that every burst together adds to the square's light at night: about what the
// moon and the ambient give, so the paving and the crowd flash with the bursts' colours and
// keep their own.
constexpr float kMostBurstLight = 0.6F;
// With flashes calmed the bursts only tint the square: what they add stays a small part of the
// night's own light, so the picture's brightness hardly moves with them.
constexpr float kCalmBurstLight = 0.08F;
// And the sparks themselves add this share of their light: still bright against the night,
// but a sky or a square full of them no longer lights the whole picture.
constexpr float kCalmGlowShare = 0.3F;
// A lamp's pool of light and its halo, in multiples of the lamp's size.
constexpr float kLampIntensity = 1.1F;
constexpr float kLampReach = 20;
constexpr float kLampHalo = 2.2F;

}  // namespace

SceneRenderer::SceneRenderer() {
  setQuality(quality_);
  passLog_.reserve(static_cast<std::size_t>(RenderPass::Composite) + 1);
}

void SceneRenderer::record(RenderPass pass, int draws) {
  if (draws > 0) passLog_.push_back({pass, draws});
}

int SceneRenderer::slicesLeft() const {
  return static_cast<int>(!meshes_) + static_cast<int>(!sky_) + static_cast<int>(!particles_) +
         static_cast<int>(!outline_) + static_cast<int>(!bloom_) + static_cast<int>(!warm_) +
         static_cast<int>(otherLevels_.size());
}

void SceneRenderer::prepareForLevelChanges() {
  otherLevels_.clear();
  const int level = static_cast<int>(quality_.level);
  for (int next : {level - 1, level + 1}) {
    if (next >= static_cast<int>(QualityLevel::Low) && next <= static_cast<int>(QualityLevel::High))
      otherLevels_.push_back(static_cast<QualityLevel>(next));
  }
  slices_ = kPasses + static_cast<int>(otherLevels_.size());
}

void SceneRenderer::runSlice() {
  if (!meshes_) {
    meshes_ = std::make_unique<MeshPass>();
    meshes_->setShadowSizes(quality_.stillShadowSize, quality_.movingShadowSize);
    meshes_->setFineShading(quality_.fineShading);
  } else if (!sky_) {
    sky_ = std::make_unique<SkyPass>();
  } else if (!particles_) {
    particles_ = std::make_unique<ParticlePass>();
  } else if (!outline_) {
    outline_ = std::make_unique<OutlinePass>();
  } else if (!bloom_) {
    bloom_ = std::make_unique<BloomPass>();
  } else if (!warm_) {
    warmUp();
  } else if (!otherLevels_.empty()) {
    warmUpAnotherLevel();
  }
}

void SceneRenderer::warmUp() {
  // The driver finishes a shader for the states it is drawn with only at its first draw, and
  // gives a texture its memory at its first use (the software renderer's first resolve of a
  // multisampled target of a new size takes some 50 ms): a view through every pass, as the
  // frames will draw them at this quality and at the size of the window's viewport, takes that
  // off the first frame of the game.
  warm_ = true;
  const glm::ivec2 size = firstViewSize();
  if (!target_.ensure(size, quality_.samples)) return;
  drawFirstView(size);
}

void SceneRenderer::warmUpAnotherLevel() {
  // A level next to this one too, so that a change to it (a step down when a show is too much,
  // a try up) costs its frame no more than the level's own drawing: the software renderer's
  // first view through another number of samples, with the glow or without, at that level's
  // size, takes 50 to 100 ms more, once. With the shadow maps as they are (their size is no
  // shader's state), into a target of its own that goes when it is drawn.
  const RenderQuality kept = quality_;
  RenderQuality other = RenderQuality::of(otherLevels_.back());
  otherLevels_.pop_back();
  other.stillShadowSize = kept.stillShadowSize;
  other.movingShadowSize = kept.movingShadowSize;
  SceneTarget own;
  std::swap(own, target_);
  setQuality(other);
  const glm::ivec2 size = firstViewSize();
  if (target_.ensure(size, quality_.samples)) drawFirstView(size);
  setQuality(kept);
  std::swap(own, target_);
}

glm::ivec2 SceneRenderer::firstViewSize() const {
  // Before any frame it is a small one.
  constexpr int kSide = 16;
  return lastViewport_.width > 0 && lastViewport_.height > 0 ? viewSize(lastViewport_, quality_)
                                                             : glm::ivec2(kSide);
}

void SceneRenderer::drawFirstView(glm::ivec2 size) {
  const Viewport inTarget{0, 0, size.x, size.y};
  engine::CameraProjection camera;
  camera.cameraToWorld = glm::translate(glm::mat4(1), glm::vec3(0, 3, 8));
  camera.viewportPixels = glm::vec2(size);
  const RenderView view = RenderView::of(camera, inTarget);
  static const engine::Environment environment;
  batch_.clear();
  batch_.addGlow(glm::vec3(0, 1, 2), 1, glm::vec4(1, 0.8F, 0.4F, 0.5F));
  lights_.assign(1, PointLight{glm::vec3(0, 2, 0), glm::vec3(1), 5});
  meshes_->warmUp();
  drawPasses(view, environment, 0, 2, false, inTarget);
  meshes_->endWarmUp();
  batch_.clear();
  lights_.clear();
  passLog_.clear();
}

void SceneRenderer::setQuality(const RenderQuality& quality) {
  quality_ = quality;
  if (meshes_) {
    meshes_->setShadowSizes(quality.stillShadowSize, quality.movingShadowSize);
    meshes_->setFineShading(quality.fineShading);
  }
  batch_.setDensity(quality.particleDensity);
}

glm::ivec2 SceneRenderer::viewSize(const Viewport& viewport, const RenderQuality& quality) {
  const float scale = std::clamp(quality.resolutionScale, 0.25F, 1.0F);
  return glm::max(glm::ivec2(glm::round(glm::vec2(viewport.width, viewport.height) * scale)),
                  glm::ivec2(1));
}

SceneRenderer::~SceneRenderer() = default;

int SceneRenderer::stillShadowRenders() const {
  return meshes_ ? meshes_->stillShadowRenders() : 0;
}

const engine::Environment& SceneRenderer::environmentOf(const engine::Engine& engine) {
  static const engine::Environment fallback;
  const engine::Environment* chosen = nullptr;
  for (engine::Component* component : engine.world().componentsOf<engine::Environment>()) {
    if (!component->isActiveAndEnabled()) continue;
    const auto* environment = static_cast<const engine::Environment*>(component);
    if (chosen == nullptr || environment->priority > chosen->priority) chosen = environment;
  }
  return chosen != nullptr ? *chosen : fallback;
}

void SceneRenderer::draw(engine::Engine& engine, const Viewport& viewport) {
  passLog_.clear();
  if (viewport.width <= 0 || viewport.height <= 0) return;
  lastViewport_ = viewport;
  const engine::Camera* camera = engine.mainCamera();
  if (camera == nullptr) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    glEnable(GL_SCISSOR_TEST);
    glScissor(viewport.x, viewport.y, viewport.width, viewport.height);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    return;
  }
  while (slicesLeft() > 0)
    runSlice();
  const glm::ivec2 size = viewSize(viewport, quality_);
  if (!target_.ensure(size, quality_.samples)) return;
  // The view is drawn offscreen from its own origin; the composite puts it in the viewport.
  const Viewport inTarget{0, 0, size.x, size.y};
  const RenderView view = RenderView::of(*camera, inTarget);
  const engine::Environment& environment = environmentOf(engine);

  const bool calm = engine.comfort().calmFlashes;
  batch_.clear();
  bursts_.clear();
  engine::forEachShownParticleSimulation(engine, [&](const engine::ParticleSimulation& shown) {
    if (calm && shown.settings().flash) return;
    batch_.add(shown);
    bursts_.add(shown);
  });
  batch_.sortBlended(view.position);
  meshes_->collect(engine, view);
  lights_.assign(bursts_.lights().begin(), bursts_.lights().end());
  BurstLights::keepWithin(lights_, calm ? kCalmBurstLight : kMostBurstLight);
  lights_.resize(BurstLights::merge(lights_, static_cast<std::size_t>(quality_.burstLights)));
  // By day the sun already lights the paving: a burst's light at full strength would wash the
  // square white, so it only warms it for a moment.
  if (!environment.night) {
    for (PointLight& light : lights_)
      light.color *= kDaylightBurstShare;
  }
  lamps_.clear();
  if (environment.night) {
    // Lamps light the square only after dark; by day their glow would just tint the paving.
    lamps_.collect(engine, view.position);
    int pools = quality_.lampLights;  // the nearest lamps light the paving; every one glows
    for (const LampLight& lamp : lamps_.lamps()) {
      const float strongest = std::max({lamp.emission.r, lamp.emission.g, lamp.emission.b});
      const glm::vec3 hue = lamp.emission / strongest;
      if (pools-- > 0)
        lights_.push_back({lamp.position, hue * kLampIntensity, lamp.size * kLampReach});
      batch_.addGlow(lamp.position, lamp.size * kLampHalo, glm::vec4(hue, 0.35F));
    }
  }
  float spread = 0;
  if (const auto* effect = camera->object().getComponent<engine::OutlineEffect>()) {
    if (effect->enabled()) spread = effect->spread;
  }
  drawPasses(view, environment, static_cast<float>(engine.time().time()), spread, calm, viewport);
}

void SceneRenderer::drawPasses(const RenderView& view, const engine::Environment& environment,
                               float seconds, float spread, bool calm, const Viewport& viewport) {
  const glm::ivec2 size = target_.size();
  const Viewport inTarget{0, 0, size.x, size.y};
  record(RenderPass::Shadows, meshes_->drawShadows(environment));

  glBindFramebuffer(GL_FRAMEBUFFER, target_.drawFramebuffer());
  glViewport(0, 0, size.x, size.y);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  record(RenderPass::Opaque, meshes_->drawOpaque(view, environment, lights_));
  // The sky lies on the far plane: drawn after the opaque meshes, it is shaded only where none
  // of them stands.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  sky_->draw(view, environment, seconds, quality_.skyDetail);
  record(RenderPass::Sky, 1);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  // See-through scenery (aurora curtains, glass) lies behind the bursts far more often than in
  // front of them, and particles write no depth: so the meshes go first.
  record(RenderPass::Transparent, meshes_->drawTransparent(view, environment, lights_));
  // Particles are soft at every edge, so they lose nothing drawn after the resolve, and blend
  // into one colour a pixel instead of one a sample; the resolved depth still hides them behind
  // the meshes.
  record(RenderPass::Resolve, target_.resolve() ? 1 : 0);
  glBindFramebuffer(GL_FRAMEBUFFER, target_.resolvedFramebuffer());
  glViewport(0, 0, size.x, size.y);
  record(RenderPass::Particles,
         particles_->draw(view, batch_, environment, calm ? kCalmGlowShare : 1.0F));

  record(RenderPass::Outline, outline_->draw(view, inTarget, outlinePixels(spread, inTarget),
                                             target_.resolvedFramebuffer(), meshes_->outlined()));
  // The glow spreads every burst over the picture round it: with flashes calmed there is none.
  const bool glow = quality_.bloom && !calm;
  if (glow) record(RenderPass::Glow, bloom_->glow(target_.texture(), size));
  bloom_->composite(target_.texture(), viewport, glow);
  record(RenderPass::Composite, 1);

  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glUseProgram(0);
  glBindVertexArray(0);
  glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace platform
