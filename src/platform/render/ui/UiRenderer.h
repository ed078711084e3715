#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/ui/Sprite.h"
#include "platform/render/GlProgram.h"
#include "platform/render/Viewport.h"
#include "platform/render/ui/GlyphAtlasCache.h"
#include "platform/render/ui/UiDrawList.h"

namespace engine {
class Engine;
}

namespace platform {

// Draws the UI over the scene with GL ES 3: the draw list's triangles from one vertex buffer,
// premultiplied alpha throughout. Sprite pictures are uploaded the first time they are drawn
// and kept while the sprite lives (a picture's pixels never change once made), and a painted
// sprite lets its own copy of the pixels go once uploaded; glyph atlases are uploaded again
// whenever they gained glyphs.
class UiRenderer {
 public:
  UiRenderer();  // a GL ES 3 context is current
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  // Draws every active canvas of the world over what is drawn, lowest sort order first.
  void draw(engine::Engine& engine, const Viewport& viewport);

  // Textures held for pictures (for tests and diagnostics).
  std::size_t pictureTextures() const { return sprites_.size(); }

 private:
  struct SpriteTexture {
    std::weak_ptr<const engine::Sprite> sprite;  // a new sprite at a freed address is not this
    GlTexture texture;
    glm::ivec2 size{0};  // of the pixels it was made from
  };
  struct AtlasTexture {
    GlTexture texture;
    std::uint64_t generation = 0;
    int height = 0;
  };

  GLuint spriteTexture(const std::shared_ptr<const engine::Sprite>& sprite);
  GLuint atlasTexture(GlyphAtlas& atlas);
  void forgetDeadTextures();
  void sweepDeadSprites();

  GlProgram program_;
  GLint viewportSizeUniform_ = -1;
  GLint coverageUniform_ = -1;
  GlVertexArray vertexArray_;
  GlBuffer vertexBuffer_;
  std::size_t bufferCapacity_ = 0;  // in vertices
  GlTexture white_;
  GlyphAtlasCache atlases_;
  UiDrawList list_;
  std::unordered_map<const engine::Sprite*, SpriteTexture> sprites_;
  std::unordered_map<std::uint64_t, AtlasTexture> atlasTextures_;
  std::vector<std::uint8_t> premultiplied_;  // upload scratch, a band of rows
  std::uint64_t frame_ = 0;
};

}  // namespace platform
