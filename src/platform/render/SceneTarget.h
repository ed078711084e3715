#pragma once

#include <glm/glm.hpp>

#include "platform/render/GlProgram.h"

namespace platform {

// The offscreen picture the 3D view is drawn into, at the quality's resolution and
// multisampling; the composite reads its colour back as a texture.
class SceneTarget {
 public:
  // Makes the target `size` pixels with `samples` per pixel (at most the driver's), keeping
  // what it has when nothing changed. False when the driver cannot draw into it.
  bool ensure(glm::ivec2 size, int samples);
  // The framebuffer to draw the view into.
  GLuint drawFramebuffer() const { return samples_ > 1 ? multisampled_.get() : resolved_.get(); }
  // Folds the samples into the texture and their depth into the resolved picture's, so that
  // more can be drawn into resolvedFramebuffer() behind the meshes; nothing to do without
  // multisampling. True when it blitted.
  bool resolve();
  // The single-sampled picture with its depth (the draw framebuffer without multisampling).
  GLuint resolvedFramebuffer() const { return resolved_.get(); }
  GLuint texture() const { return color_.get(); }
  glm::ivec2 size() const { return size_; }
  int samples() const { return samples_; }

 private:
  glm::ivec2 size_{0, 0};
  int samples_ = 0;
  bool complete_ = false;
  GlTexture color_;
  GlFramebuffer resolved_;
  GlRenderbuffer depth_;
  GlRenderbuffer resolvedDepth_;
  GlFramebuffer multisampled_;
  GlRenderbuffer multisampledColor_;
};

}  // namespace platform
