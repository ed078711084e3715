#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/EngineFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/Environment.h"
#include "engine/render/Lamp.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleEffect.h"
#include "platform/render/CasterStillness.h"
#include "platform/render/HiddenGlWindow.h"
#include "platform/render/ParticleBursts.h"
#include "platform/render/SceneRenderer.h"
#include "platform/window/SdlWindow.h"

namespace {

using platform::RenderPass;
using platform::SceneRenderer;

std::shared_ptr<engine::Material> material(glm::vec4 color, glm::vec3 emission = {0, 0, 0}) {
  auto made = std::make_shared<engine::Material>();
  made->color = color;
  made->emission = emission;
  return made;
}

// A small square at night in a real GL context (a hidden window; without a display, SDL's
// offscreen one): ground, two crates alike and a drum, a pane of glass, two lamps and a
// highlighted crate, a burst of sparks over it.
class PassOrderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string why = rendertest::openHiddenGlWindow(window_, 270, 480);
    if (!window_) GTEST_SKIP() << "no GL context: " << why;
    renderer_ = std::make_unique<SceneRenderer>();
    engine::Engine& engine = harness_.engine();
    engine::SceneObject& eye = engine.createObject("Camera");
    eye.addComponent<engine::Camera>();
    eye.addComponent<engine::OutlineEffect>();
    eye.transform().setLocalPosition({0, 3, 10});
    environment_ = &engine.createObject("Sky").addComponent<engine::Environment>();
    environment_->night = true;

    const auto stone = material({0.5F, 0.5F, 0.5F, 1});
    const auto wood = material({0.6F, 0.4F, 0.2F, 1});
    mesh("Ground", engine::Primitive::Box, {0, -0.5F, 0}, {20, 1, 20}, stone);
    crate_ = &mesh("Crate", engine::Primitive::Box, {-1, 0.5F, 0}, {1, 1, 1}, wood);
    mesh("Crate", engine::Primitive::Box, {1, 0.5F, 0}, {1, 1, 1}, wood);
    mesh("Drum", engine::Primitive::Cylinder, {0, 0.5F, -2}, {1, 1, 1}, stone);
    mesh("Glass", engine::Primitive::Quad, {0, 1, 2}, {2, 2, 1}, material({0.6F, 0.8F, 1, 0.4F}));
    const auto glow = material({1, 0.9F, 0.6F, 1}, {1.5F, 1.2F, 0.6F});
    near_ = &mesh("Lamp", engine::Primitive::Sphere, {-3, 3, 3}, {0.5F, 0.5F, 0.5F}, glow);
    near_->addComponent<engine::Lamp>();
    far_ = &mesh("Lamp", engine::Primitive::Sphere, {3, 3, -8}, {0.5F, 0.5F, 0.5F}, glow);
    far_->addComponent<engine::Lamp>();
    // As bright as a lamp, but no lamp: it lights nothing.
    mesh("Ember", engine::Primitive::Sphere, {0, 0.2F, 1}, {0.2F, 0.2F, 0.2F}, glow);
    crate_->addComponent<engine::OutlineHighlight>();

    engine::SceneObject& sparks = engine.createObject("Sparks");
    sparks.transform().setLocalPosition({0, 2, 0});
    auto& effect = sparks.addComponent<engine::ParticleEffect>();
    effect.settings = particletest::burst(40, 1, particletest::kSpark, particletest::kSparkEnd);
    effect.playOnAwake = true;
    harness_.step(3);
  }

  engine::SceneObject& mesh(const char* name, engine::Primitive shape, glm::vec3 at, glm::vec3 size,
                            std::shared_ptr<engine::Material> look) {
    engine::SceneObject& made = harness_.engine().createObject(name);
    made.transform().setLocalPosition(at);
    made.transform().setLocalScale(size);
    auto& renderer = made.addComponent<engine::MeshRenderer>();
    renderer.mesh = shape;
    renderer.material = std::move(look);
    return made;
  }

  std::vector<RenderPass> drawn() {
    renderer_->draw(harness_.engine(), {0, 0, 270, 480});
    std::vector<RenderPass> passes;
    for (const SceneRenderer::PassRecord& record : renderer_->passLog())
      passes.push_back(record.pass);
    return passes;
  }

  int drawsOf(RenderPass pass) const {
    for (const SceneRenderer::PassRecord& record : renderer_->passLog()) {
      if (record.pass == pass) return record.draws;
    }
    return 0;
  }

  std::optional<platform::SdlWindow> window_;
  enginetest::EngineHarness harness_;
  std::unique_ptr<SceneRenderer> renderer_;
  engine::Environment* environment_ = nullptr;
  engine::SceneObject* crate_ = nullptr;
  engine::SceneObject* near_ = nullptr;
  engine::SceneObject* far_ = nullptr;
};

TEST_F(PassOrderTest, AViewRunsItsPassesInTheWrittenOrder) {
  const std::vector<RenderPass> all{
      RenderPass::Shadows,     RenderPass::Opaque,  RenderPass::Sky,
      RenderPass::Transparent, RenderPass::Resolve, RenderPass::Particles,
      RenderPass::Outline,     RenderPass::Glow,    RenderPass::Composite};
  EXPECT_EQ(drawn(), all);
  // The seven opaque meshes in fewer draws: meshes alike in shape and material share one (the
  // crates; the lamps and the ember where their spheres have the same detail on screen).
  EXPECT_EQ(drawsOf(RenderPass::Opaque), 4);
  // Depth needs no material: the seven casters in one draw per mesh.
  EXPECT_EQ(drawsOf(RenderPass::Shadows), 4);
  EXPECT_EQ(drawsOf(RenderPass::Transparent), 1);
  EXPECT_EQ(drawsOf(RenderPass::Particles), 1) << "sparks only: no smoke to blend";
  EXPECT_EQ(drawsOf(RenderPass::Outline), 2) << "the crate's silhouette, then the ring";
  EXPECT_EQ(drawsOf(RenderPass::Glow), 3) << "bright parts, then a blur each way";
}

// The loading bar's slices make the passes and then draw a small view through all of them at
// the quality in use, so the driver has every shader finished for the states the frames use:
// without a GL error, and leaving nothing of that view (its passes, its shadows) to the first
// view of the game.
TEST_F(PassOrderTest, TheLastLoadingSliceDrawsEveryPassOnceAndLeavesNothingBehind) {
  using platform::QualityLevel;
  for (QualityLevel level : {QualityLevel::Low, QualityLevel::Medium, QualityLevel::High}) {
    SCOPED_TRACE(platform::toString(level));
    renderer_ = std::make_unique<SceneRenderer>();
    renderer_->setQuality(platform::RenderQuality::of(level));
    ASSERT_EQ(renderer_->slices(), 6) << "five passes made, then the small view";
    while (glGetError() != GL_NO_ERROR) {
    }
    for (int left = renderer_->slices(); left > 0; --left) {
      ASSERT_EQ(renderer_->slicesLeft(), left);
      renderer_->runSlice();
    }
    EXPECT_EQ(renderer_->slicesLeft(), 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_TRUE(renderer_->passLog().empty());
    EXPECT_EQ(renderer_->stillShadowRenders(), 0) << "the small view's shadows are not counted";
    const std::vector<RenderPass> passes = drawn();
    ASSERT_FALSE(passes.empty());
    EXPECT_EQ(passes.front(), RenderPass::Shadows) << "the game's first view draws its own shadows";
    EXPECT_EQ(drawsOf(RenderPass::Opaque), 4) << "only the square's meshes";
    EXPECT_EQ(drawsOf(RenderPass::Transparent), 1) << "only the square's glass";
    EXPECT_EQ(renderer_->stillShadowRenders(), 1);
  }
}

// The loading screen's frames have no camera, but they tell the renderer the window's view: the
// first view is drawn at the size the game's will be (a new size of target costs the software
// renderer a long first frame), and the game's first frame keeps that target.
TEST_F(PassOrderTest, TheLoadingSlicesDrawTheFirstViewAtTheSizeOfTheWindowsView) {
  renderer_ = std::make_unique<SceneRenderer>();
  renderer_->setQuality(platform::RenderQuality::of(platform::QualityLevel::Medium));
  for (int made = 1; made < renderer_->slices(); ++made)
    renderer_->runSlice();
  enginetest::EngineHarness loading;
  renderer_->draw(loading.engine(), {0, 0, 270, 480});
  EXPECT_TRUE(renderer_->passLog().empty()) << "no camera, no view";
  renderer_->runSlice();
  ASSERT_EQ(renderer_->slicesLeft(), 0);
  EXPECT_EQ(renderer_->targetSize(), glm::ivec2(216, 384)) << "four fifths each way at medium";
  drawn();
  EXPECT_EQ(renderer_->targetSize(), glm::ivec2(216, 384));
}

// A level that follows the frame rate has the loading also draw a first view at each level next
// to it, at that level's size in the window's view, into a target of its own: the renderer is
// left at its own level, with its own target, and nothing of those views is left to the game's.
TEST_F(PassOrderTest, FollowingTheFrameRateTheLoadingAlsoDrawsTheLevelsNextToThisOne) {
  using platform::QualityLevel;
  struct Case {
    QualityLevel level;
    int slices;
    glm::ivec2 target;
  };
  for (const Case& c :
       {Case{QualityLevel::Low, 7, {162, 288}}, Case{QualityLevel::Medium, 8, {216, 384}},
        Case{QualityLevel::High, 7, {270, 480}}}) {
    SCOPED_TRACE(platform::toString(c.level));
    renderer_ = std::make_unique<SceneRenderer>();
    renderer_->setQuality(platform::RenderQuality::of(c.level));
    renderer_->prepareForLevelChanges();
    ASSERT_EQ(renderer_->slices(), c.slices);
    while (glGetError() != GL_NO_ERROR) {
    }
    enginetest::EngineHarness loading;
    renderer_->draw(loading.engine(), {0, 0, 270, 480});
    for (int left = renderer_->slices(); left > 0; --left) {
      ASSERT_EQ(renderer_->slicesLeft(), left);
      renderer_->runSlice();
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_EQ(renderer_->quality().level, c.level);
    EXPECT_EQ(renderer_->targetSize(), c.target);
    EXPECT_TRUE(renderer_->passLog().empty());
    EXPECT_EQ(renderer_->stillShadowRenders(), 0);
    drawn();
    EXPECT_EQ(renderer_->targetSize(), c.target) << "the game's first view keeps it";
    EXPECT_EQ(renderer_->stillShadowRenders(), 1);
  }
}

// What has stood still for a while keeps its shadows: the view then starts at the opaque
// meshes. A pass with nothing to draw does not run at all.
TEST_F(PassOrderTest, KeptShadowsAndEmptyPassesAreSkipped) {
  renderer_->setQuality(platform::RenderQuality::of(platform::QualityLevel::Low));
  crate_->getComponent<engine::OutlineHighlight>()->setEnabled(false);
  harness_.engine().find("Glass")->getComponent<engine::MeshRenderer>()->setEnabled(false);
  EXPECT_EQ(drawn().front(), RenderPass::Shadows) << "the first view draws every shadow";
  // Casters count as moving until they have stood still for a while, and the moving map is
  // cleared once after the last of them stopped.
  for (int frame = 0; frame <= platform::CasterStillness::kStillFrames + 1; ++frame)
    drawn();
  const std::vector<RenderPass> kept{RenderPass::Opaque, RenderPass::Sky, RenderPass::Particles,
                                     RenderPass::Composite};
  EXPECT_EQ(drawn(), kept) << "no shadows to redraw, no glass, no outline, one sample, no glow";
  crate_->transform().setLocalPosition({-1, 0.6F, 0});
  EXPECT_EQ(drawn().front(), RenderPass::Shadows) << "a crate moved";
}

// With flashes calmed the view draws no glow round its bright parts, and a fireball that lights
// everything at once is left out while sparks are drawn.
TEST_F(PassOrderTest, CalmedFlashesDrawNoGlowAndNoFireball) {
  engine::Engine& engine = harness_.engine();
  engine::SceneObject& fireball = engine.createObject("Fireball");
  auto& effect = fireball.addComponent<engine::ParticleEffect>();
  effect.settings = particletest::burst(40, 1, particletest::kSpark, particletest::kSparkEnd);
  effect.settings.flash = true;
  effect.play();
  engine.find("Sparks")->setActive(false);
  // No lamps' halos among the glowing sprites.
  near_->getComponent<engine::MeshRenderer>()->setEnabled(false);
  far_->getComponent<engine::MeshRenderer>()->setEnabled(false);
  harness_.step(3);
  drawn();
  EXPECT_EQ(drawsOf(RenderPass::Glow), 3);
  EXPECT_EQ(drawsOf(RenderPass::Particles), 1) << "the fireball";
  engine.comfort().calmFlashes = true;
  drawn();
  EXPECT_EQ(drawsOf(RenderPass::Glow), 0);
  EXPECT_EQ(drawsOf(RenderPass::Particles), 0) << "no fireball";
  EXPECT_EQ(drawsOf(RenderPass::Composite), 1);
  auto& more = engine.createObject("More sparks").addComponent<engine::ParticleEffect>();
  more.settings = particletest::burst(40, 1, particletest::kSpark, particletest::kSparkEnd);
  more.play();
  harness_.step();
  drawn();
  EXPECT_EQ(drawsOf(RenderPass::Particles), 1) << "the sparks";
  EXPECT_EQ(drawsOf(RenderPass::Glow), 0);
}

// Only objects marked as lamps light the square after dark, nearest first; by day none does.
TEST_F(PassOrderTest, MarkedLampsLightTheNightNearestFirst) {
  drawn();
  ASSERT_EQ(renderer_->lamps().size(), 2U) << "the ember glows as brightly but is no lamp";
  EXPECT_EQ(renderer_->lamps()[0].position, glm::vec3(-3, 3, 3));
  EXPECT_FLOAT_EQ(renderer_->lamps()[0].size, 0.5F);
  near_->getComponent<engine::MeshRenderer>()->setEnabled(false);
  drawn();
  ASSERT_EQ(renderer_->lamps().size(), 1U) << "a lamp whose mesh is hidden lights nothing";
  EXPECT_EQ(renderer_->lamps()[0].position, glm::vec3(3, 3, -8));
  environment_->night = false;
  drawn();
  EXPECT_TRUE(renderer_->lamps().empty());
}

}  // namespace
