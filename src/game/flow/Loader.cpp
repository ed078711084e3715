#include "game/flow/Loader.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace game {

void Loader::awake() {
  engine::AppServices& app = engine().app();
  app.setScreenNeverSleeps(true);
  app.setTargetFrameRate(kFrameRate);
}

void Loader::start() {
  fillImg = object().getComponent<engine::Image>();
  incrFloat = 0;
  FS_INVOKE(increaser, engine().random().range(0.05F, 0.1F));
}

void Loader::increaser() {
  engine::Random& random = engine().random();
  incrFloat += random.range(0.05F, 0.15F);
  FS_INVOKE(increaser, random.range(0.05F, 0.5F));
}

void Loader::update() {
  engine::Preparation& work = engine().preparation();
  work.run(kSlicesPerFrame);
  if (!fillImg) return;
  const float fill = fillImg->fillAmount();
  const float step = static_cast<float>(engine().time().deltaTime()) * kFillSpeed;
  // The bar never gets ahead of the work, so it is full only once the game scene can start
  // without making anything; work that keeps up leaves the bar's pace as it was.
  const float target = std::min(incrFloat, work.progress());
  // Only forwards: a bar the scene starts part-filled waits for the target to pass it rather
  // than emptying first.
  fillImg->setFillAmount(fill + std::clamp(target - fill, 0.0F, step));
  if (fillImg->fillAmount() == 1.0F && !loopOnce) {
    FS_INVOKE(sceneLoad, 0.02);
    loopOnce = true;
  }
}

void Loader::sceneLoad() {
  engine().scenes().load(kGameSceneBuildIndex);
}

}  // namespace game
