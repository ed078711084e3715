// Build-time tool: paints the game's desktop icon with the game's own picture code, one PNG per
// size, for the hicolor icon theme. Usage: firecracker-icon-painter OUTDIR SIZE...
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <filesystem>
#include <iostream>
#include <string>

#include "content/pictures/Pictures.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: " << argv[0] << " OUTDIR SIZE...\n";
    return 2;
  }
  const std::filesystem::path out = argv[1];
  std::filesystem::create_directories(out);
  // Sprites keep their rows bottom to top.
  stbi_flip_vertically_on_write(1);
  for (int i = 2; i < argc; ++i) {
    const int size = std::stoi(argv[i]);
    const engine::Sprite icon = content::paintPicture("app icon", size, size);
    const std::filesystem::path file = out / (std::to_string(size) + ".png");
    if (stbi_write_png(file.c_str(), size, size, 4, icon.pixels.data(), size * 4) == 0) {
      std::cerr << "cannot write " << file.string() << '\n';
      return 1;
    }
  }
  return 0;
}
