#pragma once

#include "platform/render/GlProgram.h"

namespace platform {

// Darkens the corners of the 3D view a little, which draws the eye to the square in the middle.
class VignettePass {
 public:
  VignettePass();
  void draw();

 private:
  GlProgram program_;
  GlVertexArray empty_;
};

}  // namespace platform
