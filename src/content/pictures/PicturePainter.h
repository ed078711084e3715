#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "content/pictures/Raster.h"

namespace content::pictures {

// One named picture: how to paint it at whatever size it is asked for.
struct PicturePainter {
  std::string name;
  glm::ivec2 size{0, 0};  // the size the game shows it at
  bool fillsFrame = false;
  std::function<void(paint::Raster&)> paint;
  // Shown only while the game loads: shared while a scene shows it, not kept for the process.
  bool whileLoading = false;
};

// The painters, by the kind of picture.
std::vector<PicturePainter> buttonPictures();
std::vector<PicturePainter> iconPictures();
std::vector<PicturePainter> emojiPictures();
std::vector<PicturePainter> letteringPictures();
std::vector<PicturePainter> panelPictures();
std::vector<PicturePainter> storePictures();
std::vector<PicturePainter> cardPictures();  // the courtyard's, one for each set-up
std::vector<PicturePainter> loadingPictures();
std::vector<PicturePainter> appIconPictures();  // the desktop's icon for the game

// The game's logo lettering within `box`.
void paintTitle(paint::Raster& raster, paint::Bounds box);

}  // namespace content::pictures
