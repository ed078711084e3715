/*
 * Checks how finely a sprite's pixels are kept. A requested scale becomes a detail in quarters,
 * and a sprite with a painter paints itself at that detail when first asked, repainting only for a
 * finer one or after its pixels were released. A sprite without a painter keeps the pixels it was
 * given.
 */
#include "engine/ui/Sprite.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include <glm/vec2.hpp>

namespace {

TEST(SpriteTest, TheDetailIsTheScreensInQuartersUpToTheNativeSize) {
  struct Case {
    float pixelsPerCanvasUnit;
    float detail;
  };
  // Scales round up to the next quarter, so 0.51 gives 0.75, and the result stays between 0.25 and
  // 1. Not-a-number falls back to full detail.
  const Case cases[] = {
      {1, 1},         {2, 1},       {0.5F, 0.5F},
      {0.51F, 0.75F}, {0.3F, 0.5F}, {0.25F, 0.25F},
      {0.05F, 0.25F}, {0, 0.25F},   {std::numeric_limits<float>::quiet_NaN(), 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(engine::Sprite::detailFor(c.pixelsPerCanvasUnit), c.detail)
        << "at " << c.pixelsPerCanvasUnit << " pixels a canvas unit";
  }
}

// A picture of 300 x 101 whose painter notes every size it is asked to paint at.
struct NotedPicture {
  std::vector<glm::ivec2> paintedAt;
  engine::Sprite sprite;

  NotedPicture() {
    sprite.name = "noted";
    sprite.width = 300;
    sprite.height = 101;
    // The painter holds a pointer to this object, so a NotedPicture must not be copied or moved:
    // the copy's sprite would log into the original.
    sprite.painter = [this](std::vector<std::uint8_t>& rgba, int width, int height) {
      paintedAt.emplace_back(width, height);
      rgba.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 255);
    };
  }
};

TEST(SpriteTest, APaintedPictureKeepsTheFinestDetailAskedFor) {
  NotedPicture picture;
  engine::Sprite& sprite = picture.sprite;
  ASSERT_TRUE(sprite.hasPixels(0.5F));
  EXPECT_EQ(sprite.pixelWidth(), 150);
  EXPECT_EQ(sprite.pixelHeight(), 51) << "an odd side rounds up";
  EXPECT_EQ(sprite.rgba().size(), 150U * 51U * 4U);

  EXPECT_TRUE(sprite.hasPixels(0.25F));
  EXPECT_TRUE(sprite.hasPixels());
  EXPECT_EQ(picture.paintedAt, (std::vector<glm::ivec2>{{150, 51}}))
      << "a coarser detail, or none in particular, paints nothing";

  sprite.releasePixels();
  EXPECT_TRUE(sprite.pixels.empty());
  EXPECT_TRUE(sprite.hasPixels(0.5F)) << "a renderer holds it at that detail";
  // Reading the pixels after a release repaints them, which accounts for the second {150, 51} in
  // the final list.
  EXPECT_EQ(sprite.rgba().size(), 150U * 51U * 4U) << "painted again at the detail it had";

  EXPECT_TRUE(sprite.hasPixels(0.75F));
  // Three quarters of 300 is 225, and of 101 is 75.75, rounded up to 76.
  EXPECT_EQ(sprite.pixelWidth(), 225);
  EXPECT_EQ(sprite.rgba().size(), 225U * 76U * 4U);
  EXPECT_TRUE(sprite.hasPixels(4));
  EXPECT_EQ(picture.paintedAt,
            (std::vector<glm::ivec2>{{150, 51}, {150, 51}, {225, 76}, {300, 101}}))
      << "a finer detail paints it again, never above its native size";
}

TEST(SpriteTest, APictureAskedForWithoutADetailIsPaintedAtItsNativeSize) {
  NotedPicture picture;
  EXPECT_EQ(picture.sprite.rgba().size(), 300U * 101U * 4U);
  EXPECT_EQ(picture.paintedAt, (std::vector<glm::ivec2>{{300, 101}}));
}

TEST(SpriteTest, APictureWithoutAPainterIsAtItsNativeSizeWhateverTheDetail) {
  engine::Sprite given;
  given.width = 4;
  given.height = 2;
  given.pixels.assign(4 * 2 * 4, 255);
  // There is nothing to repaint from, so a coarser request is met with the pixels at hand and the
  // size stays as it is.
  EXPECT_TRUE(given.hasPixels(0.25F));
  EXPECT_EQ(given.pixelWidth(), 4);
  EXPECT_EQ(given.pixelHeight(), 2);
}

}  // namespace
