/*
 * Builds shader programs and textures, and turns compile and link failures into exceptions that
 * carry the driver's log. The constructor compiles both stages through compile(), links them and
 * keeps just the program. All of it needs a current GL context.
 */
#include "platform/render/GlProgram.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace platform {

namespace {

std::string shaderLog(GLuint shader) {
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  // The driver may report a length of 0, and the buffer must still hold a terminator.
  std::string text(static_cast<std::size_t>(std::max(length, 1)), '\0');
  glGetShaderInfoLog(shader, length, nullptr, text.data());
  // Going through the C string drops the trailing null characters the buffer was filled with.
  return text.c_str();
}

GLuint compile(std::string_view name, GLenum stage, const char* source) {
  const GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    const std::string log = shaderLog(shader);
    glDeleteShader(shader);
    throw std::runtime_error("the " + std::string(name) +
                             (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                             " shader does not compile: " + log);
  }
  return shader;
}

}  // namespace

GlProgram::GlProgram(std::string_view name, const char* vertexSource, const char* fragmentSource) {
  const GLuint vertex = compile(name, GL_VERTEX_SHADER, vertexSource);
  GLuint fragment = 0;
  try {
    fragment = compile(name, GL_FRAGMENT_SHADER, fragmentSource);
  } catch (...) {
    // The destructor does not run for an object whose constructor throws, so the vertex shader
    // must be freed here.
    glDeleteShader(vertex);
    throw;
  }
  program_ = glCreateProgram();
  glAttachShader(program_, vertex);
  glAttachShader(program_, fragment);
  glLinkProgram(program_);
  // A shader attached to a program is merely marked for deletion and goes when the program does.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    GLint length = 0;
    glGetProgramiv(program_, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
    glGetProgramInfoLog(program_, length, nullptr, log.data());
    // Freed by hand for the same reason as above: no destructor follows the throw.
    glDeleteProgram(program_);
    throw std::runtime_error("the " + std::string(name) + " shaders do not link: " + log.c_str());
  }
}

GlProgram::~GlProgram() {
  glDeleteProgram(program_);
}

void makeTexture(GlTexture& texture, GLenum format, GLsizei width, GLsizei height,
                 GlFramebuffer* framebuffer) {
  glGenTextures(1, texture.out());
  glBindTexture(GL_TEXTURE_2D, texture.get());
  // This storage cannot be resized, so a new size needs a new texture name; out() has already
  // deleted the old one.
  glTexStorage2D(GL_TEXTURE_2D, 1, format, width, height);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_2D, 0);
  if (framebuffer == nullptr) return;
  // An existing framebuffer is kept and just pointed at the new texture.
  if (framebuffer->get() == 0) glGenFramebuffers(1, framebuffer->out());
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer->get());
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture.get(), 0);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace platform
