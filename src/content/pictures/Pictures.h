#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Sprite.h"

namespace content {

// Paints the game's picture called `name` at width x height into RGBA8 pixels (rows bottom to
// top), made once per process for each name and size and shared by everyone who asks. A name
// without a painter of its own comes out as a plain button and is reported to the
// unknown-picture handler. A size that is not positive gives a picture without pixels.
std::shared_ptr<const engine::Sprite> paintedPicture(const std::string& name, int width,
                                                     int height);

// The same picture painted afresh, bypassing the cache and the handler.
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

// Hears of each unknown name once, the first time it is asked for after the handler is set,
// on the thread asking. Empty by default; the app routes it to the log.
void setUnknownPictureHandler(std::function<void(const std::string& name)> handler);

}  // namespace content
