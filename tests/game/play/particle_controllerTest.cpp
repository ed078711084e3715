/*
 * Runs a looping firework show and checks where, when and with which effect its tracers burst.
 * Show hands the controller factories that create plain objects and note them in two lists,
 * tracers and bursts, which the tests read after stepping frames. A volley launches one tracer per
 * target, bursts each on arrival, waits four seconds, clears the sky and launches again. Tests set
 * speed and scatter before the first frame, as the first volley launches in it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/EngineFixture.h"
#include "engine/core/MathUtil.h"
#include "engine/core/World.h"
#include "engine/render/ParticleEffect.h"
#include "game/play/particle_controller.h"

namespace {

// The firework show with tracers that emit while they fly and explosion effects that note when
// and where each one was made, and which of them it was.
class Show {
 public:
  // The reference turns empty when the explosion is cleared away, while the effect number and
  // frame stay readable.
  struct Burst {
    int effect;
    std::int64_t frame;
    engine::Ref<engine::SceneObject> object;
  };

  Show(glm::vec3 launch, const std::vector<glm::vec3>& points, int effects = 1,
       glm::quat launchTurn = glm::quat(1, 0, 0, 0)) {
    engine::Engine& e = harness.engine();
    engine::World::BuildScope scope(e.world());
    engine::SceneObject& root = e.createObject("Show");
    show = &root.addComponent<game::particle_controller>();
    engine::SceneObject& start = e.createObject("Start");
    start.transform().setPosition(launch);
    start.transform().setRotation(launchTurn);
    show->startpos = &start;
    for (std::size_t i = 0; i < points.size(); ++i) {
      engine::SceneObject& point = e.createObject("Target" + std::to_string(i));
      point.transform().setPosition(points[i]);
      // A turn of its own for the targets, so that a burst taking a target's rotation can be told
      // from one left unturned.
      point.transform().setRotation(engine::eulerDegrees({0, 30, 0}));
      show->targets.emplace_back(point);
    }
    // The factories capture this, so a Show must stay where it was built.
    show->preftracer = [this](engine::Engine& en) -> engine::SceneObject& {
      engine::SceneObject& tracer = en.createObject("Tracer");
      tracer.addComponent<engine::ParticleEffect>().playOnAwake = true;
      tracers.emplace_back(tracer);
      return tracer;
    };
    for (int k = 0; k < effects; ++k) {
      // The loop counter is captured by value, which gives each factory its own effect number.
      show->PrefOfExpl.push_back([this, k](engine::Engine& en) -> engine::SceneObject& {
        engine::SceneObject& burst = en.createObject("Burst" + std::to_string(k));
        bursts.push_back({k, en.time().frameCount(), burst});
        return burst;
      });
    }
  }

  engine::Engine& engine() { return harness.engine(); }

  // Frames until `count` bursts have been made (at most `limit` frames).
  void stepUntilBursts(std::size_t count, int limit = 100000) {
    // Returns quietly at the limit, so a test has to check the number of bursts itself.
    for (int i = 0; i < limit && bursts.size() < count; ++i)
      harness.step();
  }

  enginetest::EngineHarness harness;
  game::particle_controller* show = nullptr;
  std::vector<engine::Ref<engine::SceneObject>> tracers;  // every tracer ever made
  std::vector<Burst> bursts;                              // every explosion ever made
};

TEST(ParticleControllerTest, WithoutScatterEveryTracerBurstsAtItsConfiguredPoint) {
  const std::vector<glm::vec3> points = {{3, 10, -2}, {-4, 6, 5}, {0, 8, 1}};
  Show scene({0, 1, 0}, points);
  // Three tracers at speed 3 add 9 a second to a progress that ends at 2, so the flight lasts
  // about 0.22 s.
  scene.show->speed = 3;
  scene.stepUntilBursts(3, 1000);
  ASSERT_EQ(scene.bursts.size(), 3U);
  ASSERT_EQ(scene.show->targetPoints(), points);
  for (const Show::Burst& burst : scene.bursts) {
    ASSERT_TRUE(burst.object);
    const glm::vec3 at = burst.object->transform().position();
    // This accepts any configured point, so the loop over the tracers below is what ties each
    // tracer to its own point.
    EXPECT_NE(std::find(points.begin(), points.end(), at), points.end());
    EXPECT_TRUE(engine::approximatelyEqual(
        glm::vec3(burst.object->transform().rotation() * glm::vec3(0, 0, -1)),
        engine::eulerDegrees({0, 30, 0}) * glm::vec3(0, 0, -1)))
        << "bursts take the first target's rotation";
  }
  for (std::size_t j = 0; j < points.size(); ++j)
    EXPECT_EQ(scene.tracers[j]->transform().position(), points[j]);
}

TEST(ParticleControllerTest, ScatterDrawsWholeUnitsFromMinusRangeToRangeLessOne) {
  // With offsets from -2 to 1 the heights lie between -12 and -9, still below the launch at 0, so
  // scatter never turns a burst into a flight.
  const std::vector<glm::vec3> points = {{1, -10, 2}, {-3, -10, 0}};  // below: instant bursts
  Show scene({0, 0, 0}, points);
  scene.show->rangeOfRandom = 2;
  std::set<int> offsets;
  scene.harness.step();
  for (int volley = 0; volley < 12; ++volley) {
    SCOPED_TRACE(testing::Message() << "volley " << volley);
    // Read anew for each volley, because the points are scattered again at every launch.
    const std::vector<glm::vec3> scattered = scene.show->targetPoints();
    ASSERT_EQ(scattered.size(), points.size());
    ASSERT_EQ(scene.bursts.size(), (volley + 1) * points.size());
    for (std::size_t j = 0; j < points.size(); ++j) {
      // Bursts are listed volley by volley, so with two points those of volley 3 are entries 6 and
      // 7.
      const Show::Burst& burst = scene.bursts[volley * points.size() + j];
      EXPECT_EQ(burst.object->transform().position(), scattered[j]);
      const glm::vec3 offset = scattered[j] - points[j];
      for (int axis = 0; axis < 3; ++axis) {
        EXPECT_EQ(offset[axis], std::round(offset[axis]));
        offsets.insert(static_cast<int>(offset[axis]));
      }
    }
    // The next volley comes about 242 frames after this one, well within the limit.
    scene.stepUntilBursts(scene.bursts.size() + points.size(), 400);
  }
  // Twelve volleys of two points on three axes give 72 draws, plenty for all four values to turn
  // up. A 2 among them would mean the upper end is included.
  EXPECT_EQ(offsets, (std::set<int>{-2, -1, 0, 1}));
}

TEST(ParticleControllerTest, APointAtOrBelowTheLaunchHeightBurstsInTheLaunchFrame) {
  const glm::quat launchTurn = engine::eulerDegrees({0, 0, 45});
  // One point is level with the launch and the other below it, which covers both sides of the
  // rule.
  const std::vector<glm::vec3> points = {{2, 5, 1}, {1, -3, 0}};
  Show scene({0, 5, 0}, points, 1, launchTurn);
  scene.harness.step();
  ASSERT_EQ(scene.bursts.size(), 2U);
  for (std::size_t j = 0; j < points.size(); ++j) {
    EXPECT_EQ(scene.bursts[j].frame, 1);
    EXPECT_EQ(scene.bursts[j].object->transform().position(), points[j]) << "at the point";
  }
  scene.harness.step(30);
  for (const auto& tracer : scene.tracers) {
    ASSERT_TRUE(tracer);
    EXPECT_EQ(tracer->transform().position(), glm::vec3(0, 5, 0)) << "never moves";
    // The launch is turned about z, which leaves the forward axis unchanged, so the x axis is
    // compared instead.
    EXPECT_TRUE(engine::approximatelyEqual(tracer->transform().rotation() * glm::vec3(1, 0, 0),
                                           launchTurn * glm::vec3(1, 0, 0)));
    EXPECT_FALSE(tracer->getComponent<engine::ParticleEffect>()->isEmitting());
  }
  EXPECT_EQ(scene.bursts.size(), 2U) << "each tracer bursts once a volley";
}

TEST(ParticleControllerTest, VolleysUseTheExplosionEffectsInTurnAndClearTheSky) {
  Show scene({0, 0, 0}, {{1, 0, 0}, {-1, -1, 0}}, 3);
  // Both points are at or below the launch, so there is no flight time and the gaps between
  // volleys are the pause alone. Twelve bursts make six volleys of two.
  scene.stepUntilBursts(12, 2000);
  ASSERT_EQ(scene.bursts.size(), 12U);
  std::vector<int> effects;
  for (std::size_t i = 0; i < scene.bursts.size(); i += 2) {
    EXPECT_EQ(scene.bursts[i].effect, scene.bursts[i + 1].effect) << "one effect a volley";
    EXPECT_EQ(scene.bursts[i].frame, scene.bursts[i + 1].frame);
    effects.push_back(scene.bursts[i].effect);
  }
  EXPECT_EQ(effects, (std::vector<int>{0, 1, 2, 0, 1, 2}));
  // Four seconds after the last burst the volley is cleared, and the next launches a frame on.
  for (std::size_t i = 2; i < scene.bursts.size(); i += 2) {
    // Four seconds are 240 frames and the relaunch adds one; the upper bound allows one more for
    // rounding of the pause.
    const std::int64_t gap = scene.bursts[i].frame - scene.bursts[i - 2].frame;
    EXPECT_GE(gap, 240 + 1);
    EXPECT_LE(gap, 241 + 1);
  }
  // The bound leaves out the last two, which belong to the volley still in the sky.
  for (std::size_t i = 0; i + 2 < scene.bursts.size(); ++i)
    EXPECT_FALSE(scene.bursts[i].object) << "explosion " << i << " cleared";
  for (std::size_t i = 0; i + 2 < scene.tracers.size(); ++i)
    EXPECT_FALSE(scene.tracers[i]) << "tracer " << i << " cleared";
  // One tracer per burst, so no volley launched more than its two.
  EXPECT_EQ(scene.tracers.size(), 12U);
}

TEST(ParticleControllerTest, ThePauseRunsFromTheLastTracersBurstAndEndsClimbersUnburst) {
  // The last tracer's point is below the launch, so it bursts at once; the first one climbs for
  // twenty seconds and is cleared away four seconds into its flight.
  Show scene({0, 0, 0}, {{0, 100, 0}, {1, -1, 0}});
  scene.harness.step();
  ASSERT_EQ(scene.bursts.size(), 1U);
  EXPECT_EQ(scene.bursts[0].object->transform().position(), glm::vec3(1, -1, 0));
  scene.stepUntilBursts(2, 400);
  ASSERT_EQ(scene.bursts.size(), 2U) << "the climber never burst";
  EXPECT_GE(scene.bursts[1].frame, 1 + 240 + 1);
  EXPECT_LE(scene.bursts[1].frame, 1 + 241 + 1);
  // The second burst is at the low point again, so it came from the new volley and not from the
  // old climber.
  EXPECT_EQ(scene.bursts[1].object->transform().position(), glm::vec3(1, -1, 0));
  ASSERT_EQ(scene.tracers.size(), 4U);
  EXPECT_FALSE(scene.tracers[0]) << "the climber of the first volley was cleared";
  // Tracer 2 is the first of the second volley. Climbing 100 units in 20 s, it rises about 0.08 a
  // frame, whereas the old climber would be near 20 by now.
  EXPECT_LT(scene.tracers[2]->transform().position().y, 1.0F) << "a new climber starts low";
}

TEST(ParticleControllerTest, AReachedTracerStopsEmittingAndStaysUntilCleared) {
  const glm::vec3 point(3, 4, 0);
  Show scene({0, 0, 0}, {point});
  scene.show->speed = 1;  // two seconds of flight
  // Half a second is a quarter of the flight, so the tracer is still on its way, at a height of
  // about 1.
  scene.harness.step(30);
  ASSERT_EQ(scene.tracers.size(), 1U);
  engine::SceneObject& tracer = *scene.tracers[0];
  auto* trail = tracer.getComponent<engine::ParticleEffect>();
  EXPECT_TRUE(trail->isEmitting());
  EXPECT_TRUE(engine::approximatelyEqual(glm::normalize(tracer.transform().forward()),
                                         glm::vec3(0.6F, 0.8F, 0)))
      << "a climbing tracer looks along its flight";
  const glm::vec3 climbing = tracer.transform().position();
  EXPECT_GT(climbing.y, 0.0F);
  EXPECT_LT(climbing.y, point.y);
  // Launched from the origin, the tracer's position has the same direction as its point while it
  // flies straight.
  EXPECT_TRUE(engine::approximatelyEqual(glm::normalize(climbing), glm::vec3(0.6F, 0.8F, 0)));

  scene.stepUntilBursts(1, 200);
  ASSERT_EQ(scene.bursts.size(), 1U);
  EXPECT_FALSE(trail->isEmitting());
  EXPECT_EQ(tracer.transform().position(), point);
  // Stays under the 240 frames of the pause, so the tracer has not been cleared yet.
  scene.harness.step(200);
  ASSERT_TRUE(scene.tracers[0]);
  EXPECT_EQ(tracer.transform().position(), point) << "stays where it burst";
  EXPECT_EQ(scene.bursts.size(), 1U);
}

struct FlightCase {
  int tracerCount;
  float speed;
  double flightSeconds;  // until the tracers reach their points
};

// All climbing tracers add to one progress that ends at 2, so the flight lasts 2 / (tracers *
// speed) seconds: 2 / (1 * 0.1) = 20, and 2 / (4 * 0.5) = 1. The points share one height, so the
// tracers of a case arrive together.
TEST(ParticleControllerTest, TheSharedProgressGrowsWithEveryClimbingTracer) {
  const std::vector<FlightCase> cases = {
      {1, 0.1F, 20},  // the values at creation
      {1, 1, 2},
      {2, 1, 1},
      {4, 0.5F, 1},
  };
  for (const FlightCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.tracerCount << " tracers at speed " << c.speed);
    std::vector<glm::vec3> points;
    for (int j = 0; j < c.tracerCount; ++j)
      points.emplace_back(static_cast<float>(j), 10, 0);
    Show scene({0, 0, 0}, points);
    scene.show->speed = c.speed;
    // The slowest case bursts around frame 1201, inside this limit.
    scene.stepUntilBursts(static_cast<std::size_t>(c.tracerCount), 3000);
    ASSERT_EQ(scene.bursts.size(), static_cast<std::size_t>(c.tracerCount));
    // Placed on the point in the frame the progress gets there, burst in the next one.
    const auto expected = static_cast<std::int64_t>(c.flightSeconds * 60) + 1;
    for (const Show::Burst& burst : scene.bursts)
      EXPECT_NEAR(static_cast<double>(burst.frame), static_cast<double>(expected), 1.0);
  }
}

TEST(ParticleControllerTest, EachTracerUsesTheProgressReachedAfterItsOwnStep) {
  Show scene({0, 0, 0}, {{0, 12, 0}, {6, 12, 0}});
  scene.show->speed = 1;
  scene.harness.step();
  ASSERT_EQ(scene.tracers.size(), 2U);
  const float dt = 1.0F / 60;
  // Progress over the full flight of 2: one frame step for the first, two for the second.
  EXPECT_NEAR(scene.tracers[0]->transform().position().y, 12 * (dt / 2), 1e-5F);
  // The second tracer sees the progress after both have added their step: 12 / 60 = 0.2 up and 6 /
  // 60 = 0.1 across, against 0.1 up for the first. Separate progress per tracer would put both at
  // the same height.
  EXPECT_NEAR(scene.tracers[1]->transform().position().y, 12 * (2 * dt / 2), 1e-5F);
  EXPECT_NEAR(scene.tracers[1]->transform().position().x, 6 * (2 * dt / 2), 1e-5F);
}

}  // namespace
