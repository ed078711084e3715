#pragma once

#include <glm/glm.hpp>

#include "platform/render/GlProgram.h"
#include "platform/render/Viewport.h"

namespace platform {

// Puts the 3D view's offscreen picture on the screen: a soft glow spread from its brightest
// parts (bursts, flames, lamps at night), worked out at a quarter of its size, and the darkened
// corners that draw the eye to the square in the middle, in the one pass that covers the view.
class BloomPass {
 public:
  BloomPass();
  // Works out the glow of `scene` (a texture `size` pixels) at a quarter of its size. Returns
  // the draws issued.
  int glow(GLuint scene, glm::ivec2 size);
  // Draws `scene` into the viewport of the default framebuffer, with the glow of the last
  // glow() when `withGlow`.
  void composite(GLuint scene, const Viewport& viewport, bool withGlow);

 private:
  struct Stage {
    GlTexture texture;
    GlFramebuffer framebuffer;
  };
  void ensure(glm::ivec2 size);
  void blur(const Stage& from, const Stage& to, glm::vec2 step);

  GlProgram bright_;
  GlProgram blur_;
  GlProgram composite_;
  GlVertexArray empty_;
  Stage stages_[2];
  glm::ivec2 glowSize_{0, 0};
  GLint brightScene_, brightTexel_, blurSource_, blurStep_, compositeScene_, compositeGlow_,
      compositeStrength_;
};

}  // namespace platform
