#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "content/Content.h"
#include "content/setups/CrackerEffects.h"
#include "content/setups/SetUpBuilder.h"
#include "content/setups/SetUpTable.h"
#include "engine/EngineFixture.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/ParticleSimulation.h"
#include "game/play/Abcd.h"

namespace {

namespace fx = content::effects;
using content::Group;
using content::Rgb;
using content::SkyStyle;
using engine::ParticleSettings;
using engine::SceneObject;

// Once the fuse is lit the view stands back at the rig's far scale of 45, the camera 0.8 of it
// from the cracker: 36 units away with a 70 degree field, in a window 960 pixels tall.
constexpr float kFarDistance = 36;
const float kFarScreenHeight = 2 * kFarDistance * std::tan(glm::radians(35.0F));
const float kFarPixel = kFarScreenHeight / 960;
// What a phone can keep alive for one set-up, every effect's pool together.
constexpr int kPhoneBudget = 4000;
// A particle dimmer than this has faded out of the picture.
constexpr float kSeen = 0.35F;

constexpr float kStep = 1.0F / 60;
constexpr Rgb kHot{1, 0.55F, 0.15F};
constexpr Rgb kCool{1, 0.95F, 0.3F};

float median(std::vector<float>& values) {
  if (values.empty()) return 0;
  std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
  return values[values.size() / 2];
}

// How big an effect looks at its fullest, playing on its own at the origin: the median distance
// of its visible particles from where they left, the height under which nine in ten of them
// stay, and its largest visible particle. Ground effects count only what is above the ground.
struct Extent {
  float reach = 0;
  float height = 0;
  float largest = 0;
};

Extent extentOf(const ParticleSettings& settings, float seconds, bool onTheGround) {
  engine::ParticleSimulation simulation(settings, 7);
  simulation.play();
  Extent extent;
  std::vector<float> distances;
  std::vector<float> heights;
  for (int frame = 0; frame < static_cast<int>(seconds / kStep); ++frame) {
    simulation.step(kStep, glm::mat4(1));
    distances.clear();
    heights.clear();
    for (const engine::Particle& particle : simulation.particles()) {
      if (particle.color.a < kSeen || (onTheGround && particle.position.y < 0)) continue;
      distances.push_back(glm::length(particle.position));
      heights.push_back(particle.position.y);
      extent.largest = std::max(extent.largest, particle.size);
    }
    if (distances.size() < 3) continue;
    extent.reach = std::max(extent.reach, median(distances));
    std::sort(heights.begin(), heights.end());
    extent.height = std::max(extent.height, heights[heights.size() * 9 / 10]);
  }
  return extent;
}

TEST(CrackerLooks, EachFillsItsShareOfTheFarView) {
  enum class Measure { Reach, Height, Largest };
  struct Case {
    const char* look;
    ParticleSettings settings;
    bool onTheGround;
    Measure measure;
    float screenShare;  // of the far view's height at the cracker
  };
  // The weakest row of the set-up table for each look: a 0.6 pop, a 0.8 fountain, the 0.72 stars
  // of a small cake's shells.
  const std::vector<Case> cases{
      {"sparks of a small pop", fx::sparks(kHot, kCool, 0.6F), true, Measure::Reach, 0.06F},
      {"flash of a small pop", fx::flash(kHot, 0.6F), true, Measure::Largest, 0.03F},
      {"smoke of a small pop", fx::smoke(0.6F), true, Measure::Largest, 0.03F},
      {"small fountain", fx::fountainJet(kHot, kCool, 0.8F), true, Measure::Height, 0.07F},
      {"wheel's jet", fx::wheelJet(kHot, kCool, 1), true, Measure::Reach, 0.05F},
      {"peony shell", fx::skyBurst(SkyStyle::Peony, kHot, kCool, 0.72F, 0), false, Measure::Reach,
       0.1F},
      {"chrysanthemum shell", fx::skyBurst(SkyStyle::Chrysanthemum, kHot, kCool, 0.72F, 0), false,
       Measure::Reach, 0.1F},
      {"willow shell", fx::skyBurst(SkyStyle::Willow, kHot, kCool, 0.72F, 0), false, Measure::Reach,
       0.1F},
      {"palm shell", fx::skyBurst(SkyStyle::Palm, kHot, kCool, 0.72F, 0), false, Measure::Reach,
       0.1F},
      {"crackle shell", fx::skyBurst(SkyStyle::Crackle, kHot, kCool, 0.72F, 0), false,
       Measure::Reach, 0.1F},
      {"glitter curtain", fx::glitterCurtain(kCool, 0), false, Measure::Reach, 0.08F},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.look);
    const Extent extent = extentOf(c.settings, 4, c.onTheGround);
    const float measured = c.measure == Measure::Reach    ? extent.reach
                           : c.measure == Measure::Height ? extent.height
                                                          : extent.largest;
    EXPECT_GE(measured, c.screenShare * kFarScreenHeight);
  }
}

TEST(CrackerLooks, SmokeHangsOnAfterTheSparksHaveDied) {
  for (const float power : {0.6F, 1.0F, 2.0F}) {
    SCOPED_TRACE("power " + std::to_string(power));
    engine::ParticleSimulation sparks(fx::sparks(kHot, kCool, power), 3);
    engine::ParticleSimulation smoke(fx::smoke(power), 3);
    sparks.play();
    smoke.play();
    for (int frame = 0; frame < static_cast<int>(2.5F / kStep); ++frame) {
      sparks.step(kStep, glm::mat4(1));
      smoke.step(kStep, glm::mat4(1));
    }
    EXPECT_EQ(sparks.aliveCount(), 0U);
    // Still a cloud a couple of units wide that the eye can find.
    int puffs = 0;
    for (const engine::Particle& puff : smoke.particles()) {
      if (puff.color.a >= 0.15F && puff.size >= 1.5F) ++puffs;
    }
    EXPECT_GE(puffs, 10);
  }
}

class CrackerSetUps : public testing::Test {
 protected:
  CrackerSetUps() { content::registerSetUps(harness_.engine()); }

  engine::Engine& engine() { return harness_.engine(); }
  void seconds(float time) { harness_.step(static_cast<int>(time * 60 + 0.5F)); }
  SceneObject& build(int number) { return engine().instantiate(content::setUpPath(number)); }

  static void effectsUnder(SceneObject& from, std::vector<engine::ParticleEffect*>& out) {
    from.getComponents(out);
    for (std::size_t i = 0; i < from.transform().childCount(); ++i) {
      effectsUnder(from.transform().child(i).object(), out);
    }
  }
  static std::vector<engine::ParticleEffect*> effectsUnder(SceneObject& from) {
    std::vector<engine::ParticleEffect*> found;
    effectsUnder(from, found);
    return found;
  }

 private:
  enginetest::EngineHarness harness_;
};

TEST_F(CrackerSetUps, EverySetUpKeepsWithinAPhonesParticleBudgetAndDropsNothing) {
  for (const content::SetUpRow& row : content::setUpTable()) {
    SCOPED_TRACE("set-up " + std::to_string(row.number));
    SceneObject& root = build(row.number);
    int pools = 0;
    for (const engine::ParticleEffect* effect : effectsUnder(root)) {
      const ParticleSettings& s = effect->settings;
      pools += s.maxParticles;
      int burst = 0;
      for (const engine::ParticleBurst& wave : s.bursts)
        burst += wave.count;
      // Whatever leaves at once, and what a steady rate keeps alive, must fit the pool.
      EXPECT_LE(burst, s.maxParticles);
      EXPECT_LE(s.emissionRate * s.lifetimeMax + static_cast<float>(burst),
                static_cast<float>(s.maxParticles));
    }
    EXPECT_LE(pools, kPhoneBudget);
    engine().destroy(root);
    seconds(0.02F);
  }
}

TEST_F(CrackerSetUps, NoParticleStartsTooThinToSeeFromTheFarView) {
  // The renderer dims sprites narrower than a few pixels; a spark of two or three still shows.
  const float thinnest = 2.5F * kFarPixel;
  for (const content::SetUpRow& row : content::setUpTable()) {
    SCOPED_TRACE("set-up " + std::to_string(row.number));
    SceneObject& root = build(row.number);
    for (const engine::ParticleEffect* effect : effectsUnder(root)) {
      SCOPED_TRACE(effect->object().name());
      EXPECT_GE(effect->settings.startSizeMin * effect->settings.sizeStart, thinnest);
    }
    engine().destroy(root);
    seconds(0.02F);
  }
}

// Where a shell's stars are when they spread widest: the median distance of the visible ones
// from where the shell opened, and how high that was.
struct Opening {
  float reach = 0;
  float clearance = 0;  // of the ground under the ball at its widest
};

Opening watchOpening(const std::function<void()>& frame, const engine::ParticleEffect& stars) {
  Opening widest;
  std::vector<float> distances;
  for (int n = 0; n < 90; ++n) {
    frame();
    if (stars.simulation() == nullptr) continue;
    const glm::vec3 centre = stars.object().transform().position();
    distances.clear();
    for (const engine::Particle& star : stars.simulation()->particles()) {
      if (star.color.a >= kSeen) distances.push_back(glm::distance(star.position, centre));
    }
    const float reach = median(distances);
    if (reach > widest.reach) widest = {reach, centre.y - reach};
  }
  return widest;
}

TEST_F(CrackerSetUps, ShellsOpenWideAndHighEnoughThatTheWholeBallIsInTheSky) {
  for (const content::SetUpRow& row : content::setUpTable()) {
    if (row.group != Group::SkyShot && row.group != Group::MultiShot) continue;
    SCOPED_TRACE("set-up " + std::to_string(row.number));
    SceneObject& root = build(row.number);
    seconds(0.1F);  // a cake hides its shells when it starts
    SceneObject* flier = nullptr;
    const engine::ParticleEffect* stars = nullptr;
    float flight = 0;
    if (row.group == Group::SkyShot) {
      flier = &root.transform().child(0).child(1).object();
      stars =
          flier->transform().findChild("Burst")->object().getComponent<engine::ParticleEffect>();
      flight = content::SetUpBuilder::kRocketFlight;
    } else {
      SceneObject* shells = root.getComponent<game::Abcd>()->bodyParent.get();
      ASSERT_NE(shells, nullptr);
      flier = &shells->transform().child(0).object();
      stars = flier->transform().child(0).object().getComponent<engine::ParticleEffect>();
      flight = content::SetUpBuilder::kShellFlight;
    }
    ASSERT_NE(stars, nullptr);
    flier->setActive(true);
    seconds(flight - 0.1F);
    const Opening opening = watchOpening([this] { seconds(kStep); }, *stars);
    EXPECT_GE(opening.reach, 0.1F * kFarScreenHeight);
    // Above the crowd's heads, not raining through them.
    EXPECT_GE(opening.clearance, 1.0F);
    if (row.afterGlow) {
      // The curtain twinkles through the ball the stars left, though its rocket has shrunk away.
      const engine::Transform* glitter = flier->transform().findChild("Glitter");
      ASSERT_NE(glitter, nullptr);
      const auto* curtain = glitter->object().getComponent<engine::ParticleEffect>();
      seconds(0.3F);
      ASSERT_NE(curtain->simulation(), nullptr);
      std::vector<float> distances;
      for (const engine::Particle& spark : curtain->simulation()->particles()) {
        distances.push_back(glm::distance(spark.position, glitter->position()));
      }
      EXPECT_GE(distances.size(), 50U);
      EXPECT_GE(median(distances), 0.06F * kFarScreenHeight);
    }
    engine().destroy(root);
    seconds(0.02F);
  }
}

}  // namespace
