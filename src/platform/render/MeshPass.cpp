/*
 * Draws the scene's meshes in instanced batches, lit by the sun, its shadows and nearby point
 * lights. For each frame collect() turns mesh renderers into items and planBatches() groups the
 * visible ones and uploads their instance data. drawShadows() then brings two depth maps up to
 * date, one kept for still casters and one for moving casters. It also sets the light matrix and
 * bounds that setLighting() passes on, so it belongs before drawOpaque() and drawTransparent().
 * Batches hold pointers to meshes and materials, which must outlive the draws.
 */
#include "platform/render/MeshPass.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Environment.h"
#include "engine/render/Outline.h"
#include "platform/render/DrawBatches.h"
#include "platform/render/PrimitiveMeshes.h"

namespace platform {

namespace {

constexpr int kStillShadowSize = 2048;
constexpr int kMovingShadowSize = 1024;
// The shadow map covers the square: the stage, the crowd and the nearer houses.
constexpr float kShadowReach = 24;
// How far the light's viewpoint stands back from the centre. The far plane lies at twice this, so
// casters on both sides of the centre fit.
constexpr float kShadowDistance = 80;
// Meshes further out (hills, clouds, the sun) neither cast shadows nor fit the map.
constexpr float kCasterReach = 40;
// Counted in calls of collect(): about two seconds at 60 frames a second.
constexpr int kPurgeEveryFrames = 120;

// Locations 0 and 1 must match upload(), and 2 to 8 must match drawBatch(). The light's projection
// is orthographic, so the shadow position needs no division by w before it is mapped from -1..1 to
// 0..1.
const char* const kLitVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
// Per instance: the model matrix's columns, then the normal matrix's.
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec3 aNormal0;
layout(location = 7) in vec3 aNormal1;
layout(location = 8) in vec3 aNormal2;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec3 vShadow;
void main() {
  vec4 world = mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = mat3(aNormal0, aNormal1, aNormal2) * aNormal;
  // Looked up a little off the surface, so that a face does not shadow itself.
  vec4 shadow = uLightViewProjection * vec4(world.xyz + normalize(vNormal) * 0.03, 1.0);
  vShadow = shadow.xyz * 0.5 + 0.5;
  gl_Position = uViewProjection * world;
}
)";

// The arrays and the light loop hold 12 entries, so uPointCount must not go past that. A point
// light falls off with the square of what is left of its reach: a quarter remains halfway out. The
// shoulder takes a channel of 1.0 down to about 0.93. With LEAN defined, the shader does one
// shadow lookup per map instead of four and one layer of mottle instead of two.
const char* const kLitFragment = R"(#version 300 es
precision highp float;
precision highp sampler2DShadow;
in vec3 vWorld;
in vec3 vNormal;
in vec3 vShadow;
out vec4 fragColor;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform int uLit;
uniform vec3 uEye, uLightDirection, uLightColor, uAmbient, uSky, uGround, uFogColor;
uniform float uFogDensity, uShadowStrength;
uniform int uPointCount;
uniform vec4 uPointPosition[12];
uniform vec3 uPointColor[12];
uniform sampler2DShadow uShadowMap;
uniform sampler2DShadow uMovingShadowMap;
uniform vec4 uMovingBounds;

float lightThrough(sampler2DShadow map) {
#ifdef LEAN
  // One filtered lookup already blends the four nearest texels' tests.
  return texture(map, vShadow);
#endif
  vec2 texel = 1.0 / vec2(textureSize(map, 0));
  float sum = 0.0;
  for (int x = -1; x <= 1; x += 2) {
    for (int y = -1; y <= 1; y += 2) {
      sum += texture(map, vec3(vShadow.xy + vec2(x, y) * texel * 0.8, vShadow.z));
    }
  }
  return sum * 0.25;
}

// The still scenery's kept shadows and the moving casters' own, whichever is darker; outside
// the moving casters' bounds their map is clear.
float sunlit() {
  if (any(lessThan(vShadow, vec3(0.0))) || any(greaterThan(vShadow, vec3(1.0)))) return 1.0;
  float still = lightThrough(uShadowMap);
  if (any(lessThan(vShadow.xy, uMovingBounds.xy)) || any(greaterThan(vShadow.xy, uMovingBounds.zw)))
    return still;
  return min(still, lightThrough(uMovingShadowMap));
}

float grainHash(vec2 p) {
  uvec2 v = uvec2(ivec2(floor(p)) + 32768);
  uint h = v.x * 1597334677u ^ v.y * 3812015801u;
  h ^= h >> 16; h *= 0x7feb352du; h ^= h >> 15;
  return float(h & 0xffffu) / 65535.0;
}
float grainNoise(vec2 p) {
  vec2 f = fract(p), u = f * f * (3.0 - 2.0 * f), i = floor(p);
  return mix(mix(grainHash(i), grainHash(i + vec2(1, 0)), u.x),
             mix(grainHash(i + vec2(0, 1)), grainHash(i + vec2(1, 1)), u.x), u.y);
}

// Colours up to 0.8 stay as they are; brighter ones roll off towards 1 instead of clipping.
vec3 shoulder(vec3 c) {
  vec3 over = max(c - 0.8, 0.0);
  return min(c, 0.8) + 0.2 * (1.0 - exp(-over / 0.2));
}

void main() {
  vec3 color = uColor.rgb;
  if (uLit == 1) {
    // A faint mottle fixed in the world, so large flat surfaces read as weathered stone and
    // plaster rather than plastic.
    vec2 at = vWorld.xz + vec2(vWorld.y * 0.9, -vWorld.y * 0.6);
#ifdef LEAN
    color *= 0.97 + 0.06 * grainNoise(at * 1.3);
#else
    color *= 0.95 + 0.06 * grainNoise(at * 1.3) + 0.04 * grainNoise(at * 5.1);
#endif
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 toLight = -normalize(uLightDirection);
    vec3 toEye = normalize(uEye - vWorld);
    float direct = max(dot(n, toLight), 0.0);
    if (uShadowStrength > 0.0 && direct > 0.0) direct *= mix(1.0, sunlit(), uShadowStrength);
    float up = n.y * 0.5 + 0.5;
    // A soft fill from the viewer's side keeps faces turned away from the sun readable.
    vec3 light = uAmbient * (0.55 + 0.35 * up) + mix(uGround, uSky, up) * 0.12 +
                 uLightColor * (direct * 0.72 + 0.18 * max(dot(n, toEye), 0.0));
    for (int i = 0; i < 12; ++i) {
      if (i >= uPointCount) break;
      vec3 d = uPointPosition[i].xyz - vWorld;
      float dist = length(d);
      float fall = clamp(1.0 - dist / uPointPosition[i].w, 0.0, 1.0);
      float facing = max(dot(n, d / max(dist, 1e-4)) * 0.7 + 0.3, 0.0);
      light += uPointColor[i] * fall * fall * facing;
    }
    float shine = pow(max(dot(n, normalize(toLight + toEye)), 0.0), 40.0) * 0.12 * direct;
    float rim = pow(1.0 - max(dot(n, toEye), 0.0), 3.0) * 0.08;
    color = color * light + uLightColor * shine + uSky * rim;
  }
  color += uEmission;
  // Far scenery fades into the haze of the horizon; the square itself stays clear, and glowing
  // things shine through.
  float fog = 1.0 - exp(-max(length(vWorld - uEye) - 60.0, 0.0) * uFogDensity);
  fog *= 1.0 - 0.7 * clamp(max(max(uEmission.r, uEmission.g), uEmission.b), 0.0, 1.0);
  color = mix(color, uFogColor, fog);
  fragColor = vec4(shoulder(color), uColor.a);
}
)";

// Per instance: the model matrix's columns, as the lit pass has them.
const char* const kCasterVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
uniform mat4 uViewProjection;
void main() {
  gl_Position = uViewProjection * mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
}
)";

// Depth is written without any help from the shader, so the body stays empty.
const char* const kDepthFragment = R"(#version 300 es
precision mediump float;
void main() {}
)";

// A shader's text with `name` defined after its version line.
std::string withDefine(std::string_view source, std::string_view name) {
  std::string text(source);
  // GLSL wants the version line first, so the define goes in right after the first newline.
  text.insert(text.find('\n') + 1, "#define " + std::string(name) + " 1\n");
  return text;
}

const engine::Material& plainMaterial() {
  // One shared object, so renderers without a material all have the same material address and can
  // share a batch.
  static const engine::Material material;
  return material;
}

// Segments for a round mesh of world radius `roundness` by its size on screen.
int segmentsOnScreen(const RenderView& view, float depth, float roundness) {
  // At or before the near plane the size on screen tells nothing useful, so a fixed count is used.
  if (depth <= view.nearPlane) return kRoundSegments;
  return platform::roundSegmentsFor(roundness / view.worldPerPixel(depth));
}

// And in a shadow map of `size` texels a side over the square: a shadow is no rounder than
// the map's texels can show, whatever the camera sees of the caster.
int segmentsInShadow(int size, float roundness) {
  // A radius of 1 covers about 43 texels in a map of 2048 and about 21 in one of 1024.
  return platform::roundSegmentsFor(roundness * static_cast<float>(size) / (2 * kShadowReach));
}

float brightness(glm::vec3 rgb) {
  // The weights add up to 1, so white has a brightness of 1.
  return 0.3F * rgb.r + 0.55F * rgb.g + 0.15F * rgb.b;
}

}  // namespace

// Looks the uniforms up once per program. The fine and lean variants are linked separately, so a
// location from one must not be used with the other. A uniform the driver dropped gives -1, which
// the glUniform calls ignore.
MeshPass::LitProgram::LitProgram(std::string_view name, const std::string& fragment)
    : program(name, kLitVertex, fragment.c_str()) {
  u.viewProjection = program.uniform("uViewProjection");
  u.lightViewProjection = program.uniform("uLightViewProjection");
  u.color = program.uniform("uColor");
  u.emission = program.uniform("uEmission");
  u.lit = program.uniform("uLit");
  u.eye = program.uniform("uEye");
  u.lightDirection = program.uniform("uLightDirection");
  u.lightColor = program.uniform("uLightColor");
  u.ambient = program.uniform("uAmbient");
  u.sky = program.uniform("uSky");
  u.ground = program.uniform("uGround");
  u.fogColor = program.uniform("uFogColor");
  u.fogDensity = program.uniform("uFogDensity");
  u.pointCount = program.uniform("uPointCount");
  u.pointPosition = program.uniform("uPointPosition");
  u.pointColor = program.uniform("uPointColor");
  u.shadowMap = program.uniform("uShadowMap");
  u.movingShadowMap = program.uniform("uMovingShadowMap");
  u.movingBounds = program.uniform("uMovingBounds");
  u.shadowStrength = program.uniform("uShadowStrength");
}

// Compiles both lit variants up front, so switching between them later costs no compile. Needs a
// current GL context, and throws if a shader fails to build.
MeshPass::MeshPass()
    : fineLit_("mesh", kLitFragment),
      leanLit_("lean mesh", withDefine(kLitFragment, "LEAN")),
      depthOnly_("shadow", kCasterVertex, kDepthFragment) {
  using engine::Primitive;
  for (Primitive primitive : {Primitive::Box, Primitive::Plane, Primitive::Quad}) {
    GpuMesh& gpu = primitives_[{primitive, 0}];
    upload(gpu, primitiveMesh(primitive));
    // drawBatch() culls back faces of closed meshes; planes and quads must be seen from both
    // sides.
    gpu.closed = primitive == Primitive::Box;
  }
  for (Primitive primitive : {Primitive::Sphere, Primitive::Cylinder, Primitive::Cone}) {
    // Each level of roundness is uploaded here, because meshFor() looks round shapes up by their
    // exact segment count and makes none itself.
    for (int segments : kRoundLevels)
      upload(primitives_[{primitive, segments}], primitiveMesh(primitive, segments));
  }

  depthViewProjection_ = depthOnly_.uniform("uViewProjection");

  setShadowSizes(kStillShadowSize, kMovingShadowSize);

  glGenBuffers(1, instanceBuffer_.out());
  glGenBuffers(1, casterBuffer_.out());
}

// Rebuilds one depth map at a new size. A size of 0 or less frees the map and leaves it not ready,
// which turns shadows off.
void MeshPass::resize(ShadowMap& map, int size) {
  if (map.size == size) return;
  map.size = size;
  // The storage is fixed once made, so a new size needs a new texture and not just a new
  // allocation.
  map.texture.reset();
  map.framebuffer.reset();
  map.ready = false;
  if (size <= 0) return;
  glGenTextures(1, map.texture.out());
  glBindTexture(GL_TEXTURE_2D, map.texture.get());
  // Sixteen bits part the light's depth range into steps of a few millimetres, finer than the
  // offset that keeps a face from shadowing itself, in half the memory of 24 bits (kept in 32).
  glTexStorage2D(GL_TEXTURE_2D, 1, GL_DEPTH_COMPONENT16, size, size);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Makes a lookup return the result of a depth test instead of the depth. With linear filtering
  // the four nearest results are blended, which softens the edge.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, map.framebuffer.out());
  glBindFramebuffer(GL_FRAMEBUFFER, map.framebuffer.get());
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, map.texture.get(), 0);
  // There is no colour attachment, so colour writes and reads are switched off before the
  // completeness check.
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  map.ready = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  // New storage holds undefined depths. Marking it as not empty makes drawShadows() clear it even
  // when nothing moves.
  map.empty = false;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glBindTexture(GL_TEXTURE_2D, 0);
}

void MeshPass::setShadowSizes(int still, int moving) {
  // The kept shadows go with the old texture, so the next drawShadows() must draw them again.
  if (still != stillShadows_.size) stillCurrent_ = false;
  resize(stillShadows_, still);
  resize(movingShadows_, moving);
  // The lit shader samples both maps, so one that fails turns shadows off altogether.
  shadowsReady_ = stillShadows_.ready && movingShadows_.ready;
}

// Puts a mesh into GPU buffers and records its vertex layout in a vertex array. There must be a
// normal for each position. The per-instance attributes are left out, as they are pointed at a
// batch's data when it is drawn.
void MeshPass::upload(GpuMesh& gpu, const engine::MeshData& data) {
  // Interleaved position and normal.
  std::vector<float> vertices;
  vertices.reserve(data.positions.size() * 6);
  for (std::size_t i = 0; i < data.positions.size(); ++i) {
    const glm::vec3 n = data.normals[i];
    vertices.insert(vertices.end(),
                    {data.positions[i].x, data.positions[i].y, data.positions[i].z, n.x, n.y, n.z});
  }
  glGenVertexArrays(1, gpu.vertexArray.out());
  glGenBuffers(1, gpu.vertices.out());
  glGenBuffers(1, gpu.indices.out());
  glBindVertexArray(gpu.vertexArray.get());
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices.get());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)),
               vertices.data(), GL_STATIC_DRAW);
  // The index buffer binding is stored in the vertex array, so it is made while that array is
  // bound and is not undone before the array is released.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices.get());
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
               data.indices.data(), GL_STATIC_DRAW);
  constexpr GLsizei kStride = 6 * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kStride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, kStride,
                        reinterpret_cast<const void*>(3 * sizeof(float)));
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  gpu.indexCount = static_cast<GLsizei>(data.indices.size());
  // The distance of the farthest vertex from the mesh's own origin; collect() scales it to get an
  // item's reach.
  gpu.radius = 0;
  for (const glm::vec3& position : data.positions)
    gpu.radius = std::max(gpu.radius, glm::length(position));
}

// Finds the GPU mesh for a renderer, making capsules and custom meshes on first use. Returns null
// when there is nothing to draw, and collect() then skips the item.
const MeshPass::GpuMesh* MeshPass::meshFor(const engine::MeshRenderer& renderer, glm::vec3 scale,
                                           int segments) {
  using engine::Primitive;
  if (renderer.mesh == Primitive::Capsule) {
    // Made once per shape of capsule the scene holds.
    const float cap = roundCapHeight(scale);
    // The cap height is rounded to steps of 1/200, so capsules of nearly the same shape share a
    // mesh: 0.3333 becomes key 67 and is built as 0.335. Building from the key keeps the mesh the
    // same whichever capsule asks first.
    const std::pair key(static_cast<int>(std::lround(cap * 200)), segments);
    auto found = capsules_.find(key);
    if (found == capsules_.end()) {
      found = capsules_.try_emplace(key).first;
      upload(found->second, capsuleMesh(static_cast<float>(key.first) / 200, segments));
    }
    return &found->second;
  }
  if (renderer.mesh == Primitive::Custom) {
    const engine::MeshData* data = renderer.customMesh.get();
    if (data == nullptr || data->indices.empty()) return nullptr;
    auto found = custom_.find(data);
    // A new mesh can take the address of one that has gone.
    if (found != custom_.end() && found->second.source.lock() != renderer.customMesh) {
      custom_.erase(found);
      found = custom_.end();
    }
    if (found == custom_.end()) {
      // Uploaded once per data object, so geometry changed in place is not picked up; a new object
      // is.
      found = custom_.try_emplace(data).first;
      found->second.source = renderer.customMesh;
      // An index past the vertices would read outside the buffer on the GPU: such a mesh is
      // kept as nothing to draw.
      const bool sound =
          data->normals.size() == data->positions.size() &&
          std::all_of(data->indices.begin(), data->indices.end(),
                      [data](std::uint32_t index) { return index < data->positions.size(); });
      if (sound) upload(found->second.gpu, *data);
      // A custom mesh may have open edges, so it is drawn from both sides.
      found->second.gpu.closed = false;
    }
    // The entry stays even when the mesh was refused, so the scan of its indices is not repeated
    // each frame.
    return found->second.gpu.indexCount > 0 ? &found->second.gpu : nullptr;
  }
  const bool round = renderer.mesh == Primitive::Sphere || renderer.mesh == Primitive::Cylinder ||
                     renderer.mesh == Primitive::Cone;
  // Boxes, planes and quads are stored under 0 segments whatever the count asked for.
  const auto found = primitives_.find({renderer.mesh, round ? segments : 0});
  return found == primitives_.end() ? nullptr : &found->second;
}

// Frees the GPU buffers of custom meshes whose data nobody holds any more, at intervals so that
// most frames skip the walk.
void MeshPass::forgetStaleCustomMeshes() {
  if (++framesSincePurge_ < kPurgeEveryFrames) return;
  framesSincePurge_ = 0;
  std::erase_if(custom_, [](const auto& entry) { return entry.second.source.expired(); });
}

void MeshPass::collect(engine::Engine& engine, const RenderView& view) {
  // Must come before the lists are refilled, because the new items point into the mesh maps.
  forgetStaleCustomMeshes();
  opaque_.clear();
  transparent_.clear();
  highlights_.clear();
  outlined_.clear();
  stillness_.beginFrame();
  const engine::World& world = engine.world();
  // Highlights are gathered first, since each mesh below is matched against them.
  for (engine::Component* component : world.componentsOf<engine::OutlineHighlight>()) {
    if (component->isActiveAndEnabled()) {
      highlights_.push_back(static_cast<const engine::OutlineHighlight*>(component));
    }
  }
  for (engine::Component* component : world.componentsOf<engine::MeshRenderer>()) {
    if (!component->isActiveAndEnabled()) continue;
    const auto& renderer = static_cast<const engine::MeshRenderer&>(*component);
    const engine::Transform& transform = renderer.transform();
    Item item;
    item.model = transform.localToWorld();
    const float determinant = glm::determinant(glm::mat3(item.model));
    // The limit is that of a uniform scale of 0.0001. It also keeps matrices with no inverse away
    // from addInstance().
    if (std::abs(determinant) < 1e-12F) continue;  // squashed flat: nothing to see
    // Distance along the view direction, not from the eye; it is negative for a centre behind the
    // camera.
    item.depth = glm::dot(glm::vec3(item.model[3]) - view.position, view.forward);
    // These are squared lengths of the model's axes. For a box scaled 2, 3 and 6 they are 4, 9 and
    // 36, so the bound below is half the root of 49, or 3.5.
    const glm::vec3 axes(glm::dot(glm::vec3(item.model[0]), glm::vec3(item.model[0])),
                         glm::dot(glm::vec3(item.model[1]), glm::vec3(item.model[1])),
                         glm::dot(glm::vec3(item.model[2]), glm::vec3(item.model[2])));
    // The unit box's corners are at most half the diagonal of the scaled axes from the centre.
    const float bound = 0.5F * std::sqrt(axes.x + axes.y + axes.z);
    const glm::vec3 scale = transform.lossyScale();
    const float roundness = roundRadius(renderer.mesh, glm::sqrt(axes));
    const int segments = segmentsOnScreen(view, item.depth, roundness);
    item.mesh = meshFor(renderer, scale, segments);
    if (item.mesh == nullptr) continue;
    // Taking the longest axis can overstate a stretched mesh but does not cut it short. The light
    // test and the moving shadow bounds rely on that.
    item.reach = item.mesh->radius * std::sqrt(std::max({axes.x, axes.y, axes.z}));
    item.material = renderer.material ? renderer.material.get() : &plainMaterial();
    item.mirrored = determinant < 0;
    for (const engine::OutlineHighlight* highlight : highlights_) {
      const engine::Transform& marked = highlight->transform();
      // A highlight marks its own object and everything below it. The loop runs on after a match,
      // so the last matching highlight wins.
      if (&transform == &marked || transform.isDescendantOf(marked)) item.highlight = highlight;
    }
    item.inView = view.mayShow(glm::vec3(item.model[3]), bound);
    const glm::vec3 at(item.model[3]);
    // Anything from 0.999 up counts as opaque. See-through items cast no shadow and get no
    // outline, and fully clear ones are dropped.
    if (item.material->color.a < 0.999F) {
      if (item.material->color.a > 0.0F && item.inView) transparent_.push_back(item);
    } else {
      // Decided without regard to the view: a caster behind the camera can still throw its shadow
      // into the picture.
      item.casts = std::hypot(at.x, at.z) <= kCasterReach && at.y <= kCasterReach;
      if (item.casts) {
        item.still = stillness_.note(&renderer, item.model);
        // Stillness decides which map the caster goes into, and that map's size decides how round
        // its shadow mesh must be.
        const int size = item.still ? stillShadows_.size : movingShadows_.size;
        const int shadowSegments = segmentsInShadow(size, roundness);
        item.shadowMesh =
            shadowSegments == segments ? item.mesh : meshFor(renderer, scale, shadowSegments);
      }
      // Items out of view are kept for their shadows; planBatches() leaves them out of the visible
      // draws.
      opaque_.push_back(item);
    }
  }
  // Closes the round after the last note, so that drawShadows() reads a signature of the complete
  // still set.
  stillness_.endFrame();
  // Near to far lets the depth test skip hidden pixels; blending needs far to near.
  std::sort(opaque_.begin(), opaque_.end(),
            [](const Item& a, const Item& b) { return a.depth < b.depth; });
  std::sort(transparent_.begin(), transparent_.end(),
            [](const Item& a, const Item& b) { return a.depth > b.depth; });
  for (const Item& item : opaque_) {
    if (item.highlight == nullptr) continue;
    outlined_.push_back(
        {item.model, item.mesh->vertexArray.get(), item.mesh->indexCount, item.highlight->color});
  }
  planBatches();
}

// Fills the lists with a still caster, a moving caster, a see-through item and an outline, so that
// the draw calls that follow go through each of those paths without a scene. endWarmUp() must come
// after those draws.
void MeshPass::warmUp() {
  using engine::Primitive;
  // Static because the batches keep a pointer to it after this method returns.
  static const engine::Material seeThrough{"", {1, 1, 1, 0.5F}, {0, 0, 0}, true};
  warming_ = true;
  opaque_.clear();
  transparent_.clear();
  outlined_.clear();
  Item box;
  box.model = glm::translate(glm::mat4(1), glm::vec3(0, 1, 0));
  box.mesh = &primitives_.at({Primitive::Box, 0});
  box.shadowMesh = box.mesh;
  box.material = &plainMaterial();
  box.reach = box.mesh->radius;
  box.casts = true;
  box.still = true;
  Item plane = box;
  plane.model = glm::scale(glm::mat4(1), glm::vec3(10, 1, 10));
  plane.mesh = &primitives_.at({Primitive::Plane, 0});
  plane.shadowMesh = plane.mesh;
  // The largest scale of the plane is 10, so its reach grows by the same rule as in collect().
  plane.reach = plane.mesh->radius * 10;
  plane.still = false;
  Item glass = box;
  glass.model = glm::translate(glm::mat4(1), glm::vec3(1, 1, 2));
  glass.material = &seeThrough;
  opaque_ = {box, plane};
  transparent_ = {glass};
  outlined_.push_back({box.model, box.mesh->vertexArray.get(), box.mesh->indexCount});
  planBatches();
}

// Drops the sample items and marks both maps as out of date, so that their shadows do not stay in
// the real scene. Planning again with empty lists clears the batches too.
void MeshPass::endWarmUp() {
  warming_ = false;
  stillCurrent_ = false;
  movingShadows_.empty = false;
  opaque_.clear();
  transparent_.clear();
  outlined_.clear();
  planBatches();
}

// Clears one map and draws its share of the casters into it, one instanced draw per run of equal
// meshes. The depth program and the GL state must already be set by drawShadows(). Returns the
// number of draws.
int MeshPass::renderCasters(ShadowMap& map, bool still) {
  glBindFramebuffer(GL_FRAMEBUFFER, map.framebuffer.get());
  glViewport(0, 0, map.size, map.size);
  glClear(GL_DEPTH_BUFFER_BIT);
  casters_.clear();
  // Starts inside out, so the first caster sets both corners: one at 0.3 with a reach of 0.1 gives
  // 0.2 to 0.4.
  glm::vec2 low(1), high(0);
  for (const Item& item : opaque_) {
    if (!item.casts || item.still != still) continue;
    casters_.push_back(&item);
    const glm::vec2 at =
        glm::vec2(lightViewProjection_ * glm::vec4(glm::vec3(item.model[3]), 1)) * 0.5F + 0.5F;
    // Turns world units into a share of the map's width: 2.4 units of the 48 become 0.05.
    const float reach = item.reach * 0.5F / kShadowReach;
    low = glm::min(low, at - reach);
    high = glm::max(high, at + reach);
  }
  map.empty = casters_.empty();
  if (!still) {
    // The lit shader's taps reach 0.8 texels out and filter a texel further.
    const float margin = 2.0F / static_cast<float>(map.size);
    // With no casters the low corner lies past the high one, so each lookup falls outside the
    // bounds and the shader skips this map.
    movingBounds_ = map.empty ? glm::vec4(1, 1, 0, 0) : glm::vec4(low - margin, high + margin);
  }
  // The map has been cleared by now, which is all an empty one needs.
  if (map.empty) return 0;
  // Depth alone does not care about the order or the material: one draw per mesh.
  std::stable_sort(casters_.begin(), casters_.end(), [](const Item* a, const Item* b) {
    return std::less<>()(a->shadowMesh, b->shadowMesh);
  });
  casterModels_.clear();
  for (const Item* item : casters_)
    casterModels_.push_back(item->model);
  glBindBuffer(GL_ARRAY_BUFFER, casterBuffer_.get());
  // Allocating a fresh store each time spares waiting for earlier draws that may still read the
  // old one.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(casterModels_.size() * sizeof(glm::mat4)),
               casterModels_.data(), GL_STREAM_DRAW);
  int draws = 0;
  for (std::size_t first = 0; first < casters_.size();) {
    const GpuMesh* mesh = casters_[first]->shadowMesh;
    // Sorting has put equal meshes side by side, so a run ends at the first different one: A, A, B
    // gives two draws.
    std::size_t end = first + 1;
    while (end < casters_.size() && casters_[end]->shadowMesh == mesh)
      ++end;
    glBindVertexArray(mesh->vertexArray.get());
    for (GLuint column = 0; column < 4; ++column) {
      glEnableVertexAttribArray(2 + column);
      // A matrix takes four attribute slots, one per column. Column 2 of instance 3 starts at byte
      // 3 * 64 + 2 * 16 = 224.
      glVertexAttribPointer(
          2 + column, 4, GL_FLOAT, GL_FALSE, sizeof(glm::mat4),
          reinterpret_cast<const void*>(first * sizeof(glm::mat4) + column * sizeof(glm::vec4)));
      // Steps the attribute once per instance instead of once per vertex.
      glVertexAttribDivisor(2 + column, 1);
    }
    glDrawElementsInstanced(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(end - first));
    for (GLuint column = 0; column < 4; ++column)
      glDisableVertexAttribArray(2 + column);
    ++draws;
    first = end;
  }
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  return draws;
}

// Brings the shadow maps up to date for this light and returns the draws issued. Needs the items
// of the current collect(), or those of warmUp().
int MeshPass::drawShadows(const engine::Environment& environment) {
  if (!shadowsReady_) return 0;
  const glm::vec3 direction = glm::normalize(environment.lightDirection);
  // Looking along the up vector would leave the view without a sideways axis, so within about 18
  // degrees of the vertical another up is used.
  const glm::vec3 up = std::abs(direction.y) > 0.95F ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  const glm::vec3 center(0, 0, -2);
  const glm::mat4 lightView = glm::lookAt(center - direction * kShadowDistance, center, up);
  const glm::mat4 lightProjection = glm::ortho(-kShadowReach, kShadowReach, -kShadowReach,
                                               kShadowReach, 1.0F, 2 * kShadowDistance);
  // Stored before the early return below, as setLighting() needs the matrix even when no map is
  // redrawn.
  lightViewProjection_ = lightProjection * lightView;

  // The direction is compared exactly, so the slightest turn of the light redraws the kept map.
  const bool stillChanged = !stillCurrent_ || stillDrawnFor_ != stillness_.stillSignature() ||
                            stillDrawnLight_ != direction;
  // Nothing moving, and nothing drawn into the moving map since it was last cleared.
  const bool anyMoving = std::any_of(opaque_.begin(), opaque_.end(),
                                     [](const Item& item) { return item.casts && !item.still; });
  // After the last mover stops or goes, the moving map still holds its shadow. It is not marked
  // empty then, so one more pass clears it.
  if (!stillChanged && !anyMoving && movingShadows_.empty) return 0;

  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  // Pushes the stored depths slightly away from the light, which together with the offset along
  // the normal in the lit shader keeps surfaces from shadowing themselves.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5F, 3.0F);
  // Open meshes such as planes must cast a shadow whichever side faces the light.
  glDisable(GL_CULL_FACE);
  depthOnly_.use();
  glUniformMatrix4fv(depthViewProjection_, 1, GL_FALSE, glm::value_ptr(lightViewProjection_));
  int draws = 0;
  if (stillChanged) {
    draws += renderCasters(stillShadows_, true);
    stillDrawnFor_ = stillness_.stillSignature();
    stillDrawnLight_ = direction;
    stillCurrent_ = true;
    // Warm-up draws are left out of the count of still map redraws.
    if (!warming_) ++stillRenders_;
  }
  if (anyMoving || !movingShadows_.empty) draws += renderCasters(movingShadows_, false);
  // The last map's framebuffer and viewport stay set, so the caller must bind its own target
  // before drawing the view.
  glBindVertexArray(0);
  glDisable(GL_POLYGON_OFFSET_FILL);
  return draws;
}

// Selects the lit program and sets what all batches of a pass share. It must run before
// drawBatch(), which reads the program and the lights stored here.
void MeshPass::setLighting(const RenderView& view, const engine::Environment& environment,
                           std::span<const PointLight> lights) {
  const LitProgram& program = lean_ ? leanLit_ : fineLit_;
  drawing_ = &program;
  program.program.use();
  const LitUniforms& u = program.u;
  glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
  glUniformMatrix4fv(u.lightViewProjection, 1, GL_FALSE, glm::value_ptr(lightViewProjection_));
  glUniform3fv(u.eye, 1, glm::value_ptr(view.position));
  glUniform3fv(u.lightDirection, 1, glm::value_ptr(environment.lightDirection));
  glUniform3fv(u.lightColor, 1, glm::value_ptr(environment.lightColor));
  glUniform3fv(u.ambient, 1, glm::value_ptr(environment.ambient));
  const glm::vec3 sky = glm::mix(environment.skyTop, environment.skyHorizon, 0.5F);
  glUniform3fv(u.sky, 1, glm::value_ptr(sky));
  glUniform3fv(u.ground, 1, glm::value_ptr(environment.ground));
  glUniform3fv(u.fogColor, 1, glm::value_ptr(environment.skyHorizon));
  // The shader starts the haze 60 units from the eye, so at 160 units this density gives 1 -
  // exp(-0.6), or about 45 percent.
  glUniform1f(u.fogDensity, 0.006F);
  // Shadows are as deep as the light is strong: crisp at noon, faint under the moon.
  const float strength =
      shadowsReady_ ? std::clamp(brightness(environment.lightColor) * 0.9F, 0.3F, 0.8F) : 0.0F;
  // A light of brightness 1 gives 0.9, held to 0.8; one of 0.5 gives 0.45; one of 0.2 is raised to
  // 0.3. At 0, when the maps are not ready, the shader skips the lookups.
  glUniform1f(u.shadowStrength, strength);
  // Lights past the limit are dropped from the end, so the caller should put the most important
  // ones first.
  lightCount_ = std::min(lights.size(), kMaxPointLights);
  std::copy_n(lights.begin(), lightCount_, lights_.begin());
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, movingShadows_.texture.get());
  glUniform1i(u.movingShadowMap, 1);
  glUniform4fv(u.movingBounds, 1, glm::value_ptr(movingBounds_));
  // Done last so that texture unit 0 is left active for the code that follows.
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, stillShadows_.texture.get());
  glUniform1i(u.shadowMap, 0);
}

void MeshPass::addInstance(const Item& item) {
  // The inverse transpose keeps normals upright on unevenly scaled meshes: where x is stretched by
  // 2, the normal's x is halved. The shader normalizes the result.
  instances_.push_back({item.model, glm::transpose(glm::inverse(glm::mat3(item.model)))});
}

// Finds a ball around a batch by boxing in its members' reaches and then enclosing the box.
// Members at x = 0 and x = 4 with a reach of 1 give a centre at x = 2 and a radius of about 3.3.
// Needs at least one member.
void MeshPass::bound(Batch& batch, std::span<const Item* const> members) {
  glm::vec3 low(std::numeric_limits<float>::max());
  glm::vec3 high(std::numeric_limits<float>::lowest());
  for (const Item* member : members) {
    const glm::vec3 at(member->model[3]);
    low = glm::min(low, at - member->reach);
    high = glm::max(high, at + member->reach);
  }
  batch.center = (low + high) * 0.5F;
  batch.radius = glm::length(high - low) * 0.5F;
}

// Rebuilds the batches and the one instance buffer they share, the opaque instances first and the
// see-through ones after them. Each batch remembers where its own instances start.
void MeshPass::planBatches() {
  instances_.clear();
  opaqueBatches_.clear();
  transparentBatches_.clear();
  keys_.clear();
  shown_.clear();
  for (const Item& item : opaque_) {
    if (!item.inView) continue;
    // Grown in step with the keys, so an index in the plan's order finds the item as well as its
    // key.
    shown_.push_back(&item);
    keys_.push_back({item.mesh, item.material, item.mirrored, item.depth});
  }
  planDrawBatches(keys_, order_, plan_);
  for (const DrawBatch& planned : plan_) {
    const Item& lead = *shown_[order_[planned.first]];
    // The start is read before the members are added, so it is the index of the batch's first
    // instance.
    opaqueBatches_.push_back({lead.mesh, lead.material, lead.mirrored,
                              static_cast<GLsizei>(instances_.size()),
                              static_cast<GLsizei>(planned.count), planned.depth});
    members_.clear();
    for (std::size_t at = planned.first; at < planned.first + planned.count; ++at) {
      addInstance(*shown_[order_[at]]);
      members_.push_back(shown_[order_[at]]);
    }
    bound(opaqueBatches_.back(), members_);
  }
  // One batch per item: grouping like materials would break the far-to-near order that blending
  // needs.
  for (const Item& item : transparent_) {
    transparentBatches_.push_back({item.mesh, item.material, item.mirrored,
                                   static_cast<GLsizei>(instances_.size()), 1, item.depth});
    addInstance(item);
    const Item* member = &item;
    bound(transparentBatches_.back(), std::span(&member, 1));
  }
  const auto bytes = static_cast<GLsizeiptr>(instances_.size() * sizeof(Instance));
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_.get());
  if (bytes > instanceCapacity_) {
    // At least doubles, so a slowly growing scene seldom allocates: from 100 bytes, a need of 120
    // gives 200 and a need of 300 gives 300.
    instanceCapacity_ = std::max(bytes, 2 * instanceCapacity_);
    glBufferData(GL_ARRAY_BUFFER, instanceCapacity_, nullptr, GL_STREAM_DRAW);
  }
  if (bytes > 0) glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, instances_.data());
  glBindBuffer(GL_ARRAY_BUFFER, 0);
}

// Draws one batch with the program last chosen by setLighting(), setting its material, the lights
// that reach it, the culling and the instance attributes.
void MeshPass::drawBatch(const Batch& batch) {
  const LitUniforms& u = drawing_->u;
  const engine::Material& material = *batch.material;
  glUniform4fv(u.color, 1, glm::value_ptr(material.color));
  glUniform3fv(u.emission, 1, glm::value_ptr(material.emission));
  glUniform1i(u.lit, material.lit ? 1 : 0);
  // A light's pool ends at its reach: a batch out of every reach sums no lights at all.
  std::array<PointLight, kMaxPointLights> reaching;
  const auto count = static_cast<GLint>(
      lightsReaching(std::span(lights_.data(), lightCount_), batch.center, batch.radius, reaching));
  glm::vec4 positions[kMaxPointLights];
  glm::vec3 colors[kMaxPointLights];
  for (GLint i = 0; i < count; ++i) {
    const PointLight& light = reaching[static_cast<std::size_t>(i)];
    // The shader divides by the range, so it is kept above zero.
    positions[i] = glm::vec4(light.position, std::max(light.range, 1e-3F));
    colors[i] = light.color;
  }
  glUniform1i(u.pointCount, count);
  if (count > 0) {
    glUniform4fv(u.pointPosition, count, glm::value_ptr(positions[0]));
    glUniform3fv(u.pointColor, count, glm::value_ptr(colors[0]));
  }
  if (batch.mesh->closed) {
    glEnable(GL_CULL_FACE);
    // Mirroring turns the winding round; without the swap a mirrored mesh would show its inside.
    glFrontFace(batch.mirrored ? GL_CW : GL_CCW);
  } else {
    glDisable(GL_CULL_FACE);
  }
  glBindVertexArray(batch.mesh->vertexArray.get());
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_.get());
  // GL ES 3 has no base instance: the instance attributes start at the batch's first.
  const std::size_t first = static_cast<std::size_t>(batch.first) * sizeof(Instance);
  constexpr auto kStride = static_cast<GLsizei>(sizeof(Instance));
  for (GLuint column = 0; column < 4; ++column) {
    glEnableVertexAttribArray(2 + column);
    glVertexAttribPointer(2 + column, 4, GL_FLOAT, GL_FALSE, kStride,
                          reinterpret_cast<const void*>(first + column * sizeof(glm::vec4)));
    glVertexAttribDivisor(2 + column, 1);
  }
  for (GLuint column = 0; column < 3; ++column) {
    glEnableVertexAttribArray(6 + column);
    // The normal matrix follows straight after the model matrix in an instance, so its three
    // columns start 64 bytes in.
    glVertexAttribPointer(
        6 + column, 3, GL_FLOAT, GL_FALSE, kStride,
        reinterpret_cast<const void*>(first + sizeof(glm::mat4) + column * sizeof(glm::vec3)));
    glVertexAttribDivisor(6 + column, 1);
  }
  glDrawElementsInstanced(GL_TRIANGLES, batch.mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                          batch.count);
  // The shadow and outline passes draw the same meshes without instances.
  for (GLuint location = 2; location <= 8; ++location)
    glDisableVertexAttribArray(location);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
}

// Draws the opaque batches near to far and returns how many there were. This pass should come
// before drawTransparent(), which tests against the depths written here.
int MeshPass::drawOpaque(const RenderView& view, const engine::Environment& environment,
                         std::span<const PointLight> lights) {
  setLighting(view, environment, lights);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glCullFace(GL_BACK);
  for (const Batch& batch : opaqueBatches_)
    drawBatch(batch);
  glBindVertexArray(0);
  // Put back because the last batch may have been a mirrored one.
  glFrontFace(GL_CCW);
  return static_cast<int>(opaqueBatches_.size());
}

int MeshPass::drawTransparent(const RenderView& view, const engine::Environment& environment,
                              std::span<const PointLight> lights) {
  // Returns before any state or uniform is touched.
  if (transparent_.empty()) return 0;
  setLighting(view, environment, lights);
  glEnable(GL_DEPTH_TEST);
  // See-through meshes are hidden by nearer opaque ones but leave no depth themselves, so they do
  // not cut out what is blended after them.
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that drawing over an opaque pixel leaves it opaque: 0.5 + 1 * (1
  // - 0.5) = 1.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  for (const Batch& batch : transparentBatches_)
    drawBatch(batch);
  glBindVertexArray(0);
  glFrontFace(GL_CCW);
  // Restored because a later depth clear obeys this mask as well.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  return static_cast<int>(transparentBatches_.size());
}

}  // namespace platform
