#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Sprite.h"

namespace content {

// The game's picture called `name` at width x height: one sprite per name and size for the
// process, shared by everyone who asks, whose RGBA8 pixels (rows bottom to top) are painted the
// first time they are asked for, so a run that draws nothing never paints. A name without a
// painter of its own comes out as a plain button. A size that is not positive gives a picture
// without pixels.
std::shared_ptr<const engine::Sprite> paintedPicture(const std::string& name, int width,
                                                     int height);

// The same picture painted afresh, now, bypassing the cache.
engine::Sprite paintPicture(const std::string& name, int width, int height);

// Whether `name` has a painter of its own.
bool isKnownPicture(std::string_view name);

struct PictureInfo {
  std::string name;
  int width = 0;  // the size the game shows it at
  int height = 0;
  bool fillsFrame = false;  // painted edge to edge; otherwise its corners are transparent
};
// Every picture with a painter, in a fixed order.
std::vector<PictureInfo> knownPictures();

}  // namespace content
