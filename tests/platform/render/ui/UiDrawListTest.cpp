/*
 * Builds small UI scenes and checks the triangles and batches that UiDrawList makes of them:
 * order, fills, button states, clipping and text. Every graphic in a scene gets a colour of its
 * own, or one shared by graphics that must not appear, and DrawScene::drawn() finds its vertices
 * again by that colour. Each test sets up its canvas, calls build() and then reads the list. A
 * change to the scene shows only after another build().
 */
#include "platform/render/ui/UiDrawList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Font.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTestScene.h"
#include "platform/render/ui/GlyphAtlas.h"
#include "platform/render/ui/GlyphAtlasCache.h"

namespace {

using platform::UiBatch;
using platform::UiDrawList;
using platform::UiVertex;
using platform::Viewport;

constexpr glm::vec4 kRed{1, 0, 0, 1};
constexpr glm::vec4 kGreen{0, 1, 0, 1};
constexpr glm::vec4 kBlue{0, 0, 1, 1};
constexpr glm::vec4 kYellow{1, 1, 0, 1};
constexpr glm::vec4 kCyan{0, 1, 1, 1};
constexpr glm::vec4 kMagenta{1, 0, 1, 1};
// Given to graphics that must leave no vertices at all, so several may share it.
constexpr glm::vec4 kGrey{0.5F, 0.5F, 0.5F, 1};

// The triangles drawn in one colour.
struct Drawn {
  // Tests walk from first over count vertices, which holds only while everything in the colour was
  // drawn in one run.
  std::size_t first = 0;  // index of the first vertex
  std::size_t count = 0;
  // The box starts inside out, so the first vertex found sets both corners; with no vertex it
  // stays that way, and count has to be checked first.
  glm::vec2 min{1e9F};
  glm::vec2 max{-1e9F};
  float area = 0;
  // Points into the list's batches, so it must be used before the next build().
  const UiBatch* batch = nullptr;
};

// A half-size viewport offset in the drawable, as a letterboxed window gives.
class DrawScene : public uitest::UiScene {
 public:
  // The offset (30, 12) appears in the scissor boxes but not in the vertices, which count from the
  // viewport's corner. A value other than zero keeps the two from being mixed up unnoticed.
  Viewport viewport{30, 12, 540, 960};
  platform::GlyphAtlasCache atlases{engine::Font::standard()};
  UiDrawList list;

  void build() {
    // A new frame begins before the list asks for atlases, so those of earlier builds may make
    // room while the ones this build uses stay.
    atlases.beginFrame();
    list.build(engine, viewport, atlases);
  }

  engine::Image& tinted(const std::string& name, engine::SceneObject& parent, glm::vec2 center,
                        glm::vec2 size, glm::vec4 color) {
    auto& shown = *image(name, parent, center, size).getComponent<engine::Image>();
    shown.setColor(color);
    return shown;
  }

  // A canvas point in viewport pixels: half scale about the viewport's centre.
  static glm::vec2 px(glm::vec2 canvasPoint) { return canvasPoint * 0.5F + glm::vec2(270, 480); }

  Drawn drawn(glm::vec4 color) const {
    Drawn found;
    const std::vector<UiVertex>& vertices = list.vertices();
    for (std::size_t i = 0; i < vertices.size(); ++i) {
      // A vertex belongs to the colour when no channel is off by more than 1e-5, which leaves room
      // for the rounding of shaded colours.
      if (glm::any(glm::greaterThan(glm::abs(vertices[i].color - color), glm::vec4(1e-5F)))) {
        continue;
      }
      if (found.count == 0) found.first = i;
      ++found.count;
      found.min = glm::min(found.min, vertices[i].position);
      found.max = glm::max(found.max, vertices[i].position);
      // Vertices come as plain triangles, three at a time, so every third one completes a
      // triangle. Half the cross product of two of its sides is its area, and the absolute value
      // makes the winding irrelevant.
      if (i % 3 == 2) {
        const glm::vec2 a = vertices[i - 1].position - vertices[i - 2].position;
        const glm::vec2 b = vertices[i].position - vertices[i - 2].position;
        found.area += std::abs(a.x * b.y - a.y * b.x) * 0.5F;
      }
    }
    // The batch is the one whose range holds the first vertex found; it stays null when the colour
    // wasn't drawn.
    for (const UiBatch& batch : list.batches()) {
      if (found.count > 0 && batch.first <= found.first &&
          found.first < batch.first + batch.count) {
        found.batch = &batch;
      }
    }
    return found;
  }
};

void expectNear(glm::vec2 actual, glm::vec2 expected, float tolerance = 1e-3F) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << "x";
  EXPECT_NEAR(actual.y, expected.y, tolerance) << "y";
}

TEST(UiDrawListTest, DrawsActiveCanvasesInSortOrderAndLaterObjectsOnTop) {
  DrawScene scene;
  // Created first but with sort order 5, so it has to come after the canvases of order 0 made
  // later.
  engine::SceneObject& top = scene.canvas("top", 5);
  scene.tinted("a", top, {0, 0}, {100, 100}, kRed);
  engine::SceneObject& base = scene.canvas("base", 0);
  engine::Image& b = scene.tinted("b", base, {0, 0}, {300, 300}, kGreen);
  scene.tinted("c", b.object(), {-50, 0}, {100, 100}, kBlue);
  engine::Image& d = scene.tinted("d", b.object(), {50, 0}, {100, 100}, kYellow);
  scene.tinted("e", d.object(), {0, 0}, {50, 50}, kCyan);
  scene.tinted("hidden", base, {0, 0}, {10, 10}, kGrey).object().setActive(false);
  scene.tinted("disabled", base, {0, 0}, {10, 10}, kGrey).setEnabled(false);
  engine::SceneObject& nested = scene.rect("nested", base, {0, 0}, {10, 10});
  // The nested canvas sits inside base at order 0, yet its own order 10 puts it above top at order
  // 5.
  nested.addComponent<engine::Canvas>().setSortOrder(10);
  scene.tinted("n", nested, {0, 0}, {20, 20}, glm::vec4(0.25F, 0.5F, 0.75F, 1));
  engine::SceneObject& equal = scene.canvas("equal", 0);
  scene.tinted("f", equal, {0, 0}, {100, 100}, kMagenta);
  engine::SceneObject& off = scene.canvas("off", 99);
  scene.tinted("g", off, {0, 0}, {100, 100}, glm::vec4(0.1F, 0.2F, 0.3F, 1));
  off.setActive(false);
  scene.build();

  // Children over parents, later siblings over earlier ones, an equal order in creation order,
  // a nested canvas by its own order.
  const glm::vec4 order[] = {
      kGreen, kBlue, kYellow, kCyan, kMagenta, kRed, glm::vec4(0.25F, 0.5F, 0.75F, 1)};
  std::size_t previous = 0;
  for (std::size_t i = 0; i < std::size(order); ++i) {
    SCOPED_TRACE(i);
    const Drawn drawn = scene.drawn(order[i]);
    ASSERT_EQ(drawn.count, 6U) << "one quad";
    if (i > 0) {
      // Without a depth test later triangles cover earlier ones, so a larger first vertex means
      // drawn on top.
      EXPECT_GT(drawn.first, previous);
    }
    previous = drawn.first;
  }
  EXPECT_EQ(scene.drawn(kGrey).count, 0U) << "hidden and disabled graphics";
  EXPECT_EQ(scene.drawn(glm::vec4(0.1F, 0.2F, 0.3F, 1)).count, 0U) << "an inactive canvas";
  // Seven quads of two triangles make 42 vertices; more would mean that something hidden was drawn
  // in a colour not looked for.
  EXPECT_EQ(scene.list.vertices().size(), std::size(order) * 6);
}

TEST(UiDrawListTest, AnImageFillsItsShareOfItsRectangle) {
  using Method = engine::Image::FillMethod;
  struct Case {
    const char* name;
    glm::vec2 size;
    Method method;
    float fill;
    glm::vec2 boxMin;  // of the drawn part, as a share of the rectangle from its bottom-left
    glm::vec2 boxMax;
    float area;  // share of the rectangle
  };
  // A radial fill runs clockwise from twelve o'clock about the centre. The eighths are tried on a
  // square, where 45 degrees reaches exactly the corner: 0.125 leaves one triangle with the sides
  // 0.5 and 0.5, an area of 0.125. At 0.875 the box is already the full rectangle, so only the
  // area shows the missing piece.
  const Case cases[] = {
      {"full", {200, 100}, Method::Radial, 1, {0, 0}, {1, 1}, 1},
      {"left quarter", {200, 100}, Method::Horizontal, 0.25F, {0, 0}, {0.25F, 1}, 0.25F},
      {"bottom half", {200, 100}, Method::Vertical, 0.5F, {0, 0}, {1, 0.5F}, 0.5F},
      {"to one o'clock and a half",
       {200, 200},
       Method::Radial,
       0.125F,
       {0.5F, 0.5F},
       {1, 1},
       0.125F},
      {"to three o'clock", {200, 100}, Method::Radial, 0.25F, {0.5F, 0.5F}, {1, 1}, 0.25F},
      {"to six o'clock", {200, 100}, Method::Radial, 0.5F, {0.5F, 0}, {1, 1}, 0.5F},
      {"to nine o'clock", {200, 100}, Method::Radial, 0.75F, {0, 0}, {1, 1}, 0.75F},
      {"most of a square", {200, 200}, Method::Radial, 0.875F, {0, 0}, {1, 1}, 0.875F},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DrawScene scene;
    engine::SceneObject& root = scene.canvas("ui");
    const glm::vec2 center{100, -200};
    engine::Image& bar = scene.tinted("bar", root, center, c.size, kRed);
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->width = 64;
    sprite->height = 32;
    // Four bytes for each texel; a sprite without pixels would be drawn as a flat tint, with no
    // texel positions to compare.
    sprite->pixels.assign(64 * 32 * 4, 255);
    bar.setSprite(sprite);
    bar.setFillMethod(c.method);
    bar.setFillAmount(c.fill);
    scene.build();

    // For the 200 by 100 bar the bottom-left canvas corner is (0, -250), which lands at (270,
    // 355), and its size becomes 100 by 50 pixels. A quarter fill therefore covers 1250 of 5000
    // square pixels.
    const glm::vec2 min = DrawScene::px(center - c.size * 0.5F);
    const glm::vec2 size = c.size * 0.5F;
    const Drawn drawn = scene.drawn(kRed);
    ASSERT_GT(drawn.count, 0U);
    expectNear(drawn.min, min + c.boxMin * size);
    expectNear(drawn.max, min + c.boxMax * size);
    EXPECT_NEAR(drawn.area, c.area * size.x * size.y, 1e-2);
    // The picture is cut, not squeezed: each corner shows the texel under it.
    for (std::size_t i = drawn.first; i < drawn.first + drawn.count; ++i) {
      const UiVertex& vertex = scene.list.vertices()[i];
      // Texel (0, 0) belongs to the bottom-left of the whole rectangle, not of the filled part. At
      // a horizontal fill of 0.25 the right edge thus shows texel column 16 of 64.
      expectNear(vertex.texel, (vertex.position - min) / size * glm::vec2(64, 32), 1e-2F);
    }
  }
}

TEST(UiDrawListTest, AnImageIsDrawnFromItsPictureOrAsAFlatTint) {
  DrawScene scene;
  engine::SceneObject& root = scene.canvas("ui");
  auto picture = std::make_shared<engine::Sprite>();
  picture->width = 4;
  picture->height = 2;
  picture->pixels.assign(4 * 2 * 4, 200);
  // Has a size but no pixels, which must be treated as having no picture.
  auto unpainted = std::make_shared<engine::Sprite>();
  unpainted->width = 4;
  unpainted->height = 2;
  scene.tinted("picture", root, {0, 0}, {100, 100}, kRed).setSprite(picture);
  scene.tinted("tint", root, {0, 0}, {100, 100}, kGreen).setSprite(unpainted);
  scene.tinted("none", root, {0, 0}, {100, 100}, kBlue);
  scene.tinted("empty", root, {0, 0}, {100, 100}, kGrey).setFillAmount(0);
  scene.tinted("clear", root, {0, 0}, {100, 100}, glm::vec4(1, 1, 1, 0));
  scene.build();

  const Drawn textured = scene.drawn(kRed);
  ASSERT_NE(textured.batch, nullptr);
  EXPECT_EQ(textured.batch->sprite, picture);
  for (const glm::vec4 flat : {kGreen, kBlue}) {
    const Drawn drawn = scene.drawn(flat);
    ASSERT_NE(drawn.batch, nullptr);
    EXPECT_EQ(drawn.batch->sprite, nullptr);
    EXPECT_EQ(drawn.batch->atlas, nullptr);
    for (std::size_t i = drawn.first; i < drawn.first + drawn.count; ++i) {
      // All corners name the same texel, so the tint is even over the whole quad.
      expectNear(scene.list.vertices()[i].texel, {0.5F, 0.5F});
    }
  }
  // A batch has one picture, so going from the picture to a flat tint has to start a new one.
  EXPECT_NE(textured.batch, scene.drawn(kGreen).batch);
  EXPECT_EQ(scene.drawn(kGreen).batch, scene.drawn(kBlue).batch) << "flat tints share a batch";
  // Three quads of six vertices: picture, tint and none.
  EXPECT_EQ(scene.list.vertices().size(), 18U) << "no empty fill, nothing fully clear";
}

TEST(UiDrawListTest, APressedButtonDrawsItsSubtreeSmallerAndDarker) {
  DrawScene scene;
  engine::SceneObject& root = scene.canvas("ui");
  const glm::vec2 center{200, 400};
  engine::Button& play = scene.button("play", root, center, {400, 200});
  play.object().getComponent<engine::Image>()->setColor(kRed);
  // The centre is an offset from the parent's centre, so the icon rests at canvas (300, 450).
  scene.tinted("icon", play.object(), {100, 50}, {80, 60}, kBlue);
  scene.tinted("beside", root, {-300, 400}, {100, 100}, kGreen);
  scene.harness.step();

  const auto expectDrawn = [&](glm::vec4 color, glm::vec2 rectCenter, glm::vec2 size) {
    const Drawn drawn = scene.drawn(color);
    ASSERT_GT(drawn.count, 0U);
    expectNear(drawn.min, DrawScene::px(rectCenter - size * 0.5F));
    expectNear(drawn.max, DrawScene::px(rectCenter + size * 0.5F));
  };
  // The scale works about the button's centre and applies to a child's offset as well as its size.
  // With a scale of 0.9, for example, the icon's offset (100, 50) would become (90, 45) and its
  // size 72 by 54. The shade multiplies only red, green and blue; alpha stays 1.
  const float k = UiDrawList::kPressedScale;
  const glm::vec3 shade(UiDrawList::kPressedShade);
  scene.press(center);
  ASSERT_TRUE(play.isPressed());
  scene.build();
  expectDrawn(glm::vec4(glm::vec3(kRed) * shade, 1), center, glm::vec2(400, 200) * k);
  expectDrawn(glm::vec4(glm::vec3(kBlue) * shade, 1), center + glm::vec2(100, 50) * k,
              glm::vec2(80, 60) * k);
  // A sibling of the pressed button keeps its place and colour, so the effect must end with the
  // button's subtree.
  expectDrawn(kGreen, {-300, 400}, {100, 100});

  scene.release();
  // The scale and shade belong to the drawing alone: nothing is written back to the objects, and
  // the next build finds the original sizes and colours.
  scene.build();
  expectDrawn(kRed, center, {400, 200});
  expectDrawn(kBlue, center + glm::vec2(100, 50), {80, 60});
}

// A control that looks unavailable, or cannot be used at all, is drawn darker and faded with
// everything on it; it still takes presses, and its neighbours keep their colours.
TEST(UiDrawListTest, AnUnavailableButtonDrawsItsSubtreeDarkerAndFaded) {
  DrawScene scene;
  engine::SceneObject& root = scene.canvas("ui");
  engine::Button& buy = scene.button("buy", root, {0, 0}, {400, 200});
  buy.object().getComponent<engine::Image>()->setColor(kRed);
  scene.tinted("price", buy.object(), {50, 0}, {100, 60}, kBlue);
  scene.tinted("beside", root, {-300, 400}, {100, 100}, kGreen);
  const glm::vec3 shade(UiDrawList::kUnavailableShade);
  const float fade = UiDrawList::kUnavailableFade;
  // The test colours have an alpha of 1, so the faded alpha is the fade itself.
  const auto faded = [&](glm::vec4 color) { return glm::vec4(glm::vec3(color) * shade, fade); };

  const struct {
    const char* name;
    bool looksUnavailable;
    bool interactable;
    bool drawnFaded;
  } cases[] = {
      {"available", false, true, false},
      {"looks unavailable", true, true, true},
      {"not interactable", false, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Both switches are set in every case because the same button is used throughout, and a value
    // left from the case before would change the result.
    buy.setLooksUnavailable(c.looksUnavailable);
    buy.setInteractable(c.interactable);
    scene.build();
    EXPECT_GT(scene.drawn(c.drawnFaded ? faded(kRed) : kRed).count, 0U);
    EXPECT_GT(scene.drawn(c.drawnFaded ? faded(kBlue) : kBlue).count, 0U);
    // The other look must be absent too, so the button isn't drawn twice.
    EXPECT_EQ(scene.drawn(c.drawnFaded ? kRed : faded(kRed)).count, 0U);
    EXPECT_GT(scene.drawn(kGreen).count, 0U);
  }
  // The last case left the button unusable; only the look may differ from a normal button when the
  // click is tried.
  buy.setInteractable(true);
  int clicks = 0;
  buy.onClick().addListener([&] { ++clicks; });
  buy.setLooksUnavailable(true);
  EXPECT_TRUE(buy.click());
  EXPECT_EQ(clicks, 1);
}

TEST(UiDrawListTest, AScrollViewClipsItsSubtreeAndNestedViewsClipToBoth) {
  DrawScene scene;
  engine::SceneObject& root = scene.canvas("ui");
  engine::SceneObject& outer = scene.rect("outer", root, {0, 0}, {400, 600});
  outer.addComponent<engine::ScrollView>();
  // Reaches from -900 to 500 on the canvas, past the view at both ends, so the scissor can only
  // come from the view and not from the content.
  scene.tinted("list", outer, {0, -200}, {400, 1400}, kRed);
  engine::SceneObject& inner = scene.rect("inner", outer, {200, 0}, {200, 200});
  inner.addComponent<engine::ScrollView>();
  scene.tinted("row", inner, {0, 0}, {600, 100}, kBlue);
  engine::SceneObject& away = scene.rect("away", root, {0, 1500}, {200, 200});
  away.addComponent<engine::ScrollView>();
  scene.tinted("lost", away, {0, 1500}, {200, 200}, kYellow);
  // Drawn after the views and as large as the canvas, so a clip that wasn't taken back would show
  // on it.
  scene.tinted("after", root, {0, 0}, {1080, 1920}, kGreen);
  scene.build();

  struct Case {
    const char* name;
    glm::vec4 color;
    bool clipped;
    Viewport scissor;  // drawable pixels: the viewport starts at (30, 12)
  };
  // The outer view spans canvas (-200, -300) to (200, 300), which is (170, 330) to (370, 630) in
  // the viewport and starts at (200, 342) in the drawable. The inner one spans x from 320 to 420
  // in the viewport, but the outer ends at 370, which leaves 50 pixels from 350 in the drawable.
  const Case cases[] = {
      {"content of the outer view", kRed, true, {200, 342, 200, 300}},
      {"content of the inner view", kBlue, true, {350, 442, 50, 100}},
      {"after the views", kGreen, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Drawn drawn = scene.drawn(c.color);
    ASSERT_NE(drawn.batch, nullptr);
    EXPECT_EQ(drawn.batch->clipped, c.clipped);
    if (!c.clipped) continue;
    EXPECT_EQ(drawn.batch->scissor.x, c.scissor.x);
    EXPECT_EQ(drawn.batch->scissor.y, c.scissor.y);
    EXPECT_EQ(drawn.batch->scissor.width, c.scissor.width);
    EXPECT_EQ(drawn.batch->scissor.height, c.scissor.height);
  }
  // The view's lower edge is at 1400 and the canvas ends at 960, so the clip is empty and the
  // content is left out of the list altogether.
  EXPECT_EQ(scene.drawn(kYellow).count, 0U) << "a view off the screen shows nothing";
}

TEST(UiDrawListTest, TextIsDrawnFromTheAtlasOfItsPixelSize) {
  DrawScene scene;
  engine::SceneObject& root = scene.canvas("ui");
  engine::SceneObject& label = scene.rect("label", root, {-100, 300}, {600, 120});
  auto& text = label.addComponent<engine::Text>();
  // The two escapes are the UTF-8 bytes of the multiplication sign. The literal is split because a
  // hex escape takes in every hex digit that follows, and the 2 would become part of it.
  text.setText(
      "CLAIM \xC3\x97"
      "2");
  text.setFontSize(80);
  text.setColor(kYellow);
  scene.build();

  const Drawn drawn = scene.drawn(kYellow);
  ASSERT_NE(drawn.batch, nullptr);
  platform::GlyphAtlas* atlas = drawn.batch->atlas;
  ASSERT_NE(atlas, nullptr);
  EXPECT_EQ(atlas->pixelSize(), 40) << "80 canvas units on a half-size viewport";
  // A separate layout of the same text gives the number of glyphs to expect. The space has no ink
  // and gets no quad, so C, L, A, I, M, the sign and 2 make seven glyphs and 42 vertices.
  engine::TextLayout layout;
  layout.layout(engine::Font::standard(), text);
  EXPECT_EQ(drawn.count, layout.glyphs().size() * 6) << "a quad per inked glyph";
  EXPECT_EQ(layout.glyphs().size(), 7U);

  const glm::vec2 rectMin = DrawScene::px(glm::vec2(-400, 240));
  const glm::vec2 rectMax = DrawScene::px(glm::vec2(200, 360));
  for (std::size_t i = drawn.first; i < drawn.first + drawn.count; ++i) {
    const UiVertex& vertex = scene.list.vertices()[i];
    // One pixel of slack, since moving a glyph onto whole pixels can push it slightly over the
    // edge of the rectangle.
    EXPECT_TRUE(glm::all(glm::greaterThanEqual(vertex.position, rectMin - 1.0F)) &&
                glm::all(glm::lessThanEqual(vertex.position, rectMax + 1.0F)));
    // At the atlas's own size glyphs sit on whole pixels, one texel per pixel.
    EXPECT_EQ(vertex.position, glm::round(vertex.position));
    EXPECT_TRUE(glm::all(glm::greaterThanEqual(vertex.texel, glm::vec2(0))) &&
                vertex.texel.x <= static_cast<float>(atlas->width()) &&
                vertex.texel.y <= static_cast<float>(atlas->height()));
  }
  const UiVertex* quad = &scene.list.vertices()[drawn.first];
  // The step between two corners is the same in pixels and in texels, so the glyph is neither
  // scaled nor flipped.
  expectNear(quad[2].position - quad[0].position, quad[2].texel - quad[0].texel);
}

}  // namespace
