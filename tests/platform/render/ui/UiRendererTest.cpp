#include "platform/render/ui/UiRenderer.h"

#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/UiTestScene.h"
#include "platform/render/HiddenGlWindow.h"

namespace {

using Rgb = std::array<int, 3>;

constexpr int kWidth = 270;
constexpr int kHeight = 480;
// Four stripes from the bottom up, each a quarter of the picture's height.
constexpr std::array<Rgb, 4> kStripes{{{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}}};

// Four stripes of a picture of `width` x `height`.
std::vector<std::uint8_t> stripes(int width, int height) {
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) *
                                 static_cast<std::size_t>(height) * 4);
  for (int y = 0; y < height; ++y) {
    const Rgb& colour = kStripes[static_cast<std::size_t>(y * 4 / height)];
    for (int x = 0; x < width; ++x) {
      std::uint8_t* pixel = rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4;
      for (std::size_t c = 0; c < 3; ++c)
        pixel[c] = static_cast<std::uint8_t>(colour[c]);
      pixel[3] = 255;
    }
  }
  return rgba;
}

// A picture taller than one band of its upload, painted in horizontal stripes, which counts its
// paintings (and notes their sizes in `sizes` when given).
std::shared_ptr<engine::Sprite> stripedPicture(int& paintings,
                                               std::vector<glm::ivec2>* sizes = nullptr) {
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->name = "stripes";
  sprite->width = 1080;
  sprite->height = 1920;
  sprite->painter = [&paintings, sizes](std::vector<std::uint8_t>& rgba, int width, int height) {
    ++paintings;
    if (sizes != nullptr) sizes->emplace_back(width, height);
    rgba = stripes(width, height);
  };
  return sprite;
}

// The UI drawn with GL ES 3 in a real context (a hidden window; without a display, SDL's
// offscreen one), read back from the window's framebuffer.
class UiRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string why = rendertest::openHiddenGlWindow(window_, kWidth, kHeight);
    if (!window_) GTEST_SKIP() << "no GL context: " << why;
    canvas_ = &scene_.canvas("ui");
  }

  engine::Image& image(glm::vec2 center, glm::vec2 size, std::shared_ptr<engine::Sprite> sprite) {
    auto& shown = *scene_.image("picture", *canvas_, center, size).getComponent<engine::Image>();
    shown.setSprite(std::move(sprite));
    return shown;
  }

  // Into the window, or into a view of `scale` times its size (only its lower left corner shows).
  void draw(platform::UiRenderer& ui, int scale = 1) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, kWidth, kHeight);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    ui.draw(scene_.engine, {0, 0, kWidth * scale, kHeight * scale});
    glFinish();
  }

  // The drawn colour at a point of the canvas (centre origin, 1080 x 1920).
  static Rgb at(glm::vec2 canvasPoint) {
    const int x = static_cast<int>((canvasPoint.x / 1080.0F + 0.5F) * kWidth);
    const int y = static_cast<int>((canvasPoint.y / 1920.0F + 0.5F) * kHeight);
    std::array<std::uint8_t, 4> pixel{};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
    return {pixel[0], pixel[1], pixel[2]};
  }

  // The stripes of a picture filling the whole canvas, each read in its middle.
  static void expectStripes(const char* when) {
    for (std::size_t i = 0; i < kStripes.size(); ++i) {
      const float y = (static_cast<float>(i) + 0.5F) / 4.0F * 1920.0F - 960.0F;
      const Rgb drawn = at({0, y});
      for (std::size_t c = 0; c < 3; ++c)
        EXPECT_NEAR(drawn[c], kStripes[i][c], 2) << when << ": stripe " << i << ", channel " << c;
    }
  }

  std::optional<platform::SdlWindow> window_;
  uitest::UiScene scene_;
  engine::SceneObject* canvas_ = nullptr;
};

// Once a painted picture is a texture its own pixels go; a renderer made anew (a new context)
// paints it again and shows the same picture, band by band in the right rows.
TEST_F(UiRendererTest, APaintedPictureLetsItsPixelsGoOnceUploadedAndIsPaintedAgainForANewRenderer) {
  int paintings = 0;
  const std::shared_ptr<engine::Sprite> picture = stripedPicture(paintings);
  image({0, 0}, {1080, 1920}, picture);

  {
    platform::UiRenderer ui;
    draw(ui);
    expectStripes("first upload");
    EXPECT_EQ(paintings, 1);
    EXPECT_TRUE(picture->pixels.empty()) << "the texture holds the picture";
    EXPECT_TRUE(picture->hasPixels()) << "still a picture, not a flat tint";
    draw(ui);
    expectStripes("drawn again");
    EXPECT_EQ(paintings, 1) << "drawing from the texture paints nothing";
  }

  platform::UiRenderer anew;
  draw(anew);
  expectStripes("a new renderer");
  EXPECT_EQ(paintings, 2);
  EXPECT_TRUE(picture->pixels.empty());
}

// A window a quarter of the canvas's size paints its pictures at a quarter of their size; a
// larger view paints them again, finer, and a smaller one keeps the finer picture.
TEST_F(UiRendererTest, APictureIsPaintedAtTheDetailTheScreenShowsItAt) {
  int paintings = 0;
  std::vector<glm::ivec2> sizes;
  const std::shared_ptr<engine::Sprite> picture = stripedPicture(paintings, &sizes);
  image({0, 0}, {1080, 1920}, picture);

  platform::UiRenderer ui;
  draw(ui);
  expectStripes("at a quarter");
  EXPECT_EQ(sizes, (std::vector<glm::ivec2>{{270, 480}}));
  draw(ui, 2);
  EXPECT_EQ(sizes, (std::vector<glm::ivec2>{{270, 480}, {540, 960}}));
  draw(ui);
  expectStripes("at a quarter again, from the finer texture");
  EXPECT_EQ(paintings, 2) << "the finer picture serves the smaller view";
  EXPECT_EQ(ui.pictureTextures(), 1U) << "one texture, made anew for the finer picture";
}

// Pixels nobody could paint again stay with the picture.
TEST_F(UiRendererTest, APictureWithoutAPainterKeepsItsPixels) {
  auto given = std::make_shared<engine::Sprite>();
  given->width = 8;
  given->height = 8;
  given->pixels.assign(8 * 8 * 4, 255);
  for (std::size_t i = 0; i < given->pixels.size(); i += 4)
    given->pixels[i + 1] = 0;  // opaque magenta
  image({0, 0}, {1080, 1920}, given);

  for (int renderer = 0; renderer < 2; ++renderer) {
    platform::UiRenderer ui;
    draw(ui);
    EXPECT_EQ(at({0, 0}), (Rgb{255, 0, 255})) << "renderer " << renderer;
    EXPECT_EQ(given->pixels.size(), 8U * 8U * 4U) << "renderer " << renderer;
  }
}

// A picture drawn well below its size is drawn from its smaller levels, made band by band as
// the upload goes: each stripe in its own rows.
TEST_F(UiRendererTest, APictureDrawnAtAFifthOfItsSizeShowsItsOwnStripes) {
  auto given = std::make_shared<engine::Sprite>();
  given->width = 300;
  given->height = 2400;
  given->pixels = stripes(given->width, given->height);
  image({0, 0}, {1080, 1920}, given);
  platform::UiRenderer ui;
  draw(ui);
  expectStripes("at a fifth");
}

// A scene's pictures are new when it is: the textures of those gone are deleted before the new
// ones are made, not a second later, so the two scenes' pictures are never held at once.
TEST_F(UiRendererTest, PicturesThatAreGoneGiveUpTheirTexturesBeforeNewOnesAreMade) {
  int paintings = 0;
  std::shared_ptr<engine::Sprite> first = stripedPicture(paintings);
  engine::Image& shown = image({0, 0}, {1080, 1920}, first);
  platform::UiRenderer ui;
  draw(ui);
  EXPECT_EQ(ui.pictureTextures(), 1U);

  int repaintings = 0;
  shown.setSprite(stripedPicture(repaintings));
  first.reset();
  draw(ui);
  expectStripes("the new picture");
  EXPECT_EQ(repaintings, 1);
  EXPECT_EQ(ui.pictureTextures(), 1U) << "the first picture's texture is still held";
}

}  // namespace
