#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

// A picture the UI draws. The game's pictures are painted by code, the first time their pixels
// are asked for: a headless run, which draws nothing, never pays for painting them. A picture
// without pixels is drawn as a flat tint.
//
// A painted picture is painted at the detail the screen shows it at: a window at half the
// canvas's size paints a quarter of the pixels, and holds a quarter of the memory. A larger
// screen later paints it again, larger; a smaller one keeps what it has. A picture without a
// painter has its pixels at its native size.
struct Sprite {
  using Painter = std::function<void(std::vector<std::uint8_t>& rgba, int width, int height)>;

  std::string name;
  int width = 0;  // native size in pixels, on a screen the canvas's size
  int height = 0;
  // RGBA8, rows bottom to top, pixelWidth() x pixelHeight(); filled by `painter` on first use,
  // empty when there is none.
  mutable std::vector<std::uint8_t> pixels;
  Painter painter;
  // The pixels were let go once a renderer held them (releasePixels()); rgba() paints them again.
  mutable bool released = false;

  // The detail a screen of `pixelsPerCanvasUnit` needs, in quarters up to the native size, so
  // that a window dragged a little larger does not paint every picture again.
  static float detailFor(float pixelsPerCanvasUnit) {
    constexpr float kSteps = 4;
    if (!(pixelsPerCanvasUnit < 1)) return 1;
    return std::max(1 / kSteps, std::ceil(pixelsPerCanvasUnit * kSteps) / kSteps);
  }

  // For hasPixels() and rgba(): whatever detail the picture holds, the full one when it holds
  // none yet.
  static constexpr float kHeldDetail = 0;

  // Whether the picture has pixels to draw at `detail` or finer, painted or held by a renderer.
  bool hasPixels(float detail = kHeldDetail) const {
    paint(detail);
    if (released) return true;
    return width > 0 && height > 0 && pixels.size() == byteSize();
  }
  // The pixels at `detail` or finer, painted again if they were released.
  const std::vector<std::uint8_t>& rgba(float detail = kHeldDetail) const {
    paint(detail);
    if (released) {
      released = false;
      painter(pixels, pixelWidth(), pixelHeight());
    }
    return pixels;
  }
  // The size of the pixels, or of the texture a renderer made of them.
  int pixelWidth() const { return scaled(width); }
  int pixelHeight() const { return scaled(height); }
  // Once a renderer holds the picture as a texture of its own, the pixels here are a second copy:
  // a painted picture lets them go, and paints them again should they be asked for once more (a
  // new renderer uploading it). A picture without a painter could not, and keeps them.
  void releasePixels() const {
    if (!painter || pixels.size() != byteSize() || pixels.empty()) return;
    pixels = std::vector<std::uint8_t>();
    released = true;
  }

 private:
  int scaled(int side) const {
    if (!painter || side <= 0) return side;
    return std::max(1, static_cast<int>(std::ceil(static_cast<float>(side) * detail_)));
  }
  std::size_t byteSize() const {
    return static_cast<std::size_t>(pixelWidth()) * static_cast<std::size_t>(pixelHeight()) * 4;
  }
  // Paints when there is nothing yet, or only something coarser than `detail`.
  void paint(float detail) const {
    if (!painter) return;
    const bool painted = released || !pixels.empty();
    if (!(detail > 0)) {
      if (painted) return;
      detail = 1;
    }
    detail = std::min(detail, 1.0F);
    if (painted && detail_ >= detail) return;
    detail_ = detail;
    released = false;
    painter(pixels, pixelWidth(), pixelHeight());
  }

  mutable float detail_ = 1;  // of the pixels, or of the texture made of them
};

}  // namespace engine
