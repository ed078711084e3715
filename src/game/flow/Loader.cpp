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
  if (!fillImg) return;
  const float fill = fillImg->fillAmount();
  const float step = static_cast<float>(engine().time().deltaTime()) * kFillSpeed;
  // Only forwards: a bar the scene starts part-filled waits for the target to pass it rather
  // than emptying first.
  fillImg->setFillAmount(fill + std::clamp(incrFloat - fill, 0.0F, step));
  if (fillImg->fillAmount() == 1.0F && !loopOnce) {
    FS_INVOKE(sceneLoad, 0.02);
    loopOnce = true;
  }
}

void Loader::sceneLoad() {
  engine().scenes().load(kGameSceneBuildIndex);
}

}  // namespace game
