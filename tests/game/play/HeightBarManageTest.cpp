/*
 * Checks that a marker's position follows a bar's fill along one axis. Where the marker was placed
 * counts as its position at full fill, and the other coordinate stays put. Each case builds a
 * fresh scene, runs one frame for the start behaviour, then changes the fill and runs another.
 */
#include <gtest/gtest.h>

#include <vector>

#include <glm/glm.hpp>

#include "engine/EngineFixture.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/play/HeightBarManage.h"

namespace {

struct BarCase {
  bool vertical;
  float fill;  // set after the first frame
  glm::vec2 marker;
};

TEST(HeightBarManageTest, TheMarkerSlidesWithTheFill) {
  constexpr glm::vec2 kPlaced{80, -40};
  // The moving coordinate is the placed one times the fill: 80 * 0.5 = 40 across, -40 * 0.25 = -10
  // down.
  const std::vector<BarCase> cases = {
      {false, 0.5F, {40, -40}},
      {false, 1, {80, -40}},
      {true, 0.25F, {80, -10}},
      {true, 0, {80, 0}},
  };
  for (const BarCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "vertical " << c.vertical << ", fill " << c.fill);
    enginetest::EngineHarness harness;
    engine::Engine& e = harness.engine();
    game::HeightBarManage* manage = nullptr;
    engine::Image* bar = nullptr;
    engine::RectTransform* marker = nullptr;
    {
      engine::World::BuildScope scope(e.world());
      bar = &e.createObject("Bar").addComponent<engine::Image>();
      bar->setFillAmount(0.8F);
      engine::SceneObject& markerObject = e.createObject("Marker");
      marker = &markerObject.addComponent<engine::RectTransform>();
      // Has to be set before the scope closes, as the placement is what later positions are scaled
      // from.
      marker->setAnchoredPosition(kPlaced);
      manage = &markerObject.addComponent<game::HeightBarManage>();
      manage->isVertical = c.vertical;
      manage->img = bar;
    }
    harness.step();
    // A horizontal bar starts empty; a vertical one keeps what it had.
    EXPECT_EQ(bar->fillAmount(), c.vertical ? 0.8F : 0.0F);
    const glm::vec2 first =
        c.vertical ? glm::vec2(kPlaced.x, 0.8F * kPlaced.y) : glm::vec2(0, kPlaced.y);
    EXPECT_EQ(marker->anchoredPosition(), first);
    // The marker now stands at x 0 in the horizontal cases, yet a fill of 0.5 must give 40, so the
    // scale comes from the original placement.
    bar->setFillAmount(c.fill);
    harness.step();
    EXPECT_EQ(marker->anchoredPosition(), c.marker);
  }
}

}  // namespace
