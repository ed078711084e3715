/*
 * Runs the registrations in a fixed order, scenes last; a throw skips the rest.
 */
#include "content/Content.h"

namespace content {

void registerAll(engine::Engine& engine) {
  registerAnimations(engine);
  registerSetUps(engine);
  registerThemes(engine);
  registerTemplates(engine);
  registerLoadingScene(engine);
  registerGameScene(engine);
}

}  // namespace content
