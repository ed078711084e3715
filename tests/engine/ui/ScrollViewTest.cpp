/*
 * Drags, flicks and releases a vertical list and follows the anchored position of its content.
 * While a drag lasts, the content follows the pointer; after the release it glides with a decaying
 * velocity, and it is held within its range throughout. The same drags go to a probe on the list
 * object, which records the events, while a button inside the content shows when a drag takes a
 * click away. Motion is spread over a given number of frames, on which both the events and the
 * velocity depend.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/ui/ScrollView.h"
#include "engine/ui/UiTestScene.h"

namespace {

using Names = std::vector<std::string>;

// A vertical list: a 600 x 800 viewport at the canvas centre over content 2400 high, whose
// anchored y can range from -800 (top shown) to 800 (bottom shown). One item button sits in
// the content at canvas y 200 while the top is shown; a pager-like probe follows the drags.
struct ListScene : uitest::UiScene {
  engine::SceneObject& root = canvas("shop");
  engine::SceneObject& list = image("list", root, {0, 0}, {600, 800});
  engine::ScrollView& scroll = list.addComponent<engine::ScrollView>();
  uitest::DragProbe& pager = list.addComponent<uitest::DragProbe>();
  engine::SceneObject& content = rect("content", list, {0, -800}, {600, 2400});
  engine::Button& item = button("item", content, {0, 1000}, {500, 150});

  // Size and start are set before the content is handed over and the first frame runs, so the view
  // never sees the defaults. The range is half the difference in height: (2400 - 800) / 2 = 800
  // either way.
  explicit ListScene(float contentHeight = 2400, float startY = -800) {
    contentRect().setSizeDelta({600, contentHeight});
    contentRect().setAnchoredPosition({0, startY});
    scroll.setContent(&contentRect());
    scroll.setHorizontal(false);
    harness.step();
  }
  engine::RectTransform& contentRect() { return *content.getComponent<engine::RectTransform>(); }
  glm::vec2 position() { return contentRect().anchoredPosition(); }
};

TEST(ScrollViewTest, ADragMovesTheContentAlongItsAxisAndReachesEveryHandler) {
  ListScene scene;
  scene.press({0, -100});
  scene.dragTo({100, 200}, 10);  // 10 across and 30 up a frame: the drag begins at (10, -70)
  scene.hold(2);                 // frames without movement send nothing
  EXPECT_TRUE(scene.scroll.isDragging());
  EXPECT_EQ(scene.position(), glm::vec2(0, -800 + 270))
      << "moved by the pointer's travel since the drag began, only vertically";
  scene.release();
  EXPECT_FALSE(scene.scroll.isDragging());

  Names expected{"begin"};
  // Ten frames of movement: the first one begins the drag and the other nine each send a "drag".
  expected.insert(expected.end(), 9, "drag");
  expected.push_back("end");
  EXPECT_EQ(scene.pager.events, expected);
  const engine::PointerEventData& begin = scene.pager.data.front();
  EXPECT_EQ(begin.pressPosition, glm::vec2(0, -100));
  EXPECT_EQ(begin.position, glm::vec2(10, -70));
  EXPECT_EQ(scene.pager.data[1].delta, glm::vec2(10, 30));
}

TEST(ScrollViewTest, ADragCancelsTheClickOfAnItemInTheList) {
  struct Case {
    float travel;  // up and back before the release
    bool clicks;
  };
  // A travel of 9 is still too short to begin a drag, so the click survives; 40 begins one.
  for (const Case c : {Case{0, true}, Case{9, true}, Case{40, false}}) {
    SCOPED_TRACE(c.travel);
    ListScene scene;
    scene.press({0, 200});
    EXPECT_TRUE(scene.item.isPressed());
    scene.dragTo({0, 200 + c.travel}, 2);
    EXPECT_EQ(scene.item.isPressed(), c.clicks) << "the press ends when a drag begins";
    // Back on the press point, the release is over the item again. Only the drag that took place
    // in between can cancel the click.
    scene.dragTo({0, 200}, 2);
    scene.release();
    EXPECT_EQ(scene.clicked, c.clicks ? Names{"item"} : Names{});
    EXPECT_EQ(scene.pager.events.empty(), c.clicks);
  }
}

TEST(ScrollViewTest, AFlickGlidesOnWithAVelocityThatDecaysByTheRate) {
  ListScene scene;
  scene.press({0, -300});
  scene.dragTo({0, -100}, 4);
  scene.release();
  const glm::vec2 released = scene.scroll.velocity();
  EXPECT_GT(released.y, 100);
  EXPECT_EQ(released.x, 0);

  const glm::vec2 before = scene.position();
  scene.harness.step();
  const float dt = static_cast<float>(enginetest::EngineHarness::kFrame);
  // The rate is the share of velocity left after a second, so a frame keeps rate^dt of it. The
  // position then moves by the velocity already reduced, which fixes the order of the two steps
  // within a frame.
  const float expected = released.y * std::pow(engine::ScrollView::kDefaultDecelerationRate, dt);
  EXPECT_NEAR(scene.scroll.velocity().y, expected, 1e-3F);
  EXPECT_NEAR(scene.position().y - before.y, expected * dt, 1e-3F);

  scene.harness.step(300);
  EXPECT_EQ(scene.scroll.velocity(), glm::vec2(0, 0)) << "a glide comes to rest";
  EXPECT_LT(scene.position().y, 800) << "this flick stops before the end";

  // Without inertia the velocity is dropped at the release, and the content stays where the drag
  // left it.
  ListScene still;
  still.scroll.setInertia(false);
  still.press({0, -300});
  still.dragTo({0, -100}, 4);
  still.release();
  const glm::vec2 stopped = still.position();
  still.harness.step(10);
  EXPECT_EQ(still.position(), stopped);
  EXPECT_EQ(still.scroll.velocity(), glm::vec2(0, 0));
}

TEST(ScrollViewTest, TheContentNeverLeavesTheViewport) {
  struct Case {
    const char* what;
    float contentHeight;
    float startY;
    float drag;
    float restY;
  };
  // Moving the pointer up raises the content and shows its lower part, so upward drags end at 800.
  // The flung case drags only part of the way: its first 200 units begin the drag, the other 400
  // bring the content to -400, and the glide does the rest. Content shorter than the viewport has
  // no range and returns to 0.
  const Case cases[] = {
      {"dragged past the bottom end", 2400, 0, 3000, 800},
      {"dragged past the top end", 2400, 0, -3000, -800},
      {"flung towards the bottom end", 2400, -800, 600, 800},
      {"shorter than the viewport", 500, -150, 200, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ListScene scene(c.contentHeight, c.startY);
    scene.press({0, -300});
    scene.dragTo({0, -300 + c.drag}, 3);
    scene.release();
    scene.harness.step(120);
    EXPECT_FLOAT_EQ(scene.position().y, c.restY);
    EXPECT_EQ(scene.scroll.velocity(), glm::vec2(0, 0));
  }

  ListScene pushed;
  pushed.contentRect().setAnchoredPosition({0, 2000});  // placed out of range by the game
  // No pointer is involved; an ordinary frame is enough to bring the content back into range.
  pushed.harness.step();
  EXPECT_FLOAT_EQ(pushed.position().y, 800);
}

}  // namespace
