/*
 * Checks that the hand hint given to a new player points at the right things: its fingertip rests
 * on the lighter, is drawn along a line to the fuse tip, holds there and starts over. The lighter
 * and the fuse tip are projected by the main camera and the fingertip by the canvas, so all
 * distances are compared on the screen. The level has to be started first and shownAt set after
 * it, because stepTo counts from that moment.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "e2e/GameHarness.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/play/HandHint.h"

namespace {

using e2e::GameHarness;
using game::HandHint;

class HandHintTest : public ::testing::Test {
 protected:
  glm::vec2 onScreen(glm::vec3 world) {
    return glm::vec2(game.engine().mainCamera()->worldToScreenPoint(world));
  }
  glm::vec2 fingertip() {
    const auto* rect = game.ui().HandPopUp->getComponent<engine::RectTransform>();
    const auto* hint = game.ui().HandPopUp->getComponent<HandHint>();
    return engine::Canvas::canvasToScreen(game.engine().screen(),
                                          rect->worldRect().center() + hint->fingertip);
  }
  engine::SceneObject* fuse() { return find(*game.ui().Crackersss); }
  // Searches depth first, the object itself before its children, so the first tagged one in that
  // order wins; null when nothing in the tree carries the tag.
  static engine::SceneObject* find(engine::SceneObject& object) {
    if (object.compareTag("string")) return &object;
    for (std::size_t i = 0; i < object.transform().childCount(); ++i) {
      if (auto* found = find(object.transform().child(i).object())) return found;
    }
    return nullptr;
  }
  // Steps to `seconds` after the hand appeared.
  void stepTo(double seconds) {
    while (game.engine().time().time() < shownAt + seconds)
      game.step();
  }

  GameHarness game;
  double shownAt = 0;
};

TEST_F(HandHintTest, TheHandPressesTheLighterAndDrawsTheDragToTheFuseTip) {
  game.tap("GamePlayPop/PlayBtn");
  ASSERT_TRUE(game.ui().HandPopUp->activeInHierarchy()) << "a new player gets the hint";
  ASSERT_NE(fuse(), nullptr);
  shownAt = game.engine().time().time() - game.engine().time().deltaTime();
  const glm::vec2 lighter = onScreen(game.lighter().transform().position());
  const glm::vec2 tip = onScreen(fuse()->transform().child(0).position());
  ASSERT_GT(glm::distance(lighter, tip), 100) << "the two must be apart for the test to tell";
  constexpr double kDragStart = HandHint::kRestSeconds;
  constexpr double kDragEnd = HandHint::kRestSeconds + HandHint::kDragSeconds;

  stepTo(kDragStart * 0.5);
  EXPECT_LT(glm::distance(fingertip(), lighter), 6) << "resting on the lighter";
  stepTo((kDragStart + kDragEnd) / 2);
  const glm::vec2 halfway = fingertip();
  EXPECT_GT(glm::distance(halfway, lighter), 30);
  EXPECT_GT(glm::distance(halfway, tip), 30);
  // On the way: near the straight line from the lighter to the tip.
  const glm::vec2 along = glm::normalize(tip - lighter);
  const glm::vec2 off = halfway - lighter;
  // The cross product with a unit vector is the distance from the line: with along (1, 0) and off
  // (50, 4) it is |50 * 0 - 4 * 1| = 4, inside the limit of 6.
  EXPECT_LT(std::abs(off.x * along.y - off.y * along.x), 6);
  stepTo(kDragEnd + HandHint::kHoldSeconds * 0.5);
  EXPECT_LT(glm::distance(fingertip(), tip), 6) << "held on the fuse tip";
  stepTo(kDragEnd + HandHint::kHoldSeconds + kDragStart * 0.5);
  EXPECT_LT(glm::distance(fingertip(), lighter), 6) << "and back to the lighter";
}

}  // namespace
