/*
 * Drives a small menu with pointer presses, drags and releases, and checks what the event system
 * hits, selects and clicks. A press picks the topmost graphic under the pointer and resolves it to
 * a button; the click follows on the release, if that lands on the same button. The scenes add the
 * name of a clicked button to `clicked`, so tests compare that list with the names they expect.
 * Changes to the scene are followed by a harness step where the next check depends on an updated
 * frame.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTestScene.h"

namespace {

using Names = std::vector<std::string>;

// A menu: a play button with a label over it, a plain banner, a locked button and empty space.
struct MenuScene : uitest::UiScene {
  // Points are in canvas units from the canvas centre, with y up. With the sizes below, play
  // covers y 225 to 375, the banner -400 to -200 and locked -50 to 50, so no two of them overlap
  // and kEmpty at y 800 misses them all.
  static constexpr glm::vec2 kPlay{0, 300};
  static constexpr glm::vec2 kBanner{0, -300};
  static constexpr glm::vec2 kLocked{0, 0};
  static constexpr glm::vec2 kEmpty{0, 800};

  // Members are initialised in this order, after the UiScene base. Each part is built under `root`
  // or `play`, so those two must stay declared ahead of whatever uses them.
  engine::SceneObject& root = canvas("menu");
  engine::Button& play = button("play", root, kPlay, {400, 150});
  engine::Text& label = rect("label", play.object(), {0, 0}, {400, 150})
                            .addComponent<engine::Text>();  // a child covering the button
  engine::SceneObject& banner = image("banner", root, kBanner, {600, 200});
  engine::Button& locked = button("locked", root, kLocked, {300, 100});

  MenuScene() {
    locked.setInteractable(false);
    // One frame runs after the set-up, so a test starts from a scene the engine has already
    // processed.
    harness.step();
  }
  engine::SceneObject* selection() { return engine.events().currentSelection(); }
};

TEST(EventSystemTest, APressSelectsAButtonThroughItsLabelAndTheReleaseOverItClicks) {
  MenuScene scene;
  // The raycast returns the label, not the button beneath it. The press below must therefore find
  // its button by going from the hit graphic to a parent.
  EXPECT_EQ(scene.engine.events().raycast(MenuScene::kPlay), &scene.label);

  scene.press(MenuScene::kPlay);
  EXPECT_EQ(scene.selection(), &scene.play.object());
  EXPECT_TRUE(scene.play.isPressed());
  EXPECT_TRUE(scene.clicked.empty()) << "the click waits for the release";

  scene.release();
  EXPECT_EQ(scene.clicked, Names{"play"});
  EXPECT_FALSE(scene.play.isPressed());
  EXPECT_EQ(scene.selection(), &scene.play.object());
}

// Each case presses play, leaves it and releases somewhere else. The edge counts as inside: play
// is 400 x 150, so an offset of (200, 75) is its very corner and still clicks, while 201 across is
// one unit too far.
TEST(EventSystemTest, OnlyAReleaseBackOverThePressedButtonClicks) {
  struct Case {
    const char* where;
    glm::vec2 releaseAt;
    bool clicks;
  };
  const Case cases[] = {
      {"empty space", MenuScene::kEmpty, false},
      {"the banner", MenuScene::kBanner, false},
      {"another button", MenuScene::kLocked, false},
      {"the button's edge", MenuScene::kPlay + glm::vec2(200, 75), true},
      {"just past its edge", MenuScene::kPlay + glm::vec2(201, 0), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    MenuScene scene;
    scene.press(MenuScene::kPlay);
    scene.dragTo(MenuScene::kEmpty, 3);  // wandering off: nothing here follows drags
    scene.dragTo(c.releaseAt, 3);
    scene.release();
    EXPECT_EQ(scene.clicked, c.clicks ? Names{"play"} : Names{});
    EXPECT_FALSE(scene.play.isPressed());
  }
}

TEST(EventSystemTest, APressOnAnythingButAnInteractableButtonClearsTheSelection) {
  struct Case {
    const char* what;
    // May be left empty. An empty std::function throws when called, hence the test before the call
    // in the loop.
    std::function<void(MenuScene&)> prepare;
    glm::vec2 pressAt;
    bool playStaysSelected;
  };
  const Case cases[] = {
      {"nothing", {}, MenuScene::kEmpty, false},
      {"a plain image", {}, MenuScene::kBanner, false},
      {"a locked button", {}, MenuScene::kLocked, false},
      {"the hidden play button", [](MenuScene& s) { s.play.object().setActive(false); },
       MenuScene::kPlay, false},
      {"the play button's switched-off graphics",
       [](MenuScene& s) {
         // Both graphics have to go. The label is as large as the button, so either one left on
         // would still catch the press and lead to play.
         s.label.setEnabled(false);
         s.play.object().getComponent<engine::Image>()->setEnabled(false);
       },
       MenuScene::kPlay, false},
      {"the play button again", {}, MenuScene::kPlay, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MenuScene scene;
    // Selects play first, so that each case has a selection to lose. The click this makes is
    // dropped from the list, which then holds only what the second tap causes.
    scene.tap(MenuScene::kPlay);
    scene.clicked.clear();
    if (c.prepare) c.prepare(scene);

    scene.tap(c.pressAt);
    scene.play.object().setActive(true);  // a hidden selection would read as none
    EXPECT_EQ(scene.selection(), c.playStaysSelected ? &scene.play.object() : nullptr);
    EXPECT_EQ(scene.clicked, c.playStaysSelected ? Names{"play"} : Names{});
  }
}

TEST(EventSystemTest, ANonInteractableButtonNeitherClicksNorShowsPressed) {
  MenuScene scene;
  scene.press(MenuScene::kLocked);
  EXPECT_FALSE(scene.locked.isPressed());
  scene.release();
  // The state of the button itself refuses the click, so calling click() without any pointer gets
  // the same answer as a tap.
  EXPECT_FALSE(scene.locked.click()) << "nor by a direct click";
  EXPECT_TRUE(scene.clicked.empty());

  scene.locked.setInteractable(true);
  scene.tap(MenuScene::kLocked);
  EXPECT_EQ(scene.clicked, Names{"locked"});

  scene.press(MenuScene::kLocked);
  // The button was interactable at the press, so only a check made at the release can stop this
  // click. The list still holds the single "locked" of the earlier tap; a second entry would mean
  // that the held press went through.
  scene.locked.setInteractable(false);  // locked while held
  scene.release();
  EXPECT_EQ(scene.clicked, Names{"locked"});
}

// Along y 0, back spans x -400 to 400, inner -100 to 100, front 0 to 200 and overlay 25 to 75. The
// point 50 thus lies in all four, 80 in all but the overlay, -50 in back and inner, and -300 in
// back alone.
TEST(EventSystemTest, TheGraphicDrawnLastIsHit) {
  uitest::UiScene scene;
  // Created first but sorted above the board.
  engine::SceneObject& popup = scene.canvas("popup", 5);
  engine::SceneObject& board = scene.canvas("board");
  engine::SceneObject& back = scene.image("back", board, {0, 0}, {800, 800});
  scene.button("inner", back, {0, 0}, {200, 200});
  scene.button("front", board, {100, 0}, {200, 200});  // a later sibling of back
  engine::SceneObject& overlay = scene.image("overlay", popup, {50, 0}, {50, 50});
  scene.harness.step();

  engine::EventSystem& events = scene.engine.events();
  // Gives the hit graphic's object name, or "none" for a miss, so that a failed check prints names
  // instead of pointers.
  auto hitName = [&](glm::vec2 point) {
    engine::Graphic* hit = events.raycast(point);
    return hit != nullptr ? hit->object().name() : std::string("none");
  };
  EXPECT_EQ(hitName({-300, 0}), "back");
  EXPECT_EQ(hitName({-50, 0}), "inner") << "a child is drawn over its parent";
  EXPECT_EQ(hitName({80, 0}), "front") << "a later sibling is drawn over an earlier one's child";
  EXPECT_EQ(hitName({50, 0}), "overlay") << "the higher sort order wins over creation order";
  EXPECT_EQ(hitName({-500, 0}), "none");

  overlay.getComponent<engine::Image>()->setRaycastTarget(false);
  EXPECT_EQ(hitName({50, 0}), "front");
  overlay.getComponent<engine::Image>()->setRaycastTarget(true);
  // Below the board now, the overlay still contains the point but is covered by front.
  popup.getComponent<engine::Canvas>()->setSortOrder(-1);
  EXPECT_EQ(hitName({50, 0}), "front");
  popup.getComponent<engine::Canvas>()->setEnabled(false);
  // Moves the board beneath the popup's -1. If a disabled canvas still took part, the overlay
  // would win here again, so the expected "front" shows that it is left out.
  board.getComponent<engine::Canvas>()->setSortOrder(-2);
  EXPECT_EQ(hitName({50, 0}), "front") << "a switched-off canvas is not hit";

  scene.tap({80, 0});
  EXPECT_EQ(scene.clicked, Names{"front"});
}

TEST(EventSystemTest, APressThatBeginsOnTheUiIsHiddenFromColliders) {
  MenuScene scene;
  engine::SceneObject& camera = scene.engine.createObject("camera");
  camera.addComponent<engine::Camera>();
  camera.transform().setPosition({0, 0, 10});
  engine::SceneObject& fuse = scene.engine.createObject("fuse");
  fuse.addComponent<engine::Collider>().size = {20, 20, 1};  // behind the whole menu
  scene.harness.step();

  scene.press(MenuScene::kPlay);
  EXPECT_TRUE(scene.engine.events().isPointerOverUi());
  EXPECT_EQ(scene.engine.physics().pressedObject(), nullptr);
  scene.release();
  EXPECT_EQ(scene.clicked, Names{"play"});

  // The counterpart of the press above: with no graphic under the pointer the same fuse does
  // receive the press. Without this, the null above could just as well come from a camera or
  // collider that never works.
  scene.press(MenuScene::kEmpty);
  EXPECT_FALSE(scene.engine.events().isPointerOverUi());
  EXPECT_EQ(scene.engine.physics().pressedObject(), &fuse);
  scene.release();
}

TEST(EventSystemTest, TheSelectionReadsAsNoneWhileHiddenAndAfterItIsDestroyed) {
  MenuScene scene;
  scene.tap(MenuScene::kPlay);
  scene.play.object().setActive(false);
  EXPECT_EQ(scene.selection(), nullptr);
  // The event system keeps a hidden selection and only reports it as null, so showing the object
  // brings it back without another press.
  scene.play.object().setActive(true);
  EXPECT_EQ(scene.selection(), &scene.play.object()) << "shown again, it is still selected";

  // A selection set from code need not be a button; the banner is a plain image that a press would
  // not select.
  scene.engine.events().setSelection(&scene.banner);
  EXPECT_EQ(scene.selection(), &scene.banner);
  // Destroys the canvas, not the banner itself. The selection has to notice that its object went
  // away together with a parent, and a frame runs before it is read.
  scene.engine.destroy(scene.root);
  scene.harness.step();
  EXPECT_EQ(scene.selection(), nullptr);
}

TEST(EventSystemTest, PressesLandOnTheSameCanvasPointsAtEveryScreenSize) {
  struct Case {
    int width, height;
  };
  for (const Case c : {Case{1080, 1920}, Case{540, 960}}) {
    SCOPED_TRACE(c.width);
    MenuScene scene;
    scene.engine.screen().width = c.width;
    scene.engine.screen().height = c.height;
    // Pixels per canvas unit on a canvas 1080 wide: 1 at the first size and 0.5 at the second. At
    // 540 x 960 the taps land 185 and 190 pixels above the centre, on either side of the button's
    // top edge at 187.5.
    const float unit = static_cast<float>(c.width) / 1080;
    const glm::vec2 centre(c.width / 2.0F, c.height / 2.0F);

    // The play button spans canvas y 225..375.
    scene.harness.finger().tap(centre + glm::vec2(0, 370) * unit);
    scene.harness.finger().tap(centre + glm::vec2(0, 380) * unit);
    scene.harness.step(4);
    // Two taps but one click: the one at canvas y 370 hits, the one at 380 misses. A wrong scale
    // would tend to make both hit or both miss.
    EXPECT_EQ(scene.clicked, Names{"play"});
  }
}

}  // namespace
