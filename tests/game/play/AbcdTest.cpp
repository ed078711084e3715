/*
 * Fires multi-shot set-ups in a stepped engine and compares the frames in which shells appear,
 * sounds play and the level completes with times worked out from the settings. A test creates a
 * MultiShot, changes the fields of its controller, calls finish() so that the controller starts,
 * and then calls ExplodeHere() once. From there the controller schedules its own next shell, the
 * launch sounds and the completion, while the test only steps frames. Settings must be in place
 * before ExplodeHere(), since its first call already schedules from them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "game/play/Abcd.h"
#include "game/play/PlayPeers.h"

namespace {

constexpr double kFps = 60;

// A multi-shot set-up: the controller on the root, whose child 0 holds the shells and whose
// child 1 is the part that goes when the shells are used up.
class MultiShot : public playtest::PlayPeers {
 public:
  explicit MultiShot(int shellCount, bool imageShells = true, bool withSecondChild = true) {
    engine::SceneObject& root = engine().createObject("Cracker");
    engine::SceneObject& body = engine().createObject("Body", &root.transform());
    // Left out in one case, where second stays null and the root has only child 0.
    if (withSecondChild) second = &engine().createObject("Sub", &root.transform());
    for (int i = 0; i < shellCount; ++i) {
      engine::SceneObject& shell =
          engine().createObject("Shell" + std::to_string(i), &body.transform());
      // A shell carries either an image or a mesh renderer, never both, so a test can check each
      // kind of picture separately.
      if (imageShells) {
        shell.addComponent<engine::Image>();
      } else {
        shell.addComponent<engine::MeshRenderer>();
      }
      shells.push_back(&shell);
    }
    abcd = &root.addComponent<game::Abcd>();
    abcd->bodyParent = &body;
    body_ = &body;
  }

  // Frame by frame until `lastFrame`, noting the frame in which each shell is first shown.
  std::vector<std::pair<int, std::int64_t>> fireUntil(std::int64_t lastFrame) {
    std::vector<std::pair<int, std::int64_t>> fired;
    // Remembers shells already reported, so each one is noted only in the first frame it is seen
    // active.
    std::vector<bool> seen(shells.size(), false);
    auto note = [&] {
      for (std::size_t i = 0; i < shells.size(); ++i) {
        if (!seen[i] && shells[i]->activeSelf()) {
          seen[i] = true;
          fired.emplace_back(static_cast<int>(i), engine().time().frameCount());
        }
      }
    };
    // ExplodeHere() shows the first shell before any frame is stepped, so the current frame has to
    // be looked at first.
    note();
    while (engine().time().frameCount() < lastFrame) {
      harness.step();
      note();
    }
    return fired;
  }

  game::Abcd* abcd = nullptr;
  engine::SceneObject* body_ = nullptr;
  engine::SceneObject* second = nullptr;
  std::vector<engine::SceneObject*> shells;
};

// Gives the first frame at or after a time. The small allowance absorbs rounding: 0.2F times 60 is
// about 12.0000002, which would otherwise round up to 13 instead of 12.
std::int64_t frameOf(double seconds) {
  return static_cast<std::int64_t>(std::ceil(seconds * kFps - 1e-6));
}

TEST(AbcdTest, StartHidesTheShellsAndCountsThem) {
  MultiShot scene(5);
  scene.abcd->shotCounts = 2;  // replaced by the number of shells at start
  scene.finish();
  EXPECT_EQ(scene.abcd->shotCounts, 5);
  for (engine::SceneObject* shell : scene.shells)
    EXPECT_FALSE(shell->activeSelf()) << shell->name();
  EXPECT_TRUE(scene.body_->activeSelf());
}

// The expected order lists shell indices as they fire, so a reversed set-up of three reads {2, 1,
// 0}.
struct SequenceCase {
  int shells;
  bool antiSequence;
  float delay;
  float clrWait;
  std::vector<int> order;
};

TEST(AbcdTest, ShellsFireAtTheIntervalInOrderThenTheLevelCompletes) {
  const std::vector<SequenceCase> cases = {
      {1, false, 0.2F, 4, {0}},          {3, true, 0.2F, 4, {2, 1, 0}},
      {4, false, 0.2F, 4, {0, 1, 2, 3}}, {5, false, 0.2F, 4, {0, 1, 2, 3, 4}},
      {3, true, 0.5F, 1.5F, {2, 1, 0}},
  };
  for (const SequenceCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.shells << " shells, reverse " << c.antiSequence
                                    << ", delay " << c.delay << ", clear " << c.clrWait);
    MultiShot scene(c.shells);
    scene.abcd->antiSequence = c.antiSequence;
    scene.abcd->delayBetweenExplosn = c.delay;
    scene.abcd->clrWait = c.clrWait;
    scene.finish();
    const double t0 = scene.engine().time().time();
    const int clearedBefore = scene.levelsCleared();
    scene.abcd->ExplodeHere();

    // The first shell fires at once, so n shells span n - 1 intervals. In the last row, shells at
    // 0, 0.5 and 1 s plus a wait of 1.5 s complete the level 2.5 s after the start.
    const double lastShell = t0 + (c.shells - 1) * static_cast<double>(c.delay);
    const std::int64_t clearFrame = frameOf(lastShell + c.clrWait);
    // Stops one frame short of the completion, so that the single step further down has to bring
    // it.
    const auto fired = scene.fireUntil(clearFrame - 1);
    EXPECT_EQ(scene.levelsCleared(), clearedBefore) << "not complete before its time";
    EXPECT_EQ(scene.harness.store().getInt(game::keys::MultiSkyShotExplodInt), 0);
    scene.harness.step();
    EXPECT_EQ(scene.levelsCleared(), clearedBefore + 1);
    EXPECT_EQ(scene.harness.store().getInt(game::keys::MultiSkyShotExplodInt), 1);

    std::vector<int> order;
    std::vector<std::int64_t> fireFrames;
    for (const auto& [shell, frame] : fired) {
      order.push_back(shell);
      fireFrames.push_back(frame);
    }
    EXPECT_EQ(order, c.order);
    std::vector<std::int64_t> expectedFire;
    std::vector<std::int64_t> expectedLaunch;
    for (int k = 0; k < c.shells; ++k) {
      expectedFire.push_back(frameOf(t0 + k * static_cast<double>(c.delay)));
      expectedLaunch.push_back(frameOf(t0 + k * static_cast<double>(c.delay) + 2));
    }
    EXPECT_EQ(fireFrames, expectedFire);
    EXPECT_EQ(scene.playFrames(playtest::PlayPeers::kShellBurst), expectedFire);
    // Another 150 frames cover the last launch sound, which can come after the completion: in the
    // last row it is due at 3 s and the level completes at 2.5 s. They also leave time for a wrong
    // second completion to show.
    scene.harness.step(frameOf(2.5));
    EXPECT_EQ(scene.playFrames(playtest::PlayPeers::kLaunch), expectedLaunch)
        << "each launch sound 2 s after its shell";
    EXPECT_EQ(scene.abcd->shotCounts, 0);
    EXPECT_EQ(scene.abcd->firedCount(), c.shells);
    EXPECT_EQ(scene.levelsCleared(), clearedBefore + 1) << "completes once";
  }
}

TEST(AbcdTest, OneShellSchedulesTheCompletionAtOnce) {
  MultiShot scene(1);
  scene.finish();
  const double t0 = scene.engine().time().time();
  scene.abcd->ExplodeHere();
  EXPECT_EQ(scene.abcd->shotCounts, 0);
  EXPECT_TRUE(scene.shells[0]->activeSelf());
  // The list is in the order of scheduling, not of due time: clearWait, due after 4 s, stands
  // before the launch sound, due after 2 s.
  const auto pending = scene.engine().scheduler().pendingFor(*scene.abcd);
  ASSERT_EQ(pending.size(), 2U);
  EXPECT_EQ(pending[0].operation, "clearWait");
  EXPECT_NEAR(pending[0].dueTime - t0, 4.0, 1e-9);
  EXPECT_EQ(pending[1].operation, "skyshotSound");
}

TEST(AbcdTest, TheNextShellIsScheduledBeforeThisOneFires) {
  // With the interval equal to the launch sound's delay, the next shell and the previous
  // shell's launch fall in the same frame; the successor was scheduled first, so it goes first.
  MultiShot scene(2);
  scene.abcd->delayBetweenExplosn = 2;
  scene.finish();
  const double t0 = scene.engine().time().time();
  scene.abcd->ExplodeHere();
  const auto pending = scene.engine().scheduler().pendingFor(*scene.abcd);
  ASSERT_EQ(pending.size(), 2U);
  EXPECT_EQ(pending[0].operation, "ExplodeHere");
  EXPECT_NEAR(pending[0].dueTime - t0, 2.0, 1e-9);
  EXPECT_EQ(pending[1].operation, "skyshotSound");

  // Steps exactly to the shared frame by subtracting the frames that have already run from the
  // target frame number.
  scene.harness.step(frameOf(t0 + 2) - scene.engine().time().frameCount());
  std::vector<std::string> sameFrame;
  for (const engine::PlayedSound& sound : scene.engine().audioLog().sounds()) {
    if (sound.frame == frameOf(t0 + 2)) sameFrame.push_back(sound.clip);
  }
  EXPECT_EQ(sameFrame, (std::vector<std::string>{playtest::PlayPeers::kShellBurst,
                                                 playtest::PlayPeers::kLaunch}));
}

TEST(AbcdTest, ACompletedSetUpAddsOneToTheMultiShotCounter) {
  MultiShot scene(2);
  // Starting from 6 shows that the completion adds to the stored number; setting it to 1 would
  // fail.
  scene.harness.store().setInt(game::keys::MultiSkyShotExplodInt, 6);
  scene.finish();
  scene.abcd->ExplodeHere();
  // 360 frames leave room for both shells and the wait before completion.
  scene.harness.step(frameOf(6));
  EXPECT_EQ(scene.harness.store().getInt(game::keys::MultiSkyShotExplodInt), 7);
  EXPECT_EQ(scene.levelsCleared(), 1);
}

struct SubCrackerCase {
  bool destroySubCracker;
  bool imageShells;
  bool withSecondChild;
};

TEST(AbcdTest, DestroySubCrackerSwitchesOffTheShellPictureAndHidesTheSecondChild) {
  // The first row is the control with the flag off. The others switch it on with an image, with a
  // mesh renderer, and without a second child, where firing must still work.
  const std::vector<SubCrackerCase> cases = {
      {false, true, true}, {true, true, true}, {true, false, true}, {true, true, false}};
  for (const SubCrackerCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "destroy " << c.destroySubCracker << ", image "
                                    << c.imageShells << ", second child " << c.withSecondChild);
    MultiShot scene(2, c.imageShells, c.withSecondChild);
    scene.abcd->DestroySubCracker = c.destroySubCracker;
    scene.finish();
    scene.abcd->ExplodeHere();
    engine::SceneObject& shell = *scene.shells[0];
    EXPECT_TRUE(shell.activeSelf()) << "the shell is still shown";
    // The cast gives both branches one pointer type, as pointers to two unrelated component
    // classes have none in common.
    engine::Component* picture =
        c.imageShells ? static_cast<engine::Component*>(shell.getComponent<engine::Image>())
                      : shell.getComponent<engine::MeshRenderer>();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->enabled(), !c.destroySubCracker);
    EXPECT_FALSE(scene.shells[1]->activeSelf()) << "only the fired shell is touched";
    // The picture is the only component added to a shell, so the front one is the one to check.
    EXPECT_TRUE(scene.shells[1]->components().front()->enabled());
    if (c.withSecondChild) {
      EXPECT_EQ(scene.second->activeSelf(), !c.destroySubCracker);
    }
    EXPECT_TRUE(scene.body_->activeSelf()) << "child 0 holds the shells and stays";
  }
}

}  // namespace
