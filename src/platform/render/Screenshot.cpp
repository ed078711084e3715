#include "platform/render/Screenshot.h"

#include <GLES3/gl3.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/render/GlProgram.h"

namespace platform {

void readViewport(const Viewport& viewport, std::vector<std::uint8_t>& rgba,
                  const std::string& what) {
  rgba.resize(static_cast<std::size_t>(std::max(viewport.width, 0)) *
              static_cast<std::size_t>(std::max(viewport.height, 0)) * 4);
  while (glGetError() != GL_NO_ERROR) {
    // Errors of earlier calls are not this read's.
  }
  // A multisampled framebuffer cannot be read directly: resolve it into a plain one first. The
  // resolve needs the same rectangle on both sides, so the copy is as large as the corner the
  // viewport reaches.
  GLint samples = 0;
  glGetIntegerv(GL_SAMPLE_BUFFERS, &samples);
  GlFramebuffer resolved;
  GlRenderbuffer color;
  if (samples > 0) {
    glGenRenderbuffers(1, color.out());
    glBindRenderbuffer(GL_RENDERBUFFER, color.get());
    // The resolve needs the same format on both sides.
    GLint alphaBits = 0;
    glGetIntegerv(GL_ALPHA_BITS, &alphaBits);
    glRenderbufferStorage(GL_RENDERBUFFER, alphaBits > 0 ? GL_RGBA8 : GL_RGB8,
                          viewport.x + viewport.width, viewport.y + viewport.height);
    glGenFramebuffers(1, resolved.out());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved.get());
    glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                              color.get());
    const int x1 = viewport.x + viewport.width, y1 = viewport.y + viewport.height;
    glBlitFramebuffer(viewport.x, viewport.y, x1, y1, viewport.x, viewport.y, x1, y1,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolved.get());
  }
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(viewport.x, viewport.y, viewport.width, viewport.height, GL_RGBA, GL_UNSIGNED_BYTE,
               rgba.data());
  const GLenum error = glGetError();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (error != GL_NO_ERROR) {
    throw std::runtime_error("cannot read the picture back for " + what + " (GL error " +
                             std::to_string(error) + ")");
  }
}

void saveScreenshot(const std::string& path, const Viewport& viewport) {
  if (viewport.width <= 0 || viewport.height <= 0) {
    throw std::runtime_error("cannot save the screenshot " + path + ": the view is empty");
  }
  const auto width = static_cast<std::size_t>(viewport.width);
  const auto height = static_cast<std::size_t>(viewport.height);
  std::vector<std::uint8_t> pixels;
  readViewport(viewport, pixels, "the screenshot " + path);
  // GL rows run bottom to top; the picture's run top to bottom. Everything drawn is opaque.
  const std::size_t stride = width * 4;
  for (std::size_t i = 3; i < pixels.size(); i += 4)
    pixels[i] = 255;
  std::vector<std::uint8_t> row(stride);
  for (std::size_t y = 0; y < height / 2; ++y) {
    std::uint8_t* top = pixels.data() + y * stride;
    std::uint8_t* bottom = pixels.data() + (height - 1 - y) * stride;
    std::copy(top, top + stride, row.data());
    std::copy(bottom, bottom + stride, top);
    std::copy(row.data(), row.data() + stride, bottom);
  }
  if (stbi_write_png(path.c_str(), viewport.width, viewport.height, 4, pixels.data(),
                     static_cast<int>(stride)) == 0) {
    throw std::runtime_error("cannot write the screenshot " + path);
  }
}

}  // namespace platform
