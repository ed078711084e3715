#include "platform/render/ui/UiRenderer.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <span>
#include <vector>

#include "engine/ui/Font.h"
#include "platform/render/ui/MipLevels.h"

namespace platform {

namespace {

constexpr const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aTexel;
layout(location = 2) in vec4 aColor;
uniform vec2 uViewportSize;
out vec2 vTexel;
out vec4 vColor;
void main() {
  gl_Position = vec4(aPosition / uViewportSize * 2.0 - 1.0, 0.0, 1.0);
  vTexel = aTexel;
  vColor = vec4(aColor.rgb * aColor.a, aColor.a);
}
)";

// Texels, not 0..1: an atlas may have grown since its glyphs were placed. highp because
// texel positions in a tall atlas need more than mediump's ten bits. A glyph atlas holds one
// coverage channel, read as premultiplied white (uCoverage 1); texture swizzles would do the
// same, but WebGL2 has none.
constexpr const char* kFragmentShader = R"(#version 300 es
precision highp float;
uniform sampler2D uTexture;
uniform float uCoverage;
in vec2 vTexel;
in vec4 vColor;
out vec4 fragColor;
void main() {
  vec4 texel = texture(uTexture, vTexel / vec2(textureSize(uTexture, 0)));
  fragColor = mix(texel, texel.rrrr, uCoverage) * vColor;
}
)";

// The most bytes of a picture premultiplied at a time on its way to its texture.
constexpr std::size_t kUploadBandBytes = 256 * 1024;

// Sweeps textures of sprites that are gone about once a second.
constexpr std::uint64_t kSweepFrames = 60;

void setSampling(GLint minFilter) {
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

}  // namespace

UiRenderer::UiRenderer()
    : program_("ui", kVertexShader, kFragmentShader), atlases_(engine::Font::standard()) {
  viewportSizeUniform_ = program_.uniform("uViewportSize");
  coverageUniform_ = program_.uniform("uCoverage");
  program_.use();
  glUniform1i(program_.uniform("uTexture"), 0);

  glGenVertexArrays(1, vertexArray_.out());
  glGenBuffers(1, vertexBuffer_.out());
  glBindVertexArray(vertexArray_.get());
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_.get());
  const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(UiVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(UiVertex, texel)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(UiVertex, color)));
  glBindVertexArray(0);

  const std::uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, white_.out());
  glBindTexture(GL_TEXTURE_2D, white_.get());
  setSampling(GL_NEAREST);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
}

UiRenderer::~UiRenderer() = default;

GLuint UiRenderer::spriteTexture(const std::shared_ptr<const engine::Sprite>& sprite) {
  // A picture painted again at a finer detail (the window grew) is uploaded again.
  const glm::ivec2 size(sprite->pixelWidth(), sprite->pixelHeight());
  auto found = sprites_.find(sprite.get());
  if (found != sprites_.end() && found->second.sprite.lock() == sprite &&
      found->second.size == size) {
    return found->second.texture.get();
  }
  const std::vector<std::uint8_t>& pixels = sprite->rgba(list_.pictureDetail());
  const auto width = static_cast<std::size_t>(size.x);
  const auto height = static_cast<std::size_t>(size.y);
  if (width == 0 || pixels.size() != width * height * 4) return white_.get();
  // Pictures are new when a scene is: the last one's textures go before this one's come.
  sweepDeadSprites();
  SpriteTexture& entry = sprites_[sprite.get()];
  entry.sprite = sprite;
  entry.size = size;
  glGenTextures(1, entry.texture.out());
  glBindTexture(GL_TEXTURE_2D, entry.texture.get());
  // Pictures are often drawn well below their native size: the whole chain of smaller levels.
  const auto levels = static_cast<GLsizei>(std::bit_width(std::max(width, height)));
  glTexStorage2D(GL_TEXTURE_2D, levels, GL_RGBA8, size.x, size.y);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  // Premultiplied, so filtering between an opaque and a clear texel does not pull in the
  // clear one's (meaningless) colour as a dark fringe. A band of rows at a time: a full-screen
  // picture needs no second full-size copy on its way to the texture. Each band also gives its
  // rows of the level below; the smaller levels are made from that one.
  const glm::ivec2 second = halvedSize(size);
  std::vector<std::uint8_t> below(static_cast<std::size_t>(second.x) *
                                  static_cast<std::size_t>(second.y) * 4);
  const std::size_t rowBytes = width * 4;
  std::size_t bandRows = std::clamp<std::size_t>(kUploadBandBytes / rowBytes, 2, height);
  if (height > 1) bandRows -= bandRows % 2;  // a band's rows pair up for the level below
  premultiplied_.resize(bandRows * rowBytes);
  for (std::size_t first = 0; first < height; first += bandRows) {
    const std::size_t rows = std::min(bandRows, height - first);
    const std::uint8_t* from = pixels.data() + first * rowBytes;
    for (std::size_t i = 0; i < rows * rowBytes; i += 4) {
      const unsigned alpha = from[i + 3];
      for (std::size_t c = 0; c < 3; ++c) {
        premultiplied_[i + c] = static_cast<std::uint8_t>((from[i + c] * alpha + 127) / 255);
      }
      premultiplied_[i + 3] = static_cast<std::uint8_t>(alpha);
    }
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, static_cast<GLint>(first), size.x,
                    static_cast<GLsizei>(rows), GL_RGBA, GL_UNSIGNED_BYTE, premultiplied_.data());
    // An odd picture's last row has no row of the level below of its own.
    const std::size_t belowFirst = first / 2;
    if (levels > 1 && belowFirst < static_cast<std::size_t>(second.y)) {
      const std::size_t offset = belowFirst * static_cast<std::size_t>(second.x) * 4;
      halveLevel(std::span(premultiplied_).first(rows * rowBytes), {size.x, static_cast<int>(rows)},
                 std::span(below).subspan(offset));
    }
  }
  // The smaller levels live only while they are made: a full-screen picture's would be 2 MB.
  std::vector<std::uint8_t> next;
  glm::ivec2 levelSize = second;
  for (GLint level = 1; level < levels; ++level) {
    glTexSubImage2D(GL_TEXTURE_2D, level, 0, 0, levelSize.x, levelSize.y, GL_RGBA, GL_UNSIGNED_BYTE,
                    below.data());
    if (level + 1 == levels) break;
    const glm::ivec2 nextSize = halvedSize(levelSize);
    next.resize(static_cast<std::size_t>(nextSize.x) * static_cast<std::size_t>(nextSize.y) * 4);
    halveLevel(below, levelSize, next);
    below.swap(next);
    levelSize = nextSize;
  }
  setSampling(GL_LINEAR_MIPMAP_LINEAR);
  // The texture is the picture now; a painted one is painted again if ever uploaded anew.
  sprite->releasePixels();
  return entry.texture.get();
}

GLuint UiRenderer::atlasTexture(GlyphAtlas& atlas) {
  AtlasTexture& entry = atlasTextures_[atlas.id()];
  if (entry.texture.get() == 0) {
    glGenTextures(1, entry.texture.out());
    glBindTexture(GL_TEXTURE_2D, entry.texture.get());
    setSampling(GL_LINEAR);
    entry.generation = atlas.generation() + 1;  // nothing uploaded yet
  }
  glBindTexture(GL_TEXTURE_2D, entry.texture.get());
  if (entry.generation != atlas.generation()) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (entry.height != atlas.height()) {
      glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.width(), atlas.height(), 0, GL_RED,
                   GL_UNSIGNED_BYTE, atlas.pixels().data());
      entry.height = atlas.height();
    } else {
      glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, atlas.width(), atlas.height(), GL_RED,
                      GL_UNSIGNED_BYTE, atlas.pixels().data());
    }
    entry.generation = atlas.generation();
  }
  return entry.texture.get();
}

void UiRenderer::forgetDeadTextures() {
  for (std::uint64_t id : atlases_.dropped())
    atlasTextures_.erase(id);
  atlases_.dropped().clear();
  if (frame_ % kSweepFrames == 0) sweepDeadSprites();
}

void UiRenderer::sweepDeadSprites() {
  std::erase_if(sprites_, [](const auto& entry) { return entry.second.sprite.expired(); });
}

void UiRenderer::draw(engine::Engine& engine, const Viewport& viewport) {
  ++frame_;
  atlases_.beginFrame();
  list_.build(engine, viewport, atlases_);
  forgetDeadTextures();
  const std::vector<UiVertex>& vertices = list_.vertices();
  if (vertices.empty()) return;

  glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  program_.use();
  glUniform2f(viewportSizeUniform_, static_cast<float>(viewport.width),
              static_cast<float>(viewport.height));
  glActiveTexture(GL_TEXTURE0);

  glBindVertexArray(vertexArray_.get());
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_.get());
  const auto bytes = static_cast<GLsizeiptr>(vertices.size() * sizeof(UiVertex));
  if (vertices.size() > bufferCapacity_) {
    bufferCapacity_ = vertices.size() * 2;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bufferCapacity_ * sizeof(UiVertex)),
                 nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, vertices.data());

  bool scissoring = false;
  bool readingCoverage = false;
  glUniform1f(coverageUniform_, 0.0F);
  for (const UiBatch& batch : list_.batches()) {
    if (batch.count == 0) continue;
    GLuint texture = white_.get();
    if (batch.atlas != nullptr) {
      texture = atlasTexture(*batch.atlas);
    } else if (batch.sprite != nullptr) {
      texture = spriteTexture(batch.sprite);
    }
    glBindTexture(GL_TEXTURE_2D, texture);
    const bool coverage = batch.atlas != nullptr;
    if (coverage != readingCoverage) {
      glUniform1f(coverageUniform_, coverage ? 1.0F : 0.0F);
      readingCoverage = coverage;
    }
    if (batch.clipped != scissoring) {
      (batch.clipped ? glEnable : glDisable)(GL_SCISSOR_TEST);
      scissoring = batch.clipped;
    }
    if (batch.clipped) {
      glScissor(batch.scissor.x, batch.scissor.y, batch.scissor.width, batch.scissor.height);
    }
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(batch.first), static_cast<GLsizei>(batch.count));
  }
  if (scissoring) glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
}

}  // namespace platform
