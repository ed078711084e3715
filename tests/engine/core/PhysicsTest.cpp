/*
 * Checks trigger contacts and pointer picking with two objects: flame, a trigger sphere parked at
 * x = 5, and fuse, a solid unit box at the origin. Tests move the sphere or script the finger,
 * step the harness so that physics and input run, then read the recorders' callbacks back from the
 * journal.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/EngineFixture.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"

namespace {

using enginetest::EngineHarness;
using enginetest::Recorder;
using Journal = std::vector<std::string>;

class PhysicsTest : public ::testing::Test {
 protected:
  // Runs after the member initialisers below have created flame, fuse and the fuse's collider. The
  // two closing frames get the starts and the first physics step over with, and the clear keeps
  // them out of the tests.
  void SetUp() override {
    engine::SceneObject& camera = engine.createObject("camera");
    camera.addComponent<engine::Camera>();
    camera.transform().setPosition({0, 0, 10});

    flame.transform().setPosition({5, 0, 0});
    auto& volume = flame.addComponent<engine::Collider>();
    volume.shape = engine::Collider::Shape::Sphere;
    volume.isTrigger = true;
    flame.addComponent<Recorder>(journal, "flame");
    fuseCollider.size = {1, 1, 1};
    fuse.addComponent<Recorder>(journal, "fuse");
    harness.step(2);
    journal.clear();
  }

  // Runs frames until one physics step has happened (steps are 0.02 s, frames 1/60 s).
  void stepPhysics() { harness.step(2); }

  // The trigger events since the last call, sorted: both objects hear of a contact, in no
  // promised order.
  Journal triggers() { return take({":trigger"}); }
  Journal pointerEvents() { return take({":down", ":drag", ":up"}, false); }

  // Returns the lines that end in one of the suffixes but empties the whole journal, so triggers()
  // also discards waiting pointer events. Pointer events stay unsorted because their order is part
  // of the check.
  Journal take(std::initializer_list<const char*> suffixes, bool sorted = true) {
    Journal out;
    for (const auto& line : journal) {
      for (const char* suffix : suffixes) {
        if (line.ends_with(suffix)) out.push_back(line);
      }
    }
    journal.clear();
    if (sorted) std::sort(out.begin(), out.end());
    return out;
  }

  Journal journal;  // outlives the engine, whose shutdown still reports to it
  EngineHarness harness;
  engine::Engine& engine = harness.engine();
  engine::SceneObject& flame = engine.createObject("flame");
  engine::SceneObject& fuse = engine.createObject("fuse");
  engine::Collider& fuseCollider = fuse.addComponent<engine::Collider>();
};

TEST_F(PhysicsTest, ATriggerFiresOnceWhenAnOverlapBeginsAndAgainAfterItEnds) {
  stepPhysics();
  EXPECT_TRUE(triggers().empty());

  flame.transform().setPosition({0.9F, 0, 0});  // sphere radius 0.5 meets the box's face at 0.5
  stepPhysics();
  EXPECT_EQ(triggers(), (Journal{"flame:trigger", "fuse:trigger"}));
  stepPhysics();
  flame.transform().setPosition({0.8F, 0, 0});
  stepPhysics();
  EXPECT_TRUE(triggers().empty()) << "a lasting contact sends nothing more";

  // A physics step has to run with the shapes apart, or the return to the origin would count as
  // the same lasting contact.
  flame.transform().setPosition({5, 0, 0});
  stepPhysics();
  flame.transform().setPosition({0, 0, 0});
  stepPhysics();
  EXPECT_EQ(triggers(), (Journal{"flame:trigger", "fuse:trigger"}));
}

TEST_F(PhysicsTest, ASwitchedOffColliderIsNeitherTriggeredNorPicked) {
  fuseCollider.setEnabled(false);
  flame.transform().setPosition({0, 0, 0});
  stepPhysics();
  EXPECT_TRUE(triggers().empty());

  harness.finger().press({540, 960});
  harness.step();
  // The flame's sphere lies under the pointer too, so this also shows that a trigger volume is not
  // picked.
  EXPECT_EQ(engine.physics().pressedObject(), nullptr);
  EXPECT_TRUE(pointerEvents().empty());

  fuseCollider.setEnabled(true);
  stepPhysics();
  EXPECT_EQ(triggers(), (Journal{"flame:trigger", "fuse:trigger"}));
}

TEST_F(PhysicsTest, PressDragAndReleaseGoToThePressedObject) {
  // The whole gesture is queued up front and played over four frames: one for the press, two for
  // the drag and one for the release.
  harness.finger().press({540, 960});
  harness.finger().dragTo({700, 960}, 2);
  harness.finger().release();
  harness.step();
  EXPECT_EQ(engine.physics().pressedObject(), &fuse);
  // Drag and release go to the object remembered from the press without a new pick, so they still
  // arrive with its collider off.
  fuseCollider.setEnabled(false);  // as when the lighter is spent while held
  harness.step(3);
  EXPECT_EQ(pointerEvents(), (Journal{"fuse:down", "fuse:drag", "fuse:drag", "fuse:up"}));
  EXPECT_EQ(engine.physics().pressedObject(), nullptr);
}

TEST_F(PhysicsTest, APressBesideEveryColliderPicksNothing) {
  harness.finger().press({10, 10});
  harness.step();
  EXPECT_EQ(engine.physics().pressedObject(), nullptr);
}

}  // namespace
