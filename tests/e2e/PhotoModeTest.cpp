/*
 * Plays levels through a scripted finger and keys to check that the photo mode is a detour: it
 * moves its own camera and slows or stops time, then hands the level back as it was. Small helpers
 * reach the view, the lighter and the fuse of the running game. LevelState copies their values,
 * and expectSame compares two such copies taken while time stands still. Gestures are queued as
 * input frames and take effect as the game steps, so the step counts after them matter. Each test
 * builds its own GameHarness, so nothing carries over from one to the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "app/LighterFinger.h"
#include "app/UiFinger.h"
#include "e2e/GameHarness.h"
#include "engine/core/MathUtil.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/play/FlameCollide.h"
#include "game/view/CamRot.h"
#include "game/view/PhotoMode.h"
#include "game/view/RotateManage.h"

namespace {

using e2e::GameHarness;
using game::PhotoMode;

// A ground bang whose fuse burns down on a holder, a fixed step a frame: the per-frame motion
// that the game's time scale alone slows.
constexpr int kHolderSetUp = 12;
// Turns a count of steps into seconds of real time, so expected durations follow the harness's own
// frame length.
constexpr double kFrame = enginetest::EngineHarness::kFrame;

// Dereferences the lookup unchecked, as do the two helpers below, so the scene must already hold
// the component.
PhotoMode& photo(GameHarness& game) {
  return *game.engine().find<PhotoMode>();
}
game::RotateManage& view(GameHarness& game) {
  return *game.engine().find<game::RotateManage>();
}
game::CamRot& tilt(GameHarness& game) {
  return *game.engine().find<game::CamRot>();
}
// The camera's parent, not the camera: its local scale is the zoom distance that the tests
// compare, and it is 15 at rest.
engine::Transform& rig(GameHarness& game) {
  return *game.lighter().cam->transform().parent();
}
// Null once the bomb is gone or when the fuse has no parent, so callers check before they read the
// scale.
engine::Transform* holder(GameHarness& game) {
  engine::SceneObject* fuse = game.flame().Bomb.get();
  return fuse != nullptr ? fuse->transform().parent() : nullptr;
}

// Gestures below are given in canvas units, while the finger driver takes screen points.
glm::vec2 screenPoint(GameHarness& game, glm::vec2 canvasPoint) {
  return engine::Canvas::canvasToScreen(game.engine().screen(), canvasPoint);
}

// What the level holds of the view, the lighter and its time: the photo mode leaves all of it
// as it found it.
struct LevelState {
  // Values are copied, not referenced, so a snapshot stays as it was while the game steps on.
  glm::vec3 rigPosition;
  glm::quat rigRotation;
  glm::vec3 rigScale;
  glm::quat tiltRotation;
  float yaw, pitch, targetScale, fieldOfView;
  bool far, resetting, viewMayTurn, distanceButton;
  glm::vec3 lighterPosition;
  bool lighterReturning, lit, detonationDecided;
  // Zero stands for "no holder". If the fuse vanished between two snapshots, the comparison would
  // fail here instead of reading through a null pointer.
  glm::vec3 holderScale;
  double time;

  // The initialisers are matched to the fields by position. Neighbours often share a type, so a
  // swapped pair would still compile and a test would report the wrong field: add or move a field
  // in both places, and in expectSame.
  static LevelState of(GameHarness& game) {
    const engine::Transform* fuseHolder = holder(game);
    return {rig(game).localPosition(),
            rig(game).localRotation(),
            rig(game).localScale(),
            tilt(game).transform().localRotation(),
            view(game).rotationYAxis,
            tilt(game).rotationXAxis,
            view(game).ScaleVal,
            game.lighter().cam->fieldOfView,
            view(game).IsFar,
            view(game).CameraResetOn,
            game.lighter().OnCheckRotation,
            game.ui().DistanceBtn->activeSelf(),
            game.lighter().transform().position(),
            game.lighter().returning(),
            game.flame().lit(),
            game.flame().detonationDecided(),
            fuseHolder != nullptr ? fuseHolder->localScale() : glm::vec3(0),
            game.engine().time().time()};
  }
};

// Floats are compared exactly on purpose: a value nobody touched is identical, and a tolerance
// would hide a small drift. Since the time is compared too, both snapshots must come from a
// stretch in which the game's clock does not move. One expectation per field lets a failure name
// what changed.
void expectSame(const LevelState& after, const LevelState& before) {
  EXPECT_EQ(after.rigPosition, before.rigPosition);
  EXPECT_EQ(after.rigRotation, before.rigRotation);
  EXPECT_EQ(after.rigScale, before.rigScale);
  EXPECT_EQ(after.tiltRotation, before.tiltRotation);
  EXPECT_EQ(after.yaw, before.yaw);
  EXPECT_EQ(after.pitch, before.pitch);
  EXPECT_EQ(after.targetScale, before.targetScale);
  EXPECT_EQ(after.fieldOfView, before.fieldOfView);
  EXPECT_EQ(after.far, before.far);
  EXPECT_EQ(after.resetting, before.resetting);
  EXPECT_EQ(after.viewMayTurn, before.viewMayTurn);
  EXPECT_EQ(after.distanceButton, before.distanceButton);
  EXPECT_EQ(after.lighterPosition, before.lighterPosition);
  EXPECT_EQ(after.lighterReturning, before.lighterReturning);
  EXPECT_EQ(after.lit, before.lit);
  EXPECT_EQ(after.detonationDecided, before.detonationDecided);
  EXPECT_EQ(after.holderScale, before.holderScale);
  EXPECT_EQ(after.time, before.time);
}

// The canvases a player sees, by name of their objects.
std::vector<std::string> shownCanvases(GameHarness& game) {
  std::vector<std::string> names;
  for (engine::Component* canvas : game.engine().world().componentsOf<engine::Canvas>()) {
    // Both the object's activity and the component's own switch count, so a canvas hidden either
    // way is left out. The names keep the world's order, and callers compare whole lists, order
    // included.
    if (canvas->isActiveAndEnabled()) names.push_back(canvas->object().name());
  }
  return names;
}

// Everything a player does with the photo mode's camera: turns and tilts with one finger,
// pinches with two, and drags from the lighter to the fuse, which must not light it.
void playWithThePhotoCamera(GameHarness& game) {
  engine::FingerDriver& finger = game.harness().finger();
  const glm::vec2 middle = screenPoint(game, {0, 200});
  finger.press(middle);
  finger.dragTo(middle + glm::vec2(240, 160), 20);
  finger.release();
  // Plays out the queued press, the 20 frames of drag and the release, with one step to spare,
  // before the pinch is queued.
  game.step(23);
  finger.pinch(screenPoint(game, {0, 300}), 150, 300, 12);
  game.step(15);
  engine::Camera& camera = *game.lighter().cam;
  // Both ends of the drag are projected through the level's camera, not the photo camera, which
  // has turned by now. These are the points at which the same drag would carry the lighter to the
  // fuse in the level itself.
  const glm::vec2 lighter(camera.worldToScreenPoint(game.lighter().transform().position()));
  // With no fuse to aim at, the drag is left out and only the camera gestures are played.
  if (engine::SceneObject* fuse = app::fuseOf(game.engine())) {
    const glm::vec2 target(camera.worldToScreenPoint(fuse->transform().position()));
    finger.press(lighter);
    finger.dragTo(target, 30);
    finger.hold(20);
    finger.release();
    // Press, 30 frames of drag, 20 of holding and the release, plus one: the finger is up again
    // before the caller compares the state.
    game.step(53);
  }
}

// A point in a level at which the photo mode is opened: reach brings a fresh game there, and name
// labels the failures.
struct Moment {
  std::string name;
  std::function<void(GameHarness&)> reach;
};

// Opens the photo mode at three stages of a level, plays with its camera, closes it and then
// finishes the level. The state is compared twice, while the mode is open and right after it
// closes, so a change made on closing is told apart from one made by the gestures.
TEST(PhotoModeTest, LeavesTheViewTheGatesTheLighterAndTheTimeAsItFoundThem) {
  const std::vector<Moment> moments = {
      {"before the ignition", [](GameHarness& game) { game.tap("GamePlayPop/PlayBtn"); }},
      {"while the fuse burns, before the view is handed over",
       [](GameHarness& game) {
         game.play();
         game.step(5);
       }},
      {"after the hand-over, with the view turned",
       [](GameHarness& game) {
         game.play();
         // The hand-over shows as IsFar turning true. Only after it does a drag turn the level's
         // view, which gives this moment a yaw and pitch away from their starting values.
         ASSERT_TRUE(game.stepUntil([&] { return view(game).IsFar; }, 120));
         engine::FingerDriver& finger = game.harness().finger();
         const glm::vec2 from = screenPoint(game, {-200, 100});
         finger.press(from);
         finger.dragTo(from + glm::vec2(300, -120), 20);
         finger.release();
         game.step(22);
       }},
  };
  for (const Moment& moment : moments) {
    SCOPED_TRACE(moment.name);
    // A new game for each moment, with the same seed and set-up, so the three differ only in how
    // far the level has come.
    GameHarness game(3, e2e::storeForSetUp(kHolderSetUp));
    moment.reach(game);
    // Taken before the mode opens, since opening it hides these canvases; closing must bring back
    // the same list.
    const std::vector<std::string> canvases = shownCanvases(game);
    ASSERT_NE(game.engine().find("PhotoBtn"), nullptr) << "the camera button is shown in a level";

    game.tap("PhotoBtn");
    ASSERT_TRUE(photo(game).isOpen());
    // Taken after the opening tap, not before it: the tap itself steps the game, and its frames
    // would move the level's time. From here on the clock is still.
    const LevelState before = LevelState::of(game);
    // The main camera is the photo camera by now, so this is its starting position.
    const glm::vec3 photoEye = game.engine().mainCamera()->transform().position();
    EXPECT_EQ(photoEye, game.lighter().cam->transform().position())
        << "the photo camera starts where the view is";

    playWithThePhotoCamera(game);
    EXPECT_NE(photo(game).yaw(), before.yaw) << "the photo camera turned";
    EXPECT_NE(photo(game).pitch(), before.pitch) << "and tilted";
    // The level's camera is still there but is not the main one, which is why the gestures can
    // move the picture without moving the view.
    EXPECT_NE(game.engine().mainCamera(), game.lighter().cam.get());
    EXPECT_NE(game.engine().mainCamera()->transform().position(), photoEye);
    expectSame(LevelState::of(game), before);

    game.tap("ClosePhotoBtn");
    EXPECT_FALSE(photo(game).isOpen());
    EXPECT_EQ(game.engine().mainCamera(), game.lighter().cam.get());
    EXPECT_EQ(shownCanvases(game), canvases);
    // The close button's frame began while the time stood still: nothing of the level moved.
    expectSame(LevelState::of(game), before);

    // The level plays on from there: an unlit fuse lights, a lit one completes the level.
    if (!before.lit) game.lightFuse();
    // Holds for all three moments: the first has just been lit, the other two were burning before
    // the mode opened and must not have gone out.
    EXPECT_TRUE(game.flame().lit());
    EXPECT_TRUE(game.stepUntil([&] { return game.levelComplete(); }, 3000));
  }
}

// Runs 40 frames in each speed and measures three clocks: game time, real time and the holder's
// shrinking. At a quarter speed 40 frames count as 0.25 * 40 = 10 frames of game time and 10 steps
// of shrinking; when still, both are 0. Real time advances by 40 frames in both cases.
TEST(PhotoModeTest, TimeStandsStillOrRunsAtAQuarterWhileTheViewFollowsTheFinger) {
  struct Case {
    std::string name;
    bool slowMotion;
    double speed;
  };
  const std::vector<Case> cases = {{"still", false, 0.0}, {"slow motion", true, 0.25}};
  constexpr int kFrames = 40;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameHarness game(5, e2e::storeForSetUp(kHolderSetUp));
    game.play();
    // The holder is dereferenced below, so the case stops here if the set-up has none.
    ASSERT_NE(holder(game), nullptr);
    game.tap("PhotoBtn");
    // The mode opens with time still, so the slow case needs this second tap and the still case
    // leaves the button alone.
    if (c.slowMotion) game.tap("SlowMotionBtn");
    EXPECT_EQ(photo(game).slowMotion(), c.slowMotion);
    const auto* slowIcon = game.engine().find("SlowMotionBtn")->getComponent<engine::Image>();
    EXPECT_EQ(slowIcon->sprite(),
              c.slowMotion ? photo(game).SlowMotionOn : photo(game).SlowMotionOff);

    // The baselines are read after the taps, whose own frames would otherwise count towards the
    // 40.
    const double time = game.engine().time().time();
    const double realTime = game.engine().time().unscaledTime();
    const float holderScale = holder(game)->localScale().z;
    const glm::vec3 photoScale = photo(game).PhotoRig->transform().localScale();
    // A spread while the game's time is still: the zoom travels all the same.
    game.harness().finger().pinch(screenPoint(game, {0, 300}), 150, 300, 12);
    game.step(kFrames);

    EXPECT_NEAR(game.engine().time().time() - time, c.speed * kFrames * kFrame, 1e-9);
    EXPECT_NEAR(game.engine().time().unscaledTime() - realTime, kFrames * kFrame, 1e-9);
    // The tolerance is wider than for the clocks because the scale is a float changed in many
    // small steps.
    EXPECT_NEAR(holderScale - holder(game)->localScale().z,
                c.speed * kFrames * game::FlameCollide::kHolderShrinkPerFrame, 1e-5);
    // A smaller rig scale means a nearer camera, so spreading the fingers from 150 to 300 must
    // lower it, even at speed 0.
    EXPECT_LT(photo(game).PhotoRig->transform().localScale().x, photoScale.x)
        << "the photo camera came in by the real clock";
    EXPECT_EQ(rig(game).localScale(), glm::vec3(15)) << "the view itself stays";

    game.tap("ClosePhotoBtn");
    // Checked from both speeds: closing has to restore full speed from 0 and from 0.25.
    EXPECT_EQ(game.engine().time().timeScale(), 1.0);
  }
}

// Checks what is on screen and what takes presses in the photo mode, then follows a shutter tap
// frame by frame.
TEST(PhotoModeTest, HidesTheInterfaceAndTheShutterFrameHidesItsOwnControls) {
  GameHarness game(6);
  game.play();
  // Waits until the near/far button is really shown, so that testing its place below and its
  // return at the end means something.
  ASSERT_TRUE(game.stepUntil([&] { return game.ui().DistanceBtn->activeInHierarchy(); }, 120));
  const std::vector<std::string> canvases = shownCanvases(game);
  ASSERT_FALSE(canvases.empty());
  game.tap("PhotoBtn");
  EXPECT_EQ(shownCanvases(game), std::vector<std::string>{"PhotoCanvas"});
  // Where the near/far button was, a press now lands on the photo mode.
  const auto* rect = game.ui().DistanceBtn->getComponent<engine::RectTransform>();
  // Being hidden is not enough: a press at the button's centre has to be caught by the photo mode
  // and not reach the level behind it.
  EXPECT_EQ(game.engine().events().raycast(rect->worldRect().center()),
            photo(game).PressCatcher.get());
  EXPECT_FALSE(game.harness().app().pictureRequested());

  engine::SceneObject& controls = *photo(game).Controls;
  engine::SceneObject* shutter = game.engine().find("ShutterBtn");
  ASSERT_NE(shutter, nullptr);
  glm::vec2 pixel;
  ASSERT_TRUE(app::screenPointOf(game.engine(), *shutter, pixel));
  // Tapped through the finger driver instead of game.tap, so that the test steps the press and the
  // release itself and can look at the controls between them.
  game.harness().finger().tap(pixel);
  game.step();  // the press
  EXPECT_TRUE(controls.activeSelf());
  game.step();  // the release: the click asks for the picture of this frame
  EXPECT_FALSE(controls.activeSelf()) << "the picture has no controls in it";
  // Taking the request also clears it, so the second call returns false; pictureRequested above
  // only looks.
  EXPECT_TRUE(game.harness().app().takePictureRequest());
  EXPECT_FALSE(game.harness().app().takePictureRequest()) << "one picture a tap";
  game.step();
  // The controls are hidden for a single frame and the mode stays open, ready for another picture.
  EXPECT_TRUE(controls.activeSelf());
  EXPECT_TRUE(photo(game).isOpen());

  game.tap("ClosePhotoBtn");
  EXPECT_EQ(shownCanvases(game), canvases);
  EXPECT_TRUE(game.ui().DistanceBtn->activeInHierarchy());
}

// Starts from the input's last frame, so a finger that is down stays down while the keys change.
engine::InputFrame keyFrame(GameHarness& game, bool photoKey, bool backKey) {
  engine::InputFrame frame = game.harness().input().last();
  frame.photoHeld = photoKey;
  frame.backHeld = backKey;
  return frame;
}
// One frame with the key down and one with it up; without the second, the next call would not be a
// new press.
void pressKey(GameHarness& game, bool photoKey, bool backKey) {
  game.harness().input().push(keyFrame(game, photoKey, backKey));
  game.harness().input().push(keyFrame(game, false, false));
  game.step(2);
}

// Tries the key on the home panel, with a finger down and in free play, then checks that it
// toggles the mode. The back key comes last: it must be used up by closing the mode, with no quit
// request and no return to the home panel.
TEST(PhotoModeTest, ThePhotoKeyOpensItOnlyWhereTheCameraButtonWouldAndTheBackKeyClosesItFirst) {
  GameHarness game(8);
  // On the home panel the camera button is not there, and the key does nothing.
  EXPECT_EQ(game.engine().find("PhotoBtn"), nullptr);
  pressKey(game, true, false);
  EXPECT_FALSE(photo(game).isOpen());

  game.tap("GamePlayPop/PlayBtn");
  // A finger down (it may be holding the lighter) keeps it shut.
  game.harness().finger().press(screenPoint(game, {0, 0}));
  pressKey(game, true, false);
  EXPECT_FALSE(photo(game).isOpen());
  game.harness().finger().release();
  game.step(2);

  pressKey(game, true, false);
  EXPECT_TRUE(photo(game).isOpen());
  pressKey(game, true, false);
  EXPECT_FALSE(photo(game).isOpen()) << "the key closes it too";

  pressKey(game, true, false);
  ASSERT_TRUE(photo(game).isOpen());
  pressKey(game, false, true);
  EXPECT_FALSE(photo(game).isOpen());
  EXPECT_FALSE(game.harness().app().quitRequested());
  EXPECT_FALSE(game.ui().GamePlayPop->activeInHierarchy()) << "the level goes on";
}

// Nobody taps the close button here: the end of the level has to close the mode, restore full
// speed and give the main camera back. The next level is then started to see that the zoom is back
// at rest.
TEST(PhotoModeTest, ALevelThatEndsInSlowMotionClosesItAndTheNextLevelStartsAtRest) {
  GameHarness game(9, e2e::storeForSetUp(3));
  game.play();
  game.tap("PhotoBtn");
  game.tap("SlowMotionBtn");
  // Twice the limit used at full speed, since the level plays at a quarter of its speed until it
  // ends.
  ASSERT_TRUE(game.stepUntil([&] { return game.levelComplete(); }, 6000));
  EXPECT_FALSE(photo(game).isOpen());
  EXPECT_EQ(game.engine().time().timeScale(), 1.0);
  EXPECT_EQ(game.engine().mainCamera(), game.lighter().cam.get());
  EXPECT_TRUE(view(game).CameraResetOn);

  // The no-thanks button appears some time after the popup itself, so it is waited for before the
  // tap.
  ASSERT_TRUE(game.stepUntil([&] { return game.ui().NoThanks->activeInHierarchy(); }, 120));
  game.tap("CompletePopup/NoThanks");
  ASSERT_TRUE(game.stepUntil([&] { return !game.levelComplete(); }, 300));
  game.step();
  EXPECT_EQ(rig(game).localScale(), glm::vec3(15));
  game.lightFuse();
  EXPECT_TRUE(game.flame().lit());
}

}  // namespace
