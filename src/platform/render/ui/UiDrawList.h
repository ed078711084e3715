#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/Sprite.h"
#include "engine/ui/TextLayout.h"
#include "platform/render/Viewport.h"
#include "platform/render/ui/CanvasMapping.h"

namespace engine {
class Canvas;
class Engine;
class Image;
class SceneObject;
class Text;
}  // namespace engine

namespace platform {

class GlyphAtlas;
class GlyphAtlasCache;

// A corner of a UI triangle. Positions are pixels from the viewport's bottom-left; texel
// coordinates are in texels of the batch's texture (the renderer divides by its size), so an
// atlas that grows mid-frame leaves earlier glyphs right; colours are straight alpha.
struct UiVertex {
  glm::vec2 position{0, 0};
  glm::vec2 texel{0, 0};
  glm::vec4 color{1, 1, 1, 1};
};

// A run of triangles drawn with one texture and one clip: a sprite's picture, a glyph atlas,
// or (neither) plain white for flat tints.
struct UiBatch {
  std::shared_ptr<const engine::Sprite> sprite;
  GlyphAtlas* atlas = nullptr;
  bool clipped = false;
  Viewport scissor;       // drawable pixels, when clipped
  std::size_t first = 0;  // vertices [first, first + count), three per triangle
  std::size_t count = 0;
};

// What the UI looks like this frame, as triangles in drawing order: every active canvas,
// lowest sort order first (creation order between equals); within one, depth first, an
// object's graphics in component order, then its children in order, so later siblings cover
// earlier ones. Nested canvases are their own trees. Only active objects and enabled graphics
// are drawn.
// - An image shows its sprite (or a flat tint without pixels) in its rectangle, in its colour,
//   cut to its fill amount: from the left, from the bottom, or clockwise from twelve o'clock.
// - A text is laid out by engine::TextLayout and drawn from the atlas of its pixel size.
// - A pressed selectable draws its whole subtree a little smaller about its centre and a
//   little darker.
// - A selectable that looks unavailable draws its subtree darker and faded.
// - A scroll view clips its subtree to its rectangle; nested views clip to both.
// Building keeps its storage, so a steady UI allocates nothing per frame.
class UiDrawList {
 public:
  static constexpr float kPressedScale = 0.95F;
  static constexpr float kPressedShade = 0.8F;  // colour multiplier, alpha untouched
  static constexpr float kUnavailableShade = 0.6F;
  static constexpr float kUnavailableFade = 0.75F;  // alpha multiplier

  void build(engine::Engine& engine, const Viewport& viewport, GlyphAtlasCache& atlases);

  const std::vector<UiVertex>& vertices() const { return vertices_; }
  const std::vector<UiBatch>& batches() const { return batches_; }
  // The detail the pictures of the last build were painted at: the screen's.
  float pictureDetail() const { return pictureDetail_; }

 private:
  // What a subtree inherits: press feedback as pixel = offset + raw * scale, colour and alpha
  // multipliers, and the clip.
  struct Style {
    glm::vec2 offset{0, 0};
    float scale = 1;
    float shade = 1;
    float fade = 1;
    bool clipped = false;
    Viewport scissor;
  };

  void walk(const engine::SceneObject& object, bool isRoot, Style style);
  void addImage(const engine::Image& image, const Style& style);
  void addText(const engine::Text& text, const Style& style);
  void addQuad(glm::vec2 min, glm::vec2 max, glm::vec2 texelMin, glm::vec2 texelMax,
               glm::vec4 color);
  void addRadial(glm::vec2 min, glm::vec2 max, glm::vec2 texelSize, float fill, glm::vec4 color);
  // Opens a new batch unless the last one draws the same way.
  void useBatch(const std::shared_ptr<const engine::Sprite>& sprite, GlyphAtlas* atlas,
                const Style& style);
  glm::vec2 toPixels(glm::vec2 canvasPoint, const Style& style) const;

  CanvasMapping mapping_{Viewport{}};
  float pictureDetail_ = 1;
  GlyphAtlasCache* atlases_ = nullptr;
  std::vector<UiVertex> vertices_;
  std::vector<UiBatch> batches_;
  std::vector<engine::Canvas*> canvases_;
  engine::TextLayout layout_;
};

}  // namespace platform
