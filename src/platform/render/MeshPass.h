#pragma once

#include <array>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "platform/render/BurstLights.h"
#include "platform/render/CasterStillness.h"
#include "platform/render/DrawBatches.h"
#include "platform/render/GlProgram.h"
#include "platform/render/LampLights.h"
#include "platform/render/OutlinePass.h"
#include "platform/render/RenderView.h"

namespace engine {
class Engine;
class Environment;
class OutlineHighlight;
}  // namespace engine

namespace platform {

// The meshes of the world: a shadow map from the environment's light over the square, the
// opaque meshes lit by that light, the sky's hemisphere and the point lights of the bursts and
// lamps, then the see-through ones far to near.
class MeshPass {
 public:
  // Point lights one draw takes: the bursts' and the lamps'.
  static constexpr std::size_t kMaxPointLights = BurstLights::kMaxLights + LampLights::kMaxLamps;

  MeshPass();

  // Gathers this frame's visible meshes (allocation-free once the lists have grown).
  void collect(engine::Engine& engine, const RenderView& view);
  // The highlighted opaque meshes of the last collect, nearest first, for the outline.
  std::span<const OutlinedMesh> outlined() const { return outlined_; }
  // The lit draws of the last collect: opaque batches, see-through meshes, and their instances.
  std::size_t opaqueDraws() const { return opaqueBatches_.size(); }
  std::size_t transparentDraws() const { return transparentBatches_.size(); }
  // Sets the shadow maps' sizes in texels: the still casters' kept map and the moving casters'
  // map drawn every frame (0 switches shadows off).
  void setShadowSizes(int still, int moving);
  // Four shadow lookups a pixel and the finer grain, or the leaner shading of lower qualities.
  void setFineShading(bool fine) { lean_ = !fine; }
  // Renders the moving casters' shadow map, and the still casters' one when the light or the
  // still set has changed since it was last drawn; leaves a shadow framebuffer bound. Returns
  // the draws issued (0 when both maps were kept).
  int drawShadows(const engine::Environment& environment);
  // How many times the still casters' map has been drawn: once per light or scenery change.
  int stillShadowRenders() const { return stillRenders_; }
  // In place of collect(): a closed, an open and a see-through mesh, one of them outlined, in
  // front of a camera at (0, 3, 8) looking down -z, casting still and moving shadows, so that a
  // first view draws every state of the frames to come. endWarmUp() forgets them, and the
  // shadow maps are drawn afresh for the first frame.
  void warmUp();
  void endWarmUp();
  // Each returns the draws it issued.
  int drawOpaque(const RenderView& view, const engine::Environment& environment,
                 std::span<const PointLight> lights);
  int drawTransparent(const RenderView& view, const engine::Environment& environment,
                      std::span<const PointLight> lights);

 private:
  struct GpuMesh {
    GlVertexArray vertexArray;
    GlBuffer vertices;
    GlBuffer indices;
    GLsizei indexCount = 0;
    float radius = 0;    // of the sphere about the origin that holds every vertex
    bool closed = true;  // back faces can be culled
  };
  struct Item {
    glm::mat4 model{1};
    const GpuMesh* mesh = nullptr;
    // What it draws into its shadow map: as round as the map's texels show.
    const GpuMesh* shadowMesh = nullptr;
    const engine::Material* material = nullptr;
    const engine::OutlineHighlight* highlight = nullptr;
    float depth = 0;
    float reach = 0;        // of the sphere about its origin that holds the scaled mesh
    bool mirrored = false;  // a negative scale turns the winding inside out
    bool inView = true;     // out of view it may still cast a shadow into it
    bool casts = false;     // near enough the square to cast a shadow on it
    bool still = false;     // its shadow is kept in the still casters' map
  };
  struct CustomMesh {
    std::weak_ptr<const engine::MeshData> source;
    GpuMesh gpu;
  };

  static void upload(GpuMesh& gpu, const engine::MeshData& data);
  // `segments` around, when the primitive is round.
  const GpuMesh* meshFor(const engine::MeshRenderer& renderer, glm::vec3 scale, int segments);
  void setLighting(const RenderView& view, const engine::Environment& environment,
                   std::span<const PointLight> lights);
  // One draw of `count` instances that share a mesh, a material and a winding.
  struct Batch {
    const GpuMesh* mesh = nullptr;
    const engine::Material* material = nullptr;
    bool mirrored = false;
    GLsizei first = 0;  // in the frame's instances
    GLsizei count = 0;
    float depth = 0;  // the nearest instance's
    // A ball that holds every instance: only the point lights that reach it shade the batch.
    glm::vec3 center{0};
    float radius = 0;
  };
  struct Instance {
    glm::mat4 model{1};
    glm::mat3 normalMatrix{1};
  };
  void addInstance(const Item& item);
  static void bound(Batch& batch, std::span<const Item* const> members);
  // Groups the visible opaque meshes into batches, nearest batch first, then one batch per
  // see-through mesh far to near, and uploads their instances.
  void planBatches();
  void drawBatch(const Batch& batch);
  void forgetStaleCustomMeshes();

  struct LitUniforms {
    GLint viewProjection, lightViewProjection, color, emission, lit, eye, lightDirection,
        lightColor, ambient, sky, ground, fogColor, fogDensity, pointCount, pointPosition,
        pointColor, shadowMap, movingShadowMap, movingBounds, shadowStrength;
  };
  struct LitProgram {
    LitProgram(std::string_view name, const std::string& fragment);
    GlProgram program;
    LitUniforms u{};
  };
  LitProgram fineLit_;
  LitProgram leanLit_;
  const LitProgram* drawing_ = &fineLit_;             // of the draws under way
  std::array<PointLight, kMaxPointLights> lights_{};  // of the draws under way
  std::size_t lightCount_ = 0;
  std::vector<const Item*> members_;
  bool lean_ = false;
  GlProgram depthOnly_;
  std::map<std::pair<engine::Primitive, int>, GpuMesh> primitives_;  // by shape and segments
  std::map<std::pair<int, int>, GpuMesh> capsules_;  // by cap height in 1/200ths and segments
  std::unordered_map<const engine::MeshData*, CustomMesh> custom_;
  int framesSincePurge_ = 0;

  struct ShadowMap {
    GlTexture texture;
    GlFramebuffer framebuffer;
    int size = 0;
    bool ready = false;
    bool empty = false;  // cleared with nothing drawn since
  };
  static void resize(ShadowMap& map, int size);
  int renderCasters(ShadowMap& map, bool still);

  ShadowMap stillShadows_;
  ShadowMap movingShadows_;
  CasterStillness stillness_;
  std::uint64_t stillDrawnFor_ = 0;
  glm::vec3 stillDrawnLight_{0};
  bool stillCurrent_ = false;
  int stillRenders_ = 0;
  bool warming_ = false;
  glm::mat4 lightViewProjection_{1};
  // Where the moving casters' map holds anything, in its texture coordinates (low, high) with
  // the filter's reach: elsewhere it is clear, and the lit shader does not look it up.
  glm::vec4 movingBounds_{1, 1, 0, 0};
  bool shadowsReady_ = false;

  std::vector<Item> opaque_;
  std::vector<Item> transparent_;
  std::vector<const engine::OutlineHighlight*> highlights_;
  std::vector<OutlinedMesh> outlined_;
  std::vector<const Item*> shown_;  // the opaque meshes in view
  std::vector<DrawKey> keys_;
  std::vector<std::size_t> order_;
  std::vector<DrawBatch> plan_;
  std::vector<Batch> opaqueBatches_;
  std::vector<Batch> transparentBatches_;
  std::vector<Instance> instances_;
  GlBuffer instanceBuffer_;
  // A shadow map's casters grouped by mesh, and their model matrices as instances.
  std::vector<const Item*> casters_;
  std::vector<glm::mat4> casterModels_;
  GlBuffer casterBuffer_;
  GLsizeiptr instanceCapacity_ = 0;

  GLint depthViewProjection_ = -1;
};

}  // namespace platform
