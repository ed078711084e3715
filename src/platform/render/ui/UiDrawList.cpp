/*
 * Flattens the canvas trees into one vertex array and a list of batches that index runs of it.
 * Building collects and sorts the canvases, then walks each tree, handing every object a style
 * made from its ancestors' press, availability and clip state. Images and texts turn their
 * rectangles into pixels through that style, select a batch, and only then append triangles,
 * because vertices are counted on the last batch. Batches hold plain atlas pointers, so the
 * cache's frame must be begun before building, which keeps atlases used here from being dropped
 * meanwhile.
 */
#include "platform/render/ui/UiDrawList.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "platform/render/ui/GlyphAtlas.h"
#include "platform/render/ui/GlyphAtlasCache.h"

namespace platform {

namespace {

// The middle of a 1 x 1 texture, in texels like the other coordinates.
constexpr glm::vec2 kWhiteTexel{0.5F, 0.5F};

// Boxes are compared only when both are clipped, as an unclipped batch's box has no meaning.
bool sameClip(const UiBatch& batch, bool clipped, const Viewport& scissor) {
  if (batch.clipped != clipped) return false;
  if (!clipped) return true;
  return batch.scissor.x == scissor.x && batch.scissor.y == scissor.y &&
         batch.scissor.width == scissor.width && batch.scissor.height == scissor.height;
}

// The first enabled component of the type; a disabled one ahead of it does not hide it.
template <class T>
const T* enabledComponent(const engine::SceneObject& object) {
  for (const auto& component : object.components()) {
    if (!component->enabled()) continue;
    if (const auto* match = dynamic_cast<const T*>(component.get())) return match;
  }
  return nullptr;
}

}  // namespace

void UiDrawList::build(engine::Engine& engine, const Viewport& viewport, GlyphAtlasCache& atlases) {
  vertices_.clear();
  batches_.clear();
  mapping_ = CanvasMapping(viewport);
  pictureDetail_ = engine::Sprite::detailFor(mapping_.pixelsPerUnit());
  atlases_ = &atlases;
  // Checked after clearing, so an empty viewport yields an empty list and not the last frame's.
  if (viewport.width <= 0 || viewport.height <= 0) return;

  canvases_.clear();
  for (engine::Component* component : engine.world().componentsOf<engine::Canvas>()) {
    if (component->isActiveAndEnabled()) {
      canvases_.push_back(static_cast<engine::Canvas*>(component));
    }
  }
  // Stable, so creation order settles equal sort orders.
  std::stable_sort(canvases_.begin(), canvases_.end(),
                   [](const engine::Canvas* a, const engine::Canvas* b) {
                     return a->sortOrder() < b->sortOrder();
                   });
  Style root;
  // Not a clip yet, but the box the outermost scroll view is intersected with.
  root.scissor = viewport;
  for (const engine::Canvas* canvas : canvases_)
    walk(canvas->object(), true, root);
}

// Applies the inherited press feedback on top of the canvas mapping. Boxes, pens and clips all go
// through here, so they shrink together.
glm::vec2 UiDrawList::toPixels(glm::vec2 canvasPoint, const Style& style) const {
  return style.offset + mapping_.toViewport(canvasPoint) * style.scale;
}

// The style is taken by value: what an object changes reaches its own graphics and children, but
// not its siblings.
void UiDrawList::walk(const engine::SceneObject& object, bool isRoot, Style style) {
  if (!object.activeInHierarchy()) return;
  // A nested canvas is started as a root of its own by the build, so descending into it here would
  // draw it twice.
  if (!isRoot && object.getComponent<engine::Canvas>() != nullptr) return;

  const auto* rect = object.getComponent<engine::RectTransform>();
  if (rect != nullptr) {
    const engine::RectTransform::Rect box = rect->worldRect();
    const auto* selectable = enabledComponent<engine::Selectable>(object);
    if (selectable != nullptr && selectable->isPressed()) {
      // Shrink about the control's centre as it is drawn now, itself maybe inside another.
      const glm::vec2 center = toPixels(box.center(), style);
      // Keeps the centre fixed. With offset 0, scale 1 and the centre at 100, the offset becomes
      // 100 - 100 * 0.95 = 5; raw 100 still lands on 100, and raw 200 on 195.
      style.offset = center - (center - style.offset) * kPressedScale;
      style.scale *= kPressedScale;
      style.shade *= kPressedShade;
    }
    if (selectable != nullptr && selectable->looksUnavailable()) {
      style.shade *= kUnavailableShade;
      style.fade *= kUnavailableFade;
    }
    if (enabledComponent<engine::ScrollView>(object) != nullptr) {
      // Computed after the press feedback, so a pressed scroll view clips to its shrunken box.
      const Viewport clip = mapping_.scissor(toPixels(box.min, style), toPixels(box.max, style));
      style.scissor = CanvasMapping::intersect(style.scissor, clip);
      style.clipped = true;
    }
  }
  // Nothing below can show through an empty clip, so the whole subtree is skipped.
  if (style.clipped && (style.scissor.width <= 0 || style.scissor.height <= 0)) return;

  for (const auto& component : object.components()) {
    if (!component->enabled()) continue;
    if (const auto* image = dynamic_cast<const engine::Image*>(component.get())) {
      addImage(*image, style);
    } else if (const auto* text = dynamic_cast<const engine::Text*>(component.get())) {
      addText(*text, style);
    }
  }
  const engine::Transform& transform = object.transform();
  for (std::size_t i = 0; i < transform.childCount(); ++i) {
    walk(transform.child(i).object(), false, style);
  }
}

void UiDrawList::useBatch(const std::shared_ptr<const engine::Sprite>& sprite, GlyphAtlas* atlas,
                          const Style& style) {
  if (!batches_.empty()) {
    const UiBatch& last = batches_.back();
    if (last.sprite == sprite && last.atlas == atlas &&
        sameClip(last, style.clipped, style.scissor)) {
      return;
    }
    // A text whose glyphs were all blank leaves a batch without vertices; it is replaced, not
    // kept.
    if (last.count == 0) batches_.pop_back();
  }
  UiBatch batch;
  batch.sprite = sprite;
  batch.atlas = atlas;
  batch.clipped = style.clipped;
  batch.scissor = style.clipped ? style.scissor : Viewport{};
  // The run starts at the current end of the array, so vertices must be appended only while their
  // batch is the last one.
  batch.first = vertices_.size();
  batches_.push_back(std::move(batch));
}

// Two triangles sharing the diagonal from min to max. Needs a batch opened by useBatch.
void UiDrawList::addQuad(glm::vec2 min, glm::vec2 max, glm::vec2 texelMin, glm::vec2 texelMax,
                         glm::vec4 color) {
  const UiVertex corners[4] = {{{min.x, min.y}, {texelMin.x, texelMin.y}, color},
                               {{max.x, min.y}, {texelMax.x, texelMin.y}, color},
                               {{max.x, max.y}, {texelMax.x, texelMax.y}, color},
                               {{min.x, max.y}, {texelMin.x, texelMax.y}, color}};
  for (int index : {0, 1, 2, 0, 2, 3})
    vertices_.push_back(corners[index]);
  batches_.back().count += 6;
}

// Fills the swept part of the rectangle with a fan of triangles around its centre. Texels follow
// from each point's position in the box, so the picture is cut, not bent. A zero texel size means
// a flat tint.
void UiDrawList::addRadial(glm::vec2 min, glm::vec2 max, glm::vec2 texelSize, float fill,
                           glm::vec4 color) {
  const glm::vec2 center = (min + max) * 0.5F;
  const glm::vec2 half = (max - min) * 0.5F;
  const auto texelAt = [&](glm::vec2 point) {
    return texelSize == glm::vec2(0) ? kWhiteTexel : (point - min) / (max - min) * texelSize;
  };
  // Angles clockwise from twelve o'clock; the rectangle's corners split the sweep into edges.
  constexpr float kTurn = 2 * std::numbers::pi_v<float>;
  // Swapping the usual y, x order measures the angle from straight up. A square has its corners at
  // 45, 135, 225 and 315 degrees; a wider box has the first one later.
  const float corner = std::atan2(half.x, half.y);
  const float cornerAngles[4] = {corner, kTurn / 2 - corner, kTurn / 2 + corner, kTurn - corner};
  const glm::vec2 cornerPoints[4] = {
      {max.x, max.y}, {max.x, min.y}, {min.x, min.y}, {min.x, max.y}};
  const float sweep = fill * kTurn;
  constexpr float kFar = std::numeric_limits<float>::infinity();
  const auto rimAt = [&](float angle) {
    const glm::vec2 direction(std::sin(angle), std::cos(angle));
    // Distance along the ray to the side edges, and below to the top and bottom; the nearer is
    // where it leaves the box. A ray parallel to an edge pair gets infinity instead of a division
    // by almost zero.
    const float tx = std::abs(direction.x) > 1e-6F ? half.x / std::abs(direction.x) : kFar;
    const float ty = std::abs(direction.y) > 1e-6F ? half.y / std::abs(direction.y) : kFar;
    return center + direction * std::min(tx, ty);
  };

  const UiVertex hub{center, texelAt(center), color};
  glm::vec2 previous{center.x, max.y};
  // Hub, next, previous: the sweep runs clockwise, so this order winds the triangles the same way
  // as addQuad.
  const auto fan = [&](glm::vec2 next) {
    vertices_.push_back(hub);
    vertices_.push_back({next, texelAt(next), color});
    vertices_.push_back({previous, texelAt(previous), color});
    batches_.back().count += 3;
    previous = next;
  };
  // Half a turn passes the corners at the top right and bottom right, then ends at the bottom
  // centre: three triangles.
  for (int i = 0; i < 4 && cornerAngles[i] < sweep; ++i)
    fan(cornerPoints[i]);
  fan(sweep >= kTurn ? glm::vec2(center.x, max.y) : rimAt(sweep));
}

void UiDrawList::addImage(const engine::Image& image, const Style& style) {
  const auto* rect = image.rectTransform();
  if (rect == nullptr) return;
  glm::vec4 color = image.color();
  color = glm::vec4(glm::vec3(color) * style.shade, color.a * style.fade);
  const float fill = image.fillAmount();
  // Written as negations so that NaN is dropped as well.
  if (!(color.a > 0) || !(fill > 0)) return;
  const engine::RectTransform::Rect box = rect->worldRect();
  glm::vec2 min = toPixels(box.min, style);
  glm::vec2 max = toPixels(box.max, style);
  // Also keeps addRadial from dividing by a zero width or height.
  if (!(max.x > min.x) || !(max.y > min.y)) return;

  const auto& sprite = image.sprite();
  const bool textured = sprite != nullptr && sprite->hasPixels(pictureDetail_);
  static const std::shared_ptr<const engine::Sprite> kNoSprite;
  // Flat tints pass an empty sprite, so neighbouring ones share a batch even if their images name
  // different sprites.
  useBatch(textured ? sprite : kNoSprite, nullptr, style);
  const glm::vec2 texelSize = textured ? glm::vec2(static_cast<float>(sprite->pixelWidth()),
                                                   static_cast<float>(sprite->pixelHeight()))
                                       : glm::vec2(0);
  glm::vec2 texelMin = textured ? glm::vec2(0) : kWhiteTexel;
  glm::vec2 texelMax = textured ? texelSize : kWhiteTexel;

  // At full fill each method covers the whole rectangle, so one quad does.
  switch (fill >= 1 ? engine::Image::FillMethod::Horizontal : image.fillMethod()) {
    case engine::Image::FillMethod::Horizontal:
      max.x = min.x + (max.x - min.x) * fill;
      // Texels are cut by the same share as the box: at 0.25, a 200 pixel box with a 64 texel
      // picture shows 16 texels over 50 pixels.
      if (textured) texelMax.x *= fill;
      addQuad(min, max, texelMin, texelMax, color);
      break;
    case engine::Image::FillMethod::Vertical:
      max.y = min.y + (max.y - min.y) * fill;
      if (textured) texelMax.y *= fill;
      addQuad(min, max, texelMin, texelMax, color);
      break;
    case engine::Image::FillMethod::Radial:
      addRadial(min, max, texelSize, fill, color);
      break;
  }
}

void UiDrawList::addText(const engine::Text& text, const Style& style) {
  if (text.text().empty() || text.rectTransform() == nullptr) return;
  glm::vec4 color = text.color();
  color = glm::vec4(glm::vec3(color) * style.shade, color.a * style.fade);
  if (!(color.a > 0)) return;
  layout_.layout(atlases_->font(), text);
  if (layout_.glyphs().empty()) return;

  // The size on screen: 40 units at 0.5 pixels per unit inside a pressed control is 40 * 0.5 *
  // 0.95 = 19 pixels.
  const float pixelSize = layout_.fontSize() * mapping_.pixelsPerUnit() * style.scale;
  GlyphAtlas* atlas = atlases_->atlasFor(pixelSize);
  if (atlas == nullptr) return;
  useBatch(nullptr, atlas, style);
  // Makes up for the atlas's rounded size: text of 200 pixels comes from the 160 atlas, stretched
  // by 1.25.
  const float ratio = pixelSize / static_cast<float>(atlas->pixelSize());
  // Bitmaps were rasterised on whole pixels: at their own size, pens on whole pixels keep
  // the glyphs crisp.
  const bool exact = std::abs(ratio - 1) < 1e-3F;
  for (const engine::TextLayout::Glyph& glyph : layout_.glyphs()) {
    const GlyphAtlas::Entry& entry = atlas->glyph(glyph.index);
    // Blank glyphs, such as spaces, need no quad; the pens of the others are already laid out.
    if (entry.size.x == 0) continue;
    glm::vec2 pen = toPixels(glyph.pen, style);
    if (exact) pen = glm::round(pen);
    const glm::vec2 min = pen + glm::vec2(entry.offset) * ratio;
    const glm::vec2 max = pen + glm::vec2(entry.offset + entry.size) * ratio;
    addQuad(min, max, glm::vec2(entry.texel), glm::vec2(entry.texel + entry.size), color);
  }
}

}  // namespace platform
