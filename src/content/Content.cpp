#include "content/Content.h"

namespace content {

void registerAll(engine::Engine& engine) {
  registerAnimations(engine);
  registerSetUps(engine);
  registerThemes(engine);
  registerTemplates(engine);
  registerGameScene(engine);
}

}  // namespace content
