#pragma once

#include <cstddef>
#include <vector>

#include "platform/render/GlProgram.h"
#include "platform/render/ParticleBatch.h"
#include "platform/render/RenderView.h"

namespace engine {
class Environment;
}

namespace platform {

// The particles as camera-facing billboards, one draw per blend: smoke and scraps blended far to
// near, then the glowing ones added on top. Depth-tested against the meshes without writing
// depth. Each sprite is four vertices of a plain indexed draw rather than an instance: a
// software renderer pays for every instance as for a small draw of its own, and a busy show
// has ten thousand sprites.
class ParticlePass {
 public:
  ParticlePass();
  // Returns the draws issued. The glowing sprites add `glowShare` of their light (1 in full), to
  // the picture and to the smoke round them.
  int draw(const RenderView& view, const ParticleBatch& batch,
           const engine::Environment& environment, float glowShare = 1);

 private:
  // Makes room for `sprites` in the buffers, and their corners' indices.
  void reserve(std::size_t sprites);
  int drawSprites(const std::vector<SpriteInstance>& sprites);
  // `share` of the sparks' light reaches the smoke, as of their glow.
  void uploadLights(const BurstLights& lights, float share);

  GlProgram program_;
  GlVertexArray vertexArray_;
  GlBuffer corners_;
  GlBuffer indices_;
  std::size_t capacity_ = 0;                // sprites the buffers hold
  std::vector<SpriteInstance> cornerData_;  // each sprite four times, kept between frames
  GLint view_, projection_, pixelScale_, glow_, light_, reach_, cover_, saturate_, core_;
  GLint lightCount_, lightPlace_, lightColor_;
};

}  // namespace platform
