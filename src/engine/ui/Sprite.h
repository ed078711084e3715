#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

// A picture the UI draws. The game's pictures are painted by code, the first time their pixels
// are asked for: a headless run, which draws nothing, never pays for painting them. A picture
// without pixels is drawn as a flat tint.
struct Sprite {
  using Painter = std::function<void(std::vector<std::uint8_t>& rgba, int width, int height)>;

  std::string name;
  int width = 0;  // native size in pixels
  int height = 0;
  // RGBA8, rows bottom to top; filled by `painter` on first use, empty when there is none.
  mutable std::vector<std::uint8_t> pixels;
  Painter painter;
  // The pixels were let go once a renderer held them (releasePixels()); rgba() paints them again.
  mutable bool released = false;

  // Whether the picture has pixels to draw, painted or held by a renderer.
  bool hasPixels() const {
    if (released) return true;
    paint();
    return width > 0 && height > 0 && pixels.size() == byteSize();
  }
  // The pixels, painted again if they were released.
  const std::vector<std::uint8_t>& rgba() const {
    paint();
    return pixels;
  }
  // Once a renderer holds the picture as a texture of its own, the pixels here are a second copy:
  // a painted picture lets them go, and paints them again should they be asked for once more (a
  // new renderer uploading it). A picture without a painter could not, and keeps them.
  void releasePixels() const {
    if (!painter || pixels.size() != byteSize() || pixels.empty()) return;
    pixels = std::vector<std::uint8_t>();
    released = true;
  }

 private:
  std::size_t byteSize() const {
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
  }
  void paint() const {
    if (!pixels.empty() || !painter) return;
    painter(pixels, width, height);
    released = false;
  }
};

}  // namespace engine
