#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Preparation.h"
#include "engine/core/Screen.h"
#include "engine/ui/Sprite.h"

namespace content {

// The game's picture called `name` at width x height: one sprite per name and size for the
// process, shared by everyone who asks, whose RGBA8 pixels (rows bottom to top) are painted the
// first time they are asked for, so a run that draws nothing never paints. A name without a
// painter (content/pictures/PictureNames.h lists them) is a configuration fault naming it,
// thrown at the request. A size that is not positive gives a picture without pixels. The
// loading screen's pictures are shared only while someone holds them, so that they go with it.
std::shared_ptr<const engine::Sprite> paintedPicture(const std::string& name, int width,
                                                     int height);

// The same picture painted afresh, now, bypassing the cache; an unknown name is a fault too.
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

struct PictureSize {
  std::string name;
  int width = 0;
  int height = 0;
};

// Paints pictures of the shared cache ahead of their first drawing, one a slice, so that a
// loading screen can spread the painting over its frames; each at the detail `screen` shows it
// at when its slice comes (a picture the process painted already costs its slice nothing).
class PicturePainting : public engine::PreparationTask {
 public:
  PicturePainting(std::vector<PictureSize> pictures, const engine::Screen& screen);

  int slices() const override { return static_cast<int>(pictures_.size()); }
  int slicesLeft() const override { return static_cast<int>(pictures_.size() - next_); }
  void runSlice() override;

  // The pictures it paints, in the order it paints them.
  const std::vector<PictureSize>& pictures() const { return pictures_; }

 private:
  std::vector<PictureSize> pictures_;
  const engine::Screen& screen_;
  std::size_t next_ = 0;
};

}  // namespace content
