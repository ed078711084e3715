/*
 * Builds and caches the framebuffers that a view is drawn into, and folds the multisampled one
 * into the plain one. ensure() must have succeeded before the other calls mean anything. With one
 * sample, drawing goes straight into resolved_; with more it goes into multisampled_, and
 * resolve() has to run before color_ holds the picture.
 */
#include "platform/render/SceneTarget.h"

#include <algorithm>

namespace platform {

bool SceneTarget::ensure(glm::ivec2 size, int samples) {
  GLint most = 1;
  glGetIntegerv(GL_MAX_SAMPLES, &most);
  // The inner max keeps the upper bound at 1 or more, since std::clamp needs its bounds in order.
  samples = std::clamp(samples, 1, std::max(most, 1));
  // A failed result is cached too: asking again with the same values returns false without a
  // retry. samples_ starts at 0, which the clamp never yields, so the first call always builds.
  if (size == size_ && samples == samples_) return complete_;
  size_ = size;
  samples_ = samples;

  makeTexture(color_, GL_RGBA8, size.x, size.y, &resolved_);

  glGenRenderbuffers(1, depth_.out());
  glBindRenderbuffer(GL_RENDERBUFFER, depth_.get());
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples > 1 ? samples : 0, GL_DEPTH24_STENCIL8,
                                   size.x, size.y);

  glBindFramebuffer(GL_FRAMEBUFFER, resolved_.get());
  if (samples > 1) {
    // The resolved picture keeps a depth of its own, resolved from the samples', for what is
    // drawn after the resolve.
    glGenRenderbuffers(1, resolvedDepth_.out());
    glBindRenderbuffer(GL_RENDERBUFFER, resolvedDepth_.get());
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              resolvedDepth_.get());
    complete_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glGenRenderbuffers(1, multisampledColor_.out());
    glBindRenderbuffer(GL_RENDERBUFFER, multisampledColor_.get());
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, size.x, size.y);
    glGenFramebuffers(1, multisampled_.out());
    glBindFramebuffer(GL_FRAMEBUFFER, multisampled_.get());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                              multisampledColor_.get());
  } else {
    multisampled_.reset();
    multisampledColor_.reset();
    resolvedDepth_.reset();
    complete_ = true;
  }
  // Goes to whichever framebuffer is still bound: multisampled_ or resolved_. Its sample count
  // must match the colour's, or the framebuffer is incomplete.
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                            depth_.get());
  complete_ = complete_ && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return complete_;
}

bool SceneTarget::resolve() {
  if (samples_ <= 1) return false;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, multisampled_.get());
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved_.get());
  // Blitting depth requires GL_NEAREST, and a multisample resolve requires equal rectangles.
  // Stencil is not copied.
  glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y,
                    GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT, GL_NEAREST);
  // Leaves the default framebuffer bound, so drawing more into the resolved picture needs a new
  // bind.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return true;
}

}  // namespace platform
