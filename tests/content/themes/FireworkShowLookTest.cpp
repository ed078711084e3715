/*
 * Measures whether the fireworks of each night theme look large enough on screen. Screen
 * requirements are turned into world units at an assumed viewing distance, then compared with
 * particle settings and with simulated star positions. For each theme the test copies the burst
 * templates out of the running show, switches to a day theme, and sets the bursts off in turn
 * while stepping the engine.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "content/Content.h"
#include "engine/EngineFixture.h"
#include "engine/render/ParticleEffect.h"
#include "game/play/particle_controller.h"

namespace {

// The night shows burst some 70 units beyond the far view's camera (36 units back from the
// square, a 70 degree field, a window 960 pixels tall).
constexpr float kShowDistance = 70;
// The visible height at that distance is twice the distance times the tangent of half the field of
// view: 2 * 70 * tan(35°), about 98 units. One of 960 pixels is then about 0.1 unit.
const float kViewHeight = 2 * kShowDistance * std::tan(glm::radians(35.0F));
const float kPixel = kViewHeight / 960;
// Lowest alpha at which a star still counts as visible in the spread measurement.
constexpr float kSeen = 0.35F;

// Depth first, parent before children, so an effect on the root comes first in out. The recursion
// relies on getComponents adding to the vector it is given.
void collectEffects(engine::SceneObject& object, std::vector<engine::ParticleEffect*>& out) {
  object.getComponents(out);
  for (std::size_t i = 0; i < object.transform().childCount(); ++i) {
    collectEffects(object.transform().child(i).object(), out);
  }
}

class NightShowLook : public ::testing::TestWithParam<const char*> {};

TEST_P(NightShowLook, EveryBurstOpensWideWithStarsBigEnoughToSee) {
  enginetest::EngineHarness harness;
  engine::Engine& engine = harness.engine();
  content::registerThemes(engine);
  engine.scenes().load(GetParam());
  harness.step();
  const auto* show = engine.find<game::particle_controller>();
  ASSERT_NE(show, nullptr);
  // Copied, because the controller goes away with its scene when Theme1 loads below.
  const std::vector<engine::TemplateBuilder> bursts = show->PrefOfExpl;
  // The bursts are tried one by one under a quiet day sky.
  engine.scenes().load("Theme1");
  harness.step();

  for (std::size_t b = 0; b < bursts.size(); ++b) {
    SCOPED_TRACE("burst " + std::to_string(b));
    engine::SceneObject& burst = engine.instantiate(bursts[b]);
    const glm::vec3 centre{0, 40, 0};
    burst.transform().setPosition(centre);
    std::vector<engine::ParticleEffect*> effects;
    collectEffects(burst, effects);
    ASSERT_FALSE(effects.empty());
    for (const engine::ParticleEffect* effect : effects) {
      // The smallest star at birth must cover 2.5 pixels, about 0.26 units at the show's distance.
      EXPECT_GE(effect->settings.startSizeMin * effect->settings.sizeStart, 2.5F * kPixel);
    }
    // The main shell at its widest: the median distance of its visible stars from the centre.
    float widest = 0;
    std::vector<float> distances;
    // 150 frames are 2.5 seconds at 60 frames a second.
    for (int frame = 0; frame < 150; ++frame) {
      harness.step();
      const engine::ParticleSimulation* stars = effects.front()->simulation();
      ASSERT_NE(stars, nullptr);
      distances.clear();
      for (const engine::Particle& star : stars->particles()) {
        if (star.color.a >= kSeen) distances.push_back(glm::distance(star.position, centre));
      }
      // Before the first star shows or after the last has faded there is no median, and indexing
      // the empty vector would be invalid.
      if (distances.empty()) continue;
      // Only the middle element needs its sorted place, so a full sort is not required. With an
      // even count this picks the upper of the two middle values: index 2 of 4.
      std::nth_element(distances.begin(), distances.begin() + distances.size() / 2,
                       distances.end());
      widest = std::max(widest, distances[distances.size() / 2]);
    }
    // The median must reach a tenth of the view height, about 9.8 units, so a few stray stars
    // cannot make a small burst pass.
    EXPECT_GE(widest, 0.1F * kViewHeight);
    engine.destroy(burst);
    harness.step();
  }
}

INSTANTIATE_TEST_SUITE_P(Themes, NightShowLook,
                         ::testing::Values("Theme2", "Theme4", "Theme5", "Theme7", "Theme8",
                                           "Theme9"));

}  // namespace
