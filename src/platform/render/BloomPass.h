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
  // Draws `scene` (a texture `size` pixels) into the viewport of the bound default
  // framebuffer; the glow only when `bloom`.
  void composite(GLuint scene, glm::ivec2 size, const Viewport& viewport, bool bloom);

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
