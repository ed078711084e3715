#pragma once

#include <cstddef>

#include "platform/render/GlProgram.h"
#include "platform/render/ParticleBatch.h"
#include "platform/render/RenderView.h"

namespace engine {
class Environment;
}

namespace platform {

// The particles as camera-facing billboards, one instanced draw per blend: smoke and scraps
// blended far to near, then the glowing ones added on top. Depth-tested against the meshes
// without writing depth.
class ParticlePass {
 public:
  ParticlePass();
  // Returns the draws issued. The glowing sprites add `glowShare` of their light (1 in full), to
  // the picture and to the smoke round them.
  int draw(const RenderView& view, const ParticleBatch& batch,
           const engine::Environment& environment, float glowShare = 1);

 private:
  int drawInstances(const std::vector<SpriteInstance>& instances);
  // `share` of the sparks' light reaches the smoke, as of their glow.
  void uploadLights(const BurstLights& lights, float share);

  GlProgram program_;
  GlVertexArray vertexArray_;
  GlBuffer instances_;
  std::size_t capacity_ = 0;  // instances the buffer holds
  GLint view_, projection_, pixelScale_, glow_, light_, reach_, cover_, saturate_, core_;
  GLint lightCount_, lightPlace_, lightColor_;
};

}  // namespace platform
