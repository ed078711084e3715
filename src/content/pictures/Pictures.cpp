#include "content/pictures/Pictures.h"

#include <map>
#include <mutex>
#include <tuple>
#include <utility>

#include "content/pictures/PicturePainter.h"
#include "content/pictures/Raster.h"
#include "engine/core/ConfigurationFault.h"

namespace content {

namespace {

using pictures::PicturePainter;

constexpr std::size_t kScratchKept = 1 << 20;  // floats: a quarter of a million pixels

const std::vector<PicturePainter>& painters() {
  static const std::vector<PicturePainter> all = [] {
    std::vector<PicturePainter> made;
    for (auto group :
         {pictures::buttonPictures, pictures::iconPictures, pictures::emojiPictures,
          pictures::letteringPictures, pictures::panelPictures, pictures::storePictures,
          pictures::cardPictures, pictures::loadingPictures, pictures::appIconPictures}) {
      for (PicturePainter& painter : group())
        made.push_back(std::move(painter));
    }
    return made;
  }();
  return all;
}

const PicturePainter* painterFor(std::string_view name) {
  for (const PicturePainter& painter : painters()) {
    if (painter.name == name) return &painter;
  }
  return nullptr;
}

const PicturePainter& painterOf(const std::string& name) {
  const PicturePainter* painter = painterFor(name);
  if (painter == nullptr) throw engine::ConfigurationFault("no picture named \"" + name + "\"");
  return *painter;
}

engine::Sprite paintOnce(const std::string& name, int width, int height,
                         std::vector<float>&& scratch, std::vector<float>* keep) {
  if (width <= 0 || height <= 0) {
    engine::Sprite bare;
    bare.name = name;
    bare.width = width;
    bare.height = height;
    return bare;
  }
  paint::Raster raster(width, height, std::move(scratch));
  painterOf(name).paint(raster);
  engine::Sprite made = raster.toSprite(name);
  if (keep != nullptr) {
    *keep = std::move(raster).releaseStorage();
    if (keep->capacity() > kScratchKept) *keep = std::vector<float>();
  }
  return made;
}

struct Cache {
  using Key = std::tuple<std::string, int, int>;
  std::mutex mutex;
  std::map<Key, std::shared_ptr<const engine::Sprite>> pictures;
  // The loading screen's pictures, held only by the scenes that show them: once the game has
  // loaded, their pixels and textures go.
  std::map<Key, std::weak_ptr<const engine::Sprite>> whileLoading;
  // The last picture's working pixels, reused by the next. Only small ones are kept: the
  // many buttons and icons then touch fresh memory once, and a full-screen picture's
  // working pixels do not stay with the process.
  std::vector<float> scratch;
};

Cache& cache() {
  static Cache shared;
  return shared;
}

std::shared_ptr<const engine::Sprite> lazyPicture(const std::string& name, int width, int height) {
  auto lazy = std::make_shared<engine::Sprite>();
  lazy->name = name;
  lazy->width = width;
  lazy->height = height;
  lazy->painter = [name](std::vector<std::uint8_t>& rgba, int w, int h) {
    Cache& painting = cache();
    const std::lock_guard<std::mutex> paintLock(painting.mutex);
    rgba = std::move(paintOnce(name, w, h, std::move(painting.scratch), &painting.scratch).pixels);
  };
  return lazy;
}

}  // namespace

std::shared_ptr<const engine::Sprite> paintedPicture(const std::string& name, int width,
                                                     int height) {
  // Asked for by a scene as it is built, so a misspelt name fails at once.
  const bool whileLoading = painterOf(name).whileLoading;
  Cache& shared = cache();
  const std::lock_guard<std::mutex> lock(shared.mutex);
  const Cache::Key key{name, width, height};
  if (whileLoading) {
    std::weak_ptr<const engine::Sprite>& held = shared.whileLoading[key];
    std::shared_ptr<const engine::Sprite> shown = held.lock();
    if (!shown) {
      shown = lazyPicture(name, width, height);
      held = shown;
    }
    return shown;
  }
  std::shared_ptr<const engine::Sprite>& entry = shared.pictures[key];
  if (!entry) entry = lazyPicture(name, width, height);
  return entry;
}

engine::Sprite paintPicture(const std::string& name, int width, int height) {
  painterOf(name);
  return paintOnce(name, width, height, {}, nullptr);
}

bool isKnownPicture(std::string_view name) {
  return painterFor(name) != nullptr;
}

PicturePainting::PicturePainting(std::vector<PictureSize> pictures, const engine::Screen& screen)
    : pictures_(std::move(pictures)), screen_(screen) {}

void PicturePainting::runSlice() {
  if (next_ >= pictures_.size()) return;
  const PictureSize& picture = pictures_[next_++];
  // Asking for the pixels paints them into the shared sprite the scenes are handed.
  paintedPicture(picture.name, picture.width, picture.height)
      ->hasPixels(engine::Sprite::detailFor(screen_.pixelsPerCanvasUnit()));
}

std::vector<PictureInfo> knownPictures() {
  std::vector<PictureInfo> known;
  known.reserve(painters().size());
  for (const PicturePainter& painter : painters()) {
    known.push_back({painter.name, painter.size.x, painter.size.y, painter.fillsFrame});
  }
  return known;
}

}  // namespace content
