// The loading screen, build index 0: the game's title over an evening square and a progress bar
// that fills before the game scene replaces it.
#include "content/Content.h"
#include "content/audio/SoundBank.h"
#include "content/pictures/PictureNames.h"
#include "content/scene/SceneKit.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/flow/Loader.h"
#include "game/play/HeightBarManage.h"

namespace content {

namespace {

void buildLoadingScene(engine::Engine& engine) {
  engine::SceneObject& canvas = kit::object(engine, "LoadingCanvas");
  canvas.addComponent<engine::Canvas>();
  kit::image(engine, "Background", canvas, {0, 0}, {1080, 1920},
             kit::picture(pic::kLoadingBackground, 1080, 1920))
      .setRaycastTarget(false);
  kit::image(engine, "BarFrame", canvas, {0, -640}, {760, 90},
             kit::picture(pic::kLoadingBarFrame, 760, 90))
      .setRaycastTarget(false);
  engine::Image& bar = kit::image(engine, "LoadingBar", canvas, {0, -640}, {720, 56},
                                  kit::picture(pic::kLoadingBar, 720, 56));
  bar.setRaycastTarget(false);
  bar.setFillMethod(engine::Image::FillMethod::Horizontal);
  bar.setFillAmount(0);
  bar.object().addComponent<game::Loader>();
  // A spark rides the bar's filling edge: it is placed at the full bar's end, measured from the
  // bar's start, and slides back to the start as the bar empties.
  engine::SceneObject& start = kit::panel(engine, "BarStart", bar.object(), {-360, 0}, {0, 0});
  engine::Image& spark = kit::image(engine, "Spark", start, {720, 0}, {110, 110},
                                    kit::picture(pic::kLoadingSpark, 110, 110));
  spark.setRaycastTarget(false);
  auto& marker = spark.object().addComponent<game::HeightBarManage>();
  marker.img = &bar;
  // Under the bar, on the dark ground, clear of the lit windows.
  kit::text(engine, "LoadingText", canvas, {0, -740}, {600, 60}, "Loading...", 44);
}

}  // namespace

void registerLoadingScene(engine::Engine& engine) {
  engine.scenes().add("Loading", kLoadingSceneBuildIndex, buildLoadingScene);
  // The bar's frames make the sounds, so the game scene finds them made.
  engine.preparation().add(sharedSoundBank());
}

}  // namespace content
