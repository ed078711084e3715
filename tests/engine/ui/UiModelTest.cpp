/*
 * Checks UI geometry without drawing anything: the limits of an image's fill, its native size, the
 * mapping between screen pixels and canvas units, and a rect's extent under scaled parents. Most
 * tests build objects through uitest::UiScene, set a value and read it back at once, with no frame
 * run in between. Coordinates are compared exactly, which works because the chosen inputs scale by
 * 1 or 2 and leave no rounding.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "engine/ui/UiTestScene.h"

namespace {

TEST(UiModelTest, FillAmountStaysBetweenEmptyAndFull) {
  struct Case {
    float set;
    float reads;
  };
  const Case cases[] = {
      {-1, 0}, {0, 0}, {0.5F, 0.5F}, {1, 1}, {2, 1}, {std::numeric_limits<float>::quiet_NaN(), 0},
  };
  uitest::UiScene scene;
  auto& bar =
      *scene.image("bar", scene.canvas("hud"), {0, 0}, {400, 40}).getComponent<engine::Image>();
  EXPECT_EQ(bar.fillAmount(), 1) << "an image starts full";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.set);
    // A known value in between keeps the cases apart: after {-1, 0} the fill already reads 0, so
    // the {0, 0} case would otherwise pass even if its set did nothing.
    bar.setFillAmount(0.25F);
    bar.setFillAmount(c.set);
    EXPECT_EQ(bar.fillAmount(), c.reads);
  }
}

TEST(UiModelTest, NativeSizeIsTheSpritesPixelSize) {
  uitest::UiScene scene;
  engine::SceneObject& coin = scene.image("coin", scene.canvas("hud"), {0, 0}, {30, 40});
  auto& image = *coin.getComponent<engine::Image>();
  auto& rect = *coin.getComponent<engine::RectTransform>();

  image.setNativeSize();
  EXPECT_EQ(rect.sizeDelta(), glm::vec2(30, 40)) << "without a sprite the size stays";

  auto sprite = std::make_shared<engine::Sprite>();
  sprite->name = "coin";
  sprite->width = 128;
  sprite->height = 64;
  image.setSprite(sprite);
  image.setNativeSize();
  EXPECT_EQ(rect.sizeDelta(), glm::vec2(128, 64));
}

TEST(UiModelTest, ScreenPixelsMapToTheSameCanvasAtEverySize) {
  struct Case {
    int width, height;
    glm::vec2 pixel;
    glm::vec2 canvas;
  };
  const Case cases[] = {
      {1080, 1920, {0, 0}, {-540, -960}},     {1080, 1920, {540, 960}, {0, 0}},
      {1080, 1920, {1080, 1920}, {540, 960}}, {1080, 1920, {810, 480}, {270, -480}},
      {540, 960, {0, 0}, {-540, -960}},       {540, 960, {270, 480}, {0, 0}},
      {540, 960, {540, 960}, {540, 960}},     {540, 960, {405, 240}, {270, -480}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.width << "x" << c.height << " pixel " << c.pixel.x << "," << c.pixel.y);
    engine::Screen screen;
    screen.width = c.width;
    screen.height = c.height;
    // The canvas has its origin in the middle and spans 1080 by 1920 on both screens. On 540x960,
    // pixel (405, 240) gives 405 * 2 - 540 = 270 and 240 * 2 - 960 = -480.
    EXPECT_EQ(engine::Canvas::screenToCanvas(screen, c.pixel), c.canvas);
    EXPECT_EQ(engine::Canvas::canvasToScreen(screen, c.canvas), c.pixel);
  }
}

TEST(UiModelTest, TheWorldRectIsInCanvasUnitsThroughScaledParents) {
  uitest::UiScene scene;
  engine::SceneObject& panel = scene.rect("panel", scene.canvas("hud"), {100, 50}, {500, 500});
  panel.transform().setLocalScale({2, 2, 1});
  engine::SceneObject& label = scene.rect("label", panel, {10, -5}, {100, 40});
  const auto& rect = *label.getComponent<engine::RectTransform>();

  const engine::RectTransform::Rect world = rect.worldRect();
  // The parent's scale applies to the child's offset as well as its size: 100 + 2 * 10 = 120, 50 +
  // 2 * -5 = 40.
  EXPECT_EQ(world.center(), glm::vec2(120, 40));
  EXPECT_EQ(world.size(), glm::vec2(200, 80));
  EXPECT_EQ(rect.anchoredPosition(), glm::vec2(10, -5));

  panel.transform().setLocalScale({-2, 2, 1});  // mirrored: same extent, centre flips across
  // 100 + -2 * 10 = 80, while the width uses the scale's magnitude and stays positive.
  EXPECT_EQ(rect.worldRect().center(), glm::vec2(80, 40));
  EXPECT_EQ(rect.worldRect().size(), glm::vec2(200, 80));
}

}  // namespace
