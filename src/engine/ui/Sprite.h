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

  bool hasPixels() const {
    paint();
    return width > 0 && height > 0 &&
           pixels.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
  }
  const std::vector<std::uint8_t>& rgba() const {
    paint();
    return pixels;
  }

 private:
  void paint() const {
    if (pixels.empty() && painter) painter(pixels, width, height);
  }
};

}  // namespace engine
