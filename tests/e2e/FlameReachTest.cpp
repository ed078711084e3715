#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "e2e/GameHarness.h"
#include "engine/render/Camera.h"

namespace {

using e2e::GameHarness;
using e2e::storeForSetUp;

// The fuse of the current set-up: the object tagged "string", its spark (child 0) at the tip.
engine::SceneObject* fuseOf(engine::SceneObject& object) {
  if (object.compareTag("string")) return &object;
  for (std::size_t i = 0; i < object.transform().childCount(); ++i) {
    if (auto* found = fuseOf(object.transform().child(i).object())) return found;
  }
  return nullptr;
}

// A player's drag in the 540 x 960 window at the level-start framing: the flame is steered on
// screen past the fuse's tip, beyond its end and across the fuse's own direction, so that the
// tip is the nearest point of the fuse all along. The distance is measured, not assumed.
class FlamePass {
 public:
  FlamePass(GameHarness& game, engine::SceneObject& fuse) : game_(game), fuse_(fuse) {}

  glm::vec2 onScreen(glm::vec3 world) const {
    return glm::vec2(game_.engine().mainCamera()->worldToScreenPoint(world));
  }
  glm::vec2 tip() const { return onScreen(fuse_.transform().child(0).position()); }
  glm::vec2 flame() const { return onScreen(game_.flame().transform().position()); }

  // Moves the finger, a few pixels a frame, until the flame stands at `target` on screen;
  // returns the flame's least distance from the fuse tip on the way.
  float steerTo(glm::vec2 target) {
    float closest = glm::distance(flame(), tip());
    for (int frame = 0; frame < 600; ++frame) {
      const glm::vec2 gap = target - flame();
      if (glm::length(gap) < 1) break;
      finger_ += glm::length(gap) > kStep ? gap * (kStep / glm::length(gap)) : gap;
      game_.harness().finger().dragTo(finger_, 1);
      game_.step();
      closest = std::min(closest, glm::distance(flame(), tip()));
    }
    return closest;
  }

  // Presses the lighter and passes the flame `distance` pixels beyond the fuse's tip.
  float run(float distance) {
    finger_ = onScreen(game_.lighter().transform().position());
    game_.harness().finger().press(finger_);
    game_.step();
    const glm::vec2 base = onScreen(fuse_.transform().position());
    const glm::vec2 out = glm::normalize(tip() - base);
    const glm::vec2 across(-out.y, out.x);
    // Far out beyond the tip first, then round to the start of the pass.
    EXPECT_GT(steerTo(tip() + out * kFarOut), kClear) << "the way out came near the fuse";
    EXPECT_GT(steerTo(tip() + out * distance - across * kHalfPass), kClear);
    EXPECT_FALSE(game_.flame().lit()) << "lit before the pass";
    const float closest = steerTo(tip() + out * distance + across * kHalfPass);
    game_.harness().finger().release();
    game_.step();
    return closest;
  }

 private:
  static constexpr float kStep = 4;  // pixels per frame: a slow drag, sampled finely
  static constexpr float kFarOut = 220;
  static constexpr float kHalfPass = 160;
  static constexpr float kClear = 85;  // farther than any pass that must miss

  GameHarness& game_;
  engine::SceneObject& fuse_;
  glm::vec2 finger_{0};
};

struct Reach {
  int setUp;
  float distance;  // pixels in the 540 x 960 window
  bool lights;
};

class FlameReachTest : public ::testing::TestWithParam<Reach> {};

TEST_P(FlameReachTest, AFlamePassingNearTheFuseTipLightsItAndOneFarOffDoesNot) {
  const Reach reach = GetParam();
  GameHarness game(3, storeForSetUp(reach.setUp));
  game.engine().screen() = {540, 960};
  game.tap("GamePlayPop/PlayBtn");
  ASSERT_NE(game.ui().Crackersss.get(), nullptr);
  engine::SceneObject* fuse = fuseOf(*game.ui().Crackersss);
  ASSERT_NE(fuse, nullptr);

  FlamePass pass(game, *fuse);
  const float closest = pass.run(reach.distance);
  EXPECT_NEAR(closest, reach.distance, 4) << "the flame did not pass where it was steered";
  EXPECT_EQ(game.flame().lit(), reach.lights);
}

// Every group, fuses with and without a holder, both ways the fuse can lie.
std::vector<Reach> reaches() {
  std::vector<Reach> cases;
  for (const int setUp : {0, 7, 23, 26, 35, 44, 50}) {
    cases.push_back({setUp, 35, true});
    cases.push_back({setUp, 80, false});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(SetUps, FlameReachTest, ::testing::ValuesIn(reaches()),
                         [](const ::testing::TestParamInfo<Reach>& param) {
                           return "SetUp" + std::to_string(param.param.setUp) + "At" +
                                  std::to_string(static_cast<int>(param.param.distance)) + "px";
                         });

}  // namespace
