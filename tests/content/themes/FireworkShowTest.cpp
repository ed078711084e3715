/*
 * Tests the night fireworks at three levels: the show running inside each night theme, its tracer
 * and burst templates tried alone, and the plan from which a show is built. Running shows are
 * stepped frame by frame while ShowWatch records new bursts and changes of effect, and the
 * assertions then work on that record. The plan tests start from one valid plan and alter it,
 * either to provoke a configuration fault or to time a volley with a known number of tracers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/themes/FireworkShow.h"
#include "engine/EngineFixture.h"
#include "engine/core/ConfigurationFault.h"
#include "engine/render/ParticleEffect.h"
#include "game/play/particle_controller.h"

namespace {

// Harness steps per simulated second; frame counts are divided by it to get seconds.
constexpr int kFps = 60;

// Visits the object before its children, so the root's own effects lead the list. The tests below
// treat element 0 as the main shell.
void collectEffects(engine::SceneObject& object, std::vector<engine::ParticleEffect*>& out) {
  object.getComponents(out);
  for (std::size_t i = 0; i < object.transform().childCount(); ++i) {
    collectEffects(object.transform().child(i).object(), out);
  }
}

std::vector<engine::ParticleEffect*> effectsOf(engine::SceneObject& object) {
  std::vector<engine::ParticleEffect*> found;
  collectEffects(object, found);
  return found;
}

// A prefix test: searching backwards from position 0 can only match at the very start, so a name
// with "Burst" further in does not count.
bool isBurst(const engine::SceneObject& object) {
  return object.name().rfind("Burst", 0) == 0;
}

// Watches a running show: every burst that appears, and each change of explosion effect.
struct ShowWatch {
  struct Seen {
    int frame;
    glm::vec3 position;
  };
  // Ids of the bursts already recorded. They stay here after a burst is gone, so no burst is
  // counted twice.
  std::set<std::uint64_t> known;
  std::vector<Seen> bursts;
  std::vector<int> effects;  // the show's effect index, each time it changes

  // Must be called after every step: a burst is logged with the frame and position of the first
  // look that finds it, so skipped frames would make the timing late.
  void look(engine::Engine& engine, const game::particle_controller& show, int frame) {
    for (engine::Component* component : engine.world().componentsOf<engine::ParticleEffect>()) {
      engine::SceneObject& object = component->object();
      // Nested effect objects are passed over by the parent check, and an object with several
      // effects is reported once because insert succeeds only the first time. The insert stands
      // last so that only root bursts enter the set.
      if (isBurst(object) && object.transform().parent() == nullptr &&
          known.insert(object.id()).second) {
        bursts.push_back({frame, object.transform().position()});
      }
    }
    // The first look stores the starting index, so the list holds one entry more than the number
    // of changes seen.
    if (effects.empty() || effects.back() != show.currentExplosion()) {
      effects.push_back(show.currentExplosion());
    }
  }
};

// Loads the theme named by the parameter and steps once, so each test begins with the show already
// in the scene.
class NightShow : public ::testing::TestWithParam<const char*> {
 protected:
  NightShow() {
    content::registerThemes(harness.engine());
    harness.engine().scenes().load(GetParam());
    harness.step();
  }

  game::particle_controller& show() {
    auto* found = harness.engine().find<game::particle_controller>();
    EXPECT_NE(found, nullptr);
    return *found;
  }

  enginetest::EngineHarness harness;
};

TEST_P(NightShow, VolleysClimbBurstHighAndCycleTheirEffectsForTwentySeconds) {
  game::particle_controller& controller = show();
  const glm::vec3 launch = controller.startpos->transform().position();
  EXPECT_NEAR(launch.y, 0.0F, 0.5F) << "launched from the ground";
  EXPECT_LT(launch.z, -40.0F) << "launched from far behind the square";
  EXPECT_GE(controller.targets.size(), 3U);
  EXPECT_LE(controller.targets.size(), 6U);
  EXPECT_GE(controller.rangeOfRandom, 3);
  EXPECT_LE(controller.rangeOfRandom, 8);

  ShowWatch watch;
  // 20 * 60 = 1200 frames, long enough for several volleys.
  for (int frame = 1; frame <= 20 * kFps; ++frame) {
    harness.step();
    watch.look(harness.engine(), controller, frame);
    // Checked on every frame, since the points are scattered anew during the show and a single bad
    // draw would otherwise go unnoticed.
    for (const glm::vec3& point : controller.targetPoints()) {
      ASSERT_GE(point.y, 25.0F);
      ASSERT_LE(point.y, 60.0F);
    }
  }

  ASSERT_FALSE(watch.bursts.empty());
  // A first burst seen on frame 150 gives 2.5 seconds; the accepted window of 2 to 4 seconds is
  // frames 120 to 240.
  const float firstBurst = static_cast<float>(watch.bursts.front().frame) / kFps;
  EXPECT_GE(firstBurst, 2.0F);
  EXPECT_LE(firstBurst, 4.0F);
  for (const auto& burst : watch.bursts) {
    EXPECT_GE(burst.position.y, 25.0F);
    EXPECT_LE(burst.position.y, 60.0F);
  }

  // Every volley bursts all its tracers, and the effects take turns.
  ASSERT_GE(watch.effects.size(), 3U) << "at least two volleys cleared in 20 s";
  const auto kinds = static_cast<int>(controller.PrefOfExpl.size());
  EXPECT_EQ(watch.effects.front(), 0);
  for (std::size_t i = 1; i < watch.effects.size(); ++i) {
    // The index goes up by one and wraps: with three kinds the record reads 0, 1, 2, 0.
    EXPECT_EQ(watch.effects[i], (watch.effects[i - 1] + 1) % kinds);
  }
  // Each change of effect marks a finished volley. A record of 0, 1, 2 means two volleys, so four
  // targets require at least eight bursts; the volley still in progress may add more, hence "at
  // least".
  EXPECT_GE(watch.bursts.size(), (watch.effects.size() - 1) * controller.targets.size());
}

TEST_P(NightShow, TracerTrailsUntilStoppedAndEveryBurstFadesBeforeTheSkyIsCleared) {
  const game::particle_controller& controller = show();
  // The templates are copied because loading Theme1 removes the controller that this reference
  // points to.
  const engine::TemplateBuilder tracer = controller.preftracer;
  const std::vector<engine::TemplateBuilder> bursts = controller.PrefOfExpl;
  ASSERT_GE(bursts.size(), 2U);
  ASSERT_LE(bursts.size(), 4U);
  // A day theme keeps the sky quiet while the templates are tried on their own.
  harness.engine().scenes().load("Theme1");
  harness.step();
  engine::Engine& engine = harness.engine();

  engine::SceneObject& spark = engine.instantiate(tracer);
  auto* trail = spark.getComponent<engine::ParticleEffect>();
  ASSERT_NE(trail, nullptr);
  for (int frame = 0; frame < 2 * kFps; ++frame) {
    // Moves the spark up a quarter unit per frame, 15 units a second, in place of the show that
    // normally carries it.
    spark.transform().setPosition({0, static_cast<float>(frame) * 0.25F, 0});
    harness.step();
  }
  EXPECT_TRUE(trail->isEmitting()) << "a tracer keeps sparking while it climbs";
  ASSERT_NE(trail->simulation(), nullptr);
  EXPECT_GT(trail->simulation()->aliveCount(), 10U);
  trail->stop();
  // One second without new sparks; the effect stops playing only when the last living spark has
  // died.
  harness.step(kFps);
  EXPECT_FALSE(trail->isPlaying()) << "a stopped tracer's sparks die out";

  std::vector<std::string> looks;
  for (std::size_t b = 0; b < bursts.size(); ++b) {
    SCOPED_TRACE("burst " + std::to_string(b));
    engine::SceneObject& burst = engine.instantiate(bursts[b]);
    burst.transform().setPosition({0, 40, 0});
    const auto effects = effectsOf(burst);
    ASSERT_FALSE(effects.empty());
    const engine::ParticleSettings& main = effects[0]->settings;
    EXPECT_LT(main.gravity.y, 0.0F) << "the stars fall";
    // The name and the main shell's start colour together form the look, so two bursts may share a
    // shape or a colour but not both.
    looks.push_back(burst.name() + " " + std::to_string(main.colorStart.r) + " " +
                    std::to_string(main.colorStart.g) + " " + std::to_string(main.colorStart.b));
    for (const engine::ParticleEffect* effect : effects) {
      EXPECT_TRUE(effect->isPlaying()) << "goes off by itself";
      EXPECT_FALSE(effect->settings.looping);
      EXPECT_EQ(effect->settings.colorEnd.a, 0.0F) << "fades out";
      // Adds up all waves of one effect, as if every star were alive at once, and compares that
      // with the particle limit.
      int stars = 0;
      for (const auto& wave : effect->settings.bursts)
        stars += wave.count;
      EXPECT_LE(stars, effect->settings.maxParticles) << "no star dropped for want of room";
    }
    // A single frame lets the burst emit before its stars are counted.
    harness.step();
    ASSERT_NE(effects[0]->simulation(), nullptr);
    EXPECT_GT(effects[0]->simulation()->aliveCount(), 20U);
    // The show destroys a burst this long after the volley's last one: it must be over by then.
    harness.step(static_cast<int>(game::particle_controller::kVolleyPause * kFps) - 1);
    for (const engine::ParticleEffect* effect : effects)
      EXPECT_FALSE(effect->isPlaying());
    engine.destroy(burst);
  }
  for (std::size_t i = 0; i < looks.size(); ++i) {
    // Starting at i + 1 compares each pair once and never a look with itself.
    for (std::size_t j = i + 1; j < looks.size(); ++j)
      EXPECT_NE(looks[i], looks[j]);
  }
}

INSTANTIATE_TEST_SUITE_P(Themes, NightShow,
                         ::testing::Values("Theme2", "Theme4", "Theme5", "Theme7", "Theme8",
                                           "Theme9"));

// The baseline for the plan tests. Its targets at height 40, scattered by up to 4, stay at 36 or
// more, well above the launch height of 0.
content::FireworkShow validShow() {
  content::FireworkShow plan;
  plan.targets = {{-10, 40, -30}, {10, 40, -30}};
  plan.launchPoint = {0, 0, -60};
  plan.bursts = {{content::BurstKind::Peony, {1, 0, 0, 1}, {1, 1, 1, 1}}};
  plan.rangeOfRandom = 4;
  plan.climbSeconds = 3;
  return plan;
}

// Each case breaks one thing in a valid plan, so the reported fault can only stem from that
// change. The message must name both the theme and the fault.
TEST(FireworkShowPlan, AShowThatCannotRunIsAConfigurationFaultNamingTheFault) {
  struct Case {
    const char* fault;
    std::function<void(content::FireworkShow&)> spoil;
  };
  // The fault texts are fragments searched for in the message. Target points are numbered from 1
  // there, so targets[1] is reported as point 2.
  const std::vector<Case> cases{
      {"no target points", [](content::FireworkShow& p) { p.targets.clear(); }},
      {"no explosion effects", [](content::FireworkShow& p) { p.bursts.clear(); }},
      {"negative scatter", [](content::FireworkShow& p) { p.rangeOfRandom = -1; }},
      {"no climb time", [](content::FireworkShow& p) { p.climbSeconds = 0; }},
      // Scattered 4 down it would sit at the launch height and burst on the ground.
      {"target point 2 is not above", [](content::FireworkShow& p) { p.targets[1].y = 4; }},
  };
  for (const Case& c : cases) {
    content::FireworkShow plan = validShow();
    c.spoil(plan);
    // Caught by hand because the message is checked too, not just the exception type. If nothing
    // is thrown, ADD_FAILURE records it and the remaining cases still run.
    try {
      content::checkFireworkShow(plan, "Theme4");
      ADD_FAILURE() << "accepted a show with " << c.fault;
    } catch (const engine::ConfigurationFault& fault) {
      const std::string what = fault.what();
      EXPECT_NE(what.find("Theme4"), std::string::npos) << what;
      EXPECT_NE(what.find(c.fault), std::string::npos) << what;
    }
  }
  // The unspoiled plan must pass; otherwise the cases above would prove nothing about their own
  // changes.
  EXPECT_NO_THROW(content::checkFireworkShow(validShow(), "Theme4"));

  enginetest::EngineHarness harness;
  engine::SceneObject& parent = harness.engine().createObject("Sky");
  content::FireworkShow empty = validShow();
  empty.targets.clear();
  // Building must refuse a bad plan as well, so a caller need not run the check separately.
  EXPECT_THROW(content::buildFireworkShow(harness.engine(), parent, empty, "Theme4"),
               engine::ConfigurationFault);
}

TEST(FireworkShowPlan, AVolleyTakesThePlannedClimbWhateverItsNumberOfTracers) {
  struct Case {
    int tracers;
    float climbSeconds;
  };
  for (const Case c : {Case{1, 2.5F}, Case{3, 2.5F}, Case{6, 3.5F}}) {
    SCOPED_TRACE(std::to_string(c.tracers) + " tracers");
    enginetest::EngineHarness harness;
    content::FireworkShow plan = validShow();
    plan.targets.clear();
    for (int i = 0; i < c.tracers; ++i) {
      // Spaced 8 units apart from x = -20, so six tracers end at x = 20. Distinct points let each
      // burst be matched to one target.
      plan.targets.push_back({static_cast<float>(i * 8 - 20), 40, -30});
    }
    plan.rangeOfRandom = 0;
    plan.climbSeconds = c.climbSeconds;
    engine::SceneObject& parent = harness.engine().createObject("Sky");
    const game::particle_controller& controller =
        content::buildFireworkShow(harness.engine(), parent, plan, "test sky");
    ShowWatch watch;
    const auto tracers = static_cast<std::size_t>(c.tracers);
    // Stops once every tracer has burst, or after 6 seconds so that a stuck volley fails instead
    // of looping on.
    for (int frame = 1; frame <= 6 * kFps && watch.bursts.size() < tracers; ++frame) {
      harness.step();
      watch.look(harness.engine(), controller, frame);
    }
    ASSERT_FALSE(watch.bursts.empty());
    // The launch frame moves nothing, so the climb ends a couple of frames after its time.
    EXPECT_NEAR(static_cast<float>(watch.bursts.front().frame) / kFps, c.climbSeconds, 3.0F / kFps);
    ASSERT_EQ(watch.bursts.size(), tracers);
    // With no scatter every tracer bursts exactly at its own point.
    for (const glm::vec3& point : plan.targets) {
      // Exactly one burst per point: zero would mean a tracer missed its target, two that a pair
      // of tracers shared one.
      EXPECT_EQ(std::count_if(watch.bursts.begin(), watch.bursts.end(),
                              [&](const ShowWatch::Seen& seen) { return seen.position == point; }),
                1);
    }
  }
}

}  // namespace
