#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A picture the UI draws. The game generates its pictures at start-up; the renderer uploads
// `pixels` when present, and a picture without pixels is drawn as a flat tint.
struct Sprite {
  std::string name;
  int width = 0;  // native size in pixels
  int height = 0;
  std::vector<std::uint8_t> pixels;  // RGBA8, rows bottom to top; empty when not generated

  bool hasPixels() const {
    return width > 0 && height > 0 &&
           pixels.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
  }
};

}  // namespace engine
