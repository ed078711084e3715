// The pictures the game scene opens with, painted while the loading bar fills: the home panel,
// the coin counter over it, the daily reward's button and the camera button the level shows.
// Whatever else the scene shows later (the store, the popups, the settings) is painted the first
// time it is drawn.
#include <memory>
#include <utility>
#include <vector>

#include "content/Content.h"
#include "content/pictures/PictureNames.h"
#include "content/pictures/Pictures.h"
#include "engine/core/Engine.h"

namespace content {

namespace {

std::vector<PictureSize> homePictures() {
  return {
      {pic::kTitle, 860, 360},       {pic::kPlay, 460, 170},  {pic::kSettings, 140, 140},
      {pic::kStore, 170, 170},       {pic::kAlert, 56, 56},   {pic::kCoinCounter, 340, 110},
      {pic::kRoundButton, 150, 150}, {pic::kZoomOut, 96, 96}, {pic::kZoomIn, 96, 96},
      {pic::kDailyReward, 170, 170}, {pic::kPhoto, 150, 150}, {pic::kFreePlay, 480, 150},
  };
}

}  // namespace

void preparePictures(engine::Engine& engine) {
  engine.preparation().adopt(std::make_unique<PicturePainting>(homePictures(), engine.screen()));
}

}  // namespace content
