#pragma once

#include <GLES3/gl3.h>

#include <string_view>

namespace platform {

// A linked GL ES 3 shader program. Compile or link errors throw std::runtime_error with the
// driver's log, naming the program: a broken shader is a build fault, not something to draw on
// without.
class GlProgram {
 public:
  GlProgram(std::string_view name, const char* vertexSource, const char* fragmentSource);
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  GLuint id() const { return program_; }
  void use() const { glUseProgram(program_); }
  // -1 when the shader has no such uniform (the driver may drop unused ones).
  GLint uniform(const char* name) const { return glGetUniformLocation(program_, name); }

 private:
  GLuint program_ = 0;
};

// A GL object name that is deleted with its owner.
template <void (*Delete)(GLsizei, const GLuint*)>
class GlName {
 public:
  GlName() = default;
  ~GlName() { reset(); }
  GlName(const GlName&) = delete;
  GlName& operator=(const GlName&) = delete;
  GlName(GlName&& other) noexcept : name_(other.name_) { other.name_ = 0; }
  GlName& operator=(GlName&& other) noexcept {
    if (this != &other) {
      reset();
      name_ = other.name_;
      other.name_ = 0;
    }
    return *this;
  }

  GLuint get() const { return name_; }
  GLuint* out() {
    reset();
    return &name_;
  }
  void reset() {
    if (name_ != 0) Delete(1, &name_);
    name_ = 0;
  }

 private:
  GLuint name_ = 0;
};

inline void deleteBuffers(GLsizei n, const GLuint* names) {
  glDeleteBuffers(n, names);
}
inline void deleteVertexArrays(GLsizei n, const GLuint* names) {
  glDeleteVertexArrays(n, names);
}
inline void deleteTextures(GLsizei n, const GLuint* names) {
  glDeleteTextures(n, names);
}
inline void deleteFramebuffers(GLsizei n, const GLuint* names) {
  glDeleteFramebuffers(n, names);
}
inline void deleteRenderbuffers(GLsizei n, const GLuint* names) {
  glDeleteRenderbuffers(n, names);
}

using GlBuffer = GlName<deleteBuffers>;
using GlVertexArray = GlName<deleteVertexArrays>;
using GlTexture = GlName<deleteTextures>;
using GlFramebuffer = GlName<deleteFramebuffers>;
using GlRenderbuffer = GlName<deleteRenderbuffers>;

// A texture of `format` sampled smoothly and clamped at its edges, with a framebuffer that draws
// into it when `framebuffer` is given; leaves both unbound.
void makeTexture(GlTexture& texture, GLenum format, GLsizei width, GLsizei height,
                 GlFramebuffer* framebuffer = nullptr);

}  // namespace platform
