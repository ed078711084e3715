/*
 * Builds the set-ups from their registered templates and checks the object trees that the ignition
 * and firing code works on. The fixture registers the templates, build() instantiates one by its
 * path, and the free helpers search the resulting tree or read its particles. The earlier tests
 * mostly inspect a freshly built tree, where the order of children matters: the body is child 0 of
 * the root and the burst is child 1 of the body. The later ones show a hidden part by hand, step
 * the engine with seconds() and look at what moved or sprayed, so no fuse has to be lit.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/setups/SetUpTable.h"
#include "engine/EngineFixture.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "game/play/Abcd.h"
#include "game/play/FlameCollide.h"
#include "game/play/MultiFlower.h"
#include "game/play/MultiStringRound.h"

namespace {

using content::Group;
using content::SetUpRow;
using engine::SceneObject;

const SetUpRow& rowOf(int number) {
  return content::setUpTable().at(static_cast<std::size_t>(number));
}

// Walks depth first and adds a parent before its children. Inactive objects are visited as well,
// which the tests need because bursts, blasts and shells are built hidden; a caller that wants
// only what shows must say so in the predicate.
void collect(SceneObject& from, const std::function<bool(SceneObject&)>& wanted,
             std::vector<SceneObject*>& out) {
  if (wanted(from)) out.push_back(&from);
  for (std::size_t i = 0; i < from.transform().childCount(); ++i) {
    collect(from.transform().child(i).object(), wanted, out);
  }
}

std::vector<SceneObject*> objectsUnder(SceneObject& from,
                                       const std::function<bool(SceneObject&)>& wanted) {
  std::vector<SceneObject*> found;
  collect(from, wanted, found);
  return found;
}

// The same vector is handed to each object in turn, so this relies on getComponents adding to it
// and not clearing it.
std::vector<engine::ParticleEffect*> effectsUnder(SceneObject& from) {
  std::vector<engine::ParticleEffect*> effects;
  for (SceneObject* object : objectsUnder(from, [](SceneObject&) { return true; })) {
    object->getComponents(effects);
  }
  return effects;
}

// Accepts a null parent and returns null for a missing child, so child(child(&root, 0), 1) can be
// written in one go and checked with a single ASSERT_NE at the end.
SceneObject* child(SceneObject* parent, std::size_t index) {
  if (parent == nullptr || parent->transform().childCount() <= index) return nullptr;
  return &parent->transform().child(index).object();
}

// Starts inside out, with low at the largest float and high at the lowest, so the first corner
// taken in sets both. If no mesh shows, it stays that way and the check for a base at height 0
// fails.
struct Bounds {
  glm::vec3 low{std::numeric_limits<float>::max()};
  glm::vec3 high{std::numeric_limits<float>::lowest()};
};

// The world box around every mesh that shows (primitives fit the unit cube about their origin).
Bounds visibleBounds(SceneObject& root) {
  Bounds bounds;
  for (SceneObject* object : objectsUnder(root, [](SceneObject& o) {
         return o.activeInHierarchy() && o.getComponent<engine::MeshRenderer>() != nullptr;
       })) {
    // The full matrix is applied to the corners, so tilted and scaled parts are enclosed too. For
    // a round mesh the box can reach a little past the real surface.
    const glm::mat4 toWorld = object->transform().localToWorld();
    for (int corner = 0; corner < 8; ++corner) {
      // Each bit of the counter picks a side on one axis: corner 5 is binary 101, which gives
      // (0.5, -0.5, 0.5).
      const glm::vec3 local((corner & 1) ? 0.5F : -0.5F, (corner & 2) ? 0.5F : -0.5F,
                            (corner & 4) ? 0.5F : -0.5F);
      const glm::vec3 world(toWorld * glm::vec4(local, 1));
      bounds.low = glm::min(bounds.low, world);
      bounds.high = glm::max(bounds.high, world);
    }
  }
  return bounds;
}

// With no simulation or no particles the answer is the lowest float, so a test that asks for a
// minimum height fails instead of passing on nothing.
float highestParticle(const engine::ParticleEffect& effect) {
  float highest = std::numeric_limits<float>::lowest();
  if (effect.simulation() == nullptr) return highest;
  for (const engine::Particle& particle : effect.simulation()->particles()) {
    highest = std::max(highest, particle.position.y);
  }
  return highest;
}

// An effect without a simulation counts as having no particles, which lets callers add up or
// compare counts without a null check.
std::size_t aliveIn(const engine::ParticleEffect& effect) {
  return effect.simulation() != nullptr ? effect.simulation()->aliveCount() : 0;
}

// Each test gets a new fixture and so its own engine. The harness is a member, so it exists before
// the constructor's body registers the set-ups with it.
class SetUpTemplates : public testing::Test {
 protected:
  SetUpTemplates() { content::registerSetUps(engine()); }

  engine::Engine& engine() { return harness_.engine(); }
  // Turns seconds into whole frames at 60 a second. Adding 0.5 rounds to the nearest frame, so 0.1
  // gives 6 frames even if the product falls a hair short of 6.
  void seconds(double time) { harness_.step(static_cast<int>(time * 60 + 0.5)); }

  SceneObject& build(int number) { return engine().instantiate(content::setUpPath(number)); }

  // Gives null both when no object carries the tag and when several do, so a non-null result means
  // exactly one fuse.
  static SceneObject* fuseOf(SceneObject& root) {
    const auto fuses = objectsUnder(root, [](SceneObject& o) { return o.compareTag("string"); });
    return fuses.size() == 1 ? fuses.front() : nullptr;
  }

 private:
  enginetest::EngineHarness harness_;
};

// A failed ASSERT leaves the whole test, so the set-ups after it go unchecked in that run; a
// failed EXPECT lets the loop carry on. That is why ASSERT guards the pointers that later lines
// use.
TEST_F(SetUpTemplates, EveryNumberBuildsARootStandingAtItsOwnOrigin) {
  for (int n = 0; n < content::kSetUpCount; ++n) {
    SCOPED_TRACE("set-up " + std::to_string(n));
    ASSERT_TRUE(engine().resources().hasTemplate(content::setUpPath(n)));
    SceneObject& root = build(n);
    EXPECT_EQ(root.name(), "Cracker-" + std::to_string(n));
    EXPECT_EQ(root.transform().parent(), nullptr);
    EXPECT_EQ(root.transform().localPosition(), glm::vec3(0));
    EXPECT_EQ(root.transform().localScale(), glm::vec3(1));
    // On its ground plane, and a size the camera frames well from about 12 units.
    const Bounds bounds = visibleBounds(root);
    EXPECT_NEAR(bounds.low.y, 0, 1e-4F);
    EXPECT_GE(bounds.high.y, 0.3F);
    EXPECT_LE(bounds.high.y, 1.5F);
  }
}

// These positions are fixed by index, not by name: the burst is the second child of the body, and
// a fountain's blast is the second child of the root. Inserting a child ahead of either one breaks
// the lookup.
TEST_F(SetUpTemplates, BodyBurstAndBlastSitWhereTheIgnitionLooksForThem) {
  for (int n = 0; n < content::kSetUpCount; ++n) {
    SCOPED_TRACE("set-up " + std::to_string(n));
    SceneObject& root = build(n);
    SceneObject* body = child(&root, 0);
    ASSERT_NE(body, nullptr);
    const auto* renderer = body->getComponent<engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_TRUE(renderer->enabled());
    EXPECT_NE(renderer->material, nullptr);
    EXPECT_TRUE(body->activeSelf());

    SceneObject* burst = child(body, 1);
    ASSERT_NE(burst, nullptr);
    // The burst is built hidden and its effects play on awake, so making it active is all it takes
    // to set it off.
    EXPECT_FALSE(burst->activeSelf());
    const auto burstEffects = effectsUnder(*burst);
    EXPECT_FALSE(burstEffects.empty());
    for (const auto* effect : burstEffects)
      EXPECT_TRUE(effect->playOnAwake);

    if (rowOf(n).group == Group::FountainAndBlast) {
      // The fountain's own effect is the one stopped when its time is up: it must run on.
      const auto* jet = burst->getComponent<engine::ParticleEffect>();
      ASSERT_NE(jet, nullptr);
      EXPECT_TRUE(jet->settings.looping);
      // The blast hangs from the root beside the body, not under it, so it has its own active
      // state, and it too must start hidden.
      SceneObject* blast = child(&root, 1);
      ASSERT_NE(blast, nullptr);
      EXPECT_FALSE(blast->activeSelf());
      EXPECT_FALSE(effectsUnder(*blast).empty());
    }
  }
}

TEST_F(SetUpTemplates, EachSetUpHasOneFuseOfTheKindItsNumberNeeds) {
  for (int n = 0; n < content::kSetUpCount; ++n) {
    SCOPED_TRACE("set-up " + std::to_string(n));
    const SetUpRow& row = rowOf(n);
    SceneObject& root = build(n);
    SceneObject* fuse = fuseOf(root);
    ASSERT_NE(fuse, nullptr) << "exactly one object tagged \"string\"";
    const auto* collider = fuse->getComponent<engine::Collider>();
    ASSERT_NE(collider, nullptr);
    // The fuse must be a solid, enabled collider on a visible object, while the spark under it
    // waits hidden.
    EXPECT_FALSE(collider->isTrigger);
    EXPECT_TRUE(collider->enabled());
    EXPECT_NE(fuse->getComponent<engine::MeshRenderer>(), nullptr);
    EXPECT_TRUE(fuse->activeInHierarchy());
    SceneObject* spark = child(fuse, 0);
    ASSERT_NE(spark, nullptr);
    EXPECT_FALSE(spark->activeSelf());
    EXPECT_FALSE(effectsUnder(*spark).empty());

    const auto holders =
        objectsUnder(root, [](SceneObject& o) { return o.name() == "StringParent"; });
    const bool holder = game::FlameCollide::hasFuseHolder(n);
    // A holder where none belongs is as much a failure as a missing one, hence the exact count of
    // 1 or 0.
    ASSERT_EQ(holders.size(), holder ? 1U : 0U);
    if (!holder) continue;
    ASSERT_EQ(fuse->transform().parent(), &holders.front()->transform());
    const glm::vec3 scale = holders.front()->transform().localScale();
    // Wheels burn down along y and the other holders along z. A holder scale of 0.6 must therefore
    // read (1, 0.6, 1) on a wheel and (1, 1, 0.6) elsewhere.
    const int axis = row.group == Group::SpinningWheel ? 1 : 2;
    for (int i = 0; i < 3; ++i) {
      EXPECT_FLOAT_EQ(scale[i], i == axis ? row.holderScale : 1.0F) << "axis " << i;
    }
  }
}

TEST_F(SetUpTemplates, TheFuseStartsHighOnTheCrackerAndReachesUpTowardTheCamera) {
  for (int n = 0; n < content::kSetUpCount; ++n) {
    SCOPED_TRACE("set-up " + std::to_string(n));
    SceneObject& root = build(n);
    SceneObject* fuse = fuseOf(root);
    ASSERT_NE(fuse, nullptr);
    const bool burnsOnY = rowOf(n).group == Group::SpinningWheel;
    // Half a unit along the burning axis is the end face of a unit mesh, so transforming it and
    // its opposite gives the two ends of the fuse in world space, with the holder's scale and any
    // tilt included.
    const glm::vec3 along = burnsOnY ? glm::vec3(0, 0.5F, 0) : glm::vec3(0, 0, 0.5F);
    const glm::vec3 tip = fuse->transform().transformPoint(along);
    const glm::vec3 end = fuse->transform().transformPoint(-along);
    EXPECT_GT(tip.z, end.z + 0.1F) << "points toward the camera";
    EXPECT_GT(tip.y, end.y + 0.05F) << "points up";
    EXPECT_GT(tip.z, 0.15F);
    const Bounds bounds = visibleBounds(root);
    // The tip has to lie in the top two fifths of the cracker: if the highest mesh reaches 1.5,
    // the tip must be at 0.9 or above.
    EXPECT_GE(tip.y, 0.6F * bounds.high.y);

    // What the flame has to touch: a slim stick about 0.08 thick and 0.2 to 0.35 long.
    const engine::Box reach = fuse->getComponent<engine::Collider>()->worldBox();
    // Doubling the half extents gives full sizes. They are read along the fuse's own axes, since a
    // box aligned to the world around a stick that leans this much would be far thicker than 0.08.
    const glm::vec3 extent = reach.halfExtents * 2.0F;
    const float length = burnsOnY ? extent.y : extent.z;
    const float width = burnsOnY ? extent.z : extent.y;
    EXPECT_NEAR(extent.x, 0.08F, 1e-3F);
    EXPECT_NEAR(width, 0.08F, 1e-3F);
    EXPECT_GE(length, 0.2F);
    EXPECT_LE(length, 0.35F);
  }
}

TEST_F(SetUpTemplates, MultiShotsCarryTheirVolleyOfShells) {
  for (int n = 0; n < content::kSetUpCount; ++n) {
    SCOPED_TRACE("set-up " + std::to_string(n));
    const SetUpRow& row = rowOf(n);
    SceneObject& root = build(n);
    auto* volley = root.getComponent<game::Abcd>();
    if (row.group != Group::MultiShot) {
      EXPECT_EQ(volley, nullptr);
      continue;
    }
    ASSERT_NE(volley, nullptr);
    EXPECT_EQ(volley->parentObj.get(), &root);
    SceneObject* shells = volley->bodyParent.get();
    ASSERT_NE(shells, nullptr);
    // The range from 3 to 12 is checked apart from the row's own figure, so a row and a build that
    // agree on a bad count still fail.
    const std::size_t count = shells->transform().childCount();
    EXPECT_GE(count, 3U);
    EXPECT_LE(count, 12U);
    EXPECT_EQ(count, static_cast<std::size_t>(row.shells));
    for (std::size_t i = 0; i < count; ++i) {
      SceneObject& shell = shells->transform().child(i).object();
      EXPECT_FALSE(shell.activeSelf());
      EXPECT_NE(shell.getComponent<engine::MeshRenderer>(), nullptr);
      const auto* trail = shell.getComponent<engine::ParticleEffect>();
      ASSERT_NE(trail, nullptr);
      EXPECT_TRUE(trail->playOnAwake);
    }
    EXPECT_EQ(volley->antiSequence, row.antiSequence);
    EXPECT_EQ(volley->DestroySubCracker, row.destroySubCracker);
    if (row.destroySubCracker) {
      // The part the first shell takes away, and not the shells themselves.
      SceneObject* lid = child(&root, 1);
      ASSERT_NE(lid, nullptr);
      EXPECT_NE(lid, shells);
      EXPECT_TRUE(lid->activeSelf());
      EXPECT_NE(lid->getComponent<engine::MeshRenderer>(), nullptr);
    }
    // A row value of zero or less means the default is expected: a clrWait of 0 must come out as 4
    // seconds, and a delayBetweenExplosn of 0 as 0.2.
    EXPECT_FLOAT_EQ(volley->clrWait, row.clrWait > 0 ? row.clrWait : 4.0F);
    EXPECT_FLOAT_EQ(volley->delayBetweenExplosn,
                    row.delayBetweenExplosn > 0 ? row.delayBetweenExplosn : 0.2F);
  }
}

TEST_F(SetUpTemplates, WheelsHaveEveryPartTheirSequenceWorksOn) {
  for (int n = 0; n < content::kSetUpCount; ++n) {
    SCOPED_TRACE("set-up " + std::to_string(n));
    const SetUpRow& row = rowOf(n);
    SceneObject& root = build(n);
    auto* sequence = root.getComponent<game::MultiStringRound>();
    // The spinner is searched for down the tree because it may sit below the root, whereas the
    // sequence must be on the root itself.
    auto* spinner = root.getComponentInChildren<game::MultiFlower>();
    if (row.group != Group::SpinningWheel) {
      EXPECT_EQ(sequence, nullptr);
      EXPECT_EQ(spinner, nullptr);
      continue;
    }
    ASSERT_NE(sequence, nullptr);
    ASSERT_NE(spinner, nullptr);
    EXPECT_FLOAT_EQ(spinner->IncreaseSpeed, row.increaseSpeed);
    // These references are checked before use, as the lines below follow each of them except
    // stringBurn.
    ASSERT_TRUE(sequence->stringBurn);
    ASSERT_TRUE(sequence->flowerParti);
    ASSERT_TRUE(sequence->Explosion);
    ASSERT_TRUE(sequence->Chakri);
    ASSERT_TRUE(sequence->Stick);
    EXPECT_FALSE(sequence->flowerParti->activeSelf());
    EXPECT_NE(sequence->flowerParti->getComponent<engine::ParticleEffect>(), nullptr);
    EXPECT_FALSE(sequence->Explosion->activeSelf());
    EXPECT_TRUE(sequence->Chakri->activeSelf());
    EXPECT_TRUE(sequence->Stick->activeSelf());
    // The sparks turn with the wheel; the explosion outlives the wheel and the stick it hides.
    EXPECT_TRUE(sequence->flowerParti->transform().isDescendantOf(sequence->Chakri->transform()));
    // The spinner may sit on the wheel or on something beneath it; both are accepted.
    EXPECT_TRUE(spinner->object().transform().isDescendantOf(sequence->Chakri->transform()) ||
                &spinner->object() == sequence->Chakri.get());
    EXPECT_FALSE(sequence->Explosion->transform().isDescendantOf(sequence->Chakri->transform()));
    EXPECT_FALSE(sequence->Explosion->transform().isDescendantOf(sequence->Stick->transform()));
  }
}

TEST_F(SetUpTemplates, ShowingTheBurstSetsOffEveryEffectInIt) {
  for (int n = 0; n < content::kSetUpCount; ++n) {
    SCOPED_TRACE("set-up " + std::to_string(n));
    SceneObject& root = build(n);
    SceneObject* burst = child(child(&root, 0), 1);
    ASSERT_NE(burst, nullptr);
    const auto effects = effectsUnder(*burst);
    // Nothing may play while the burst is hidden, otherwise the check after showing it would prove
    // nothing.
    for (const auto* effect : effects)
      EXPECT_FALSE(effect->isPlaying());
    burst->setActive(true);
    seconds(0.1);
    std::size_t alive = 0;
    for (const auto* effect : effects) {
      EXPECT_TRUE(effect->isPlaying());
      // The particles are added up over the whole burst, so a single effect may still be empty
      // after 6 frames as long as another has begun.
      alive += aliveIn(*effect);
    }
    // Looks under the root and not just the burst, so the pools of sparks, trails and blasts are
    // held to the same limits.
    for (const auto* effect : effectsUnder(root)) {
      EXPECT_GT(effect->settings.maxParticles, 0);
      EXPECT_LE(effect->settings.maxParticles, 2000);
    }
    EXPECT_GT(alive, 0U);
    engine().destroy(root);
  }
}

TEST_F(SetUpTemplates, AFountainSpraysUntilStoppedAndThenDiesDown) {
  // The numbers are written out here and in the tests below, so moving a group to other numbers in
  // the table means changing these ranges as well.
  for (int n = 25; n <= 30; ++n) {
    SCOPED_TRACE("set-up " + std::to_string(n));
    SceneObject& root = build(n);
    SceneObject* fountain = child(child(&root, 0), 1);
    ASSERT_NE(fountain, nullptr);
    fountain->setActive(true);
    // After 384 frames the jet must still be emitting, which shows that it runs until told to stop
    // and not for a set time.
    seconds(6.4);
    auto* jet = fountain->getComponentInChildren<engine::ParticleEffect>();
    ASSERT_NE(jet, nullptr);
    EXPECT_TRUE(jet->isEmitting());
    EXPECT_GT(aliveIn(*jet), 100U);
    EXPECT_GT(highestParticle(*jet), 0.8F) << "a fountain well above the pot";
    // Stopping ends the emission, and the particles already in the air live out their time. The
    // stop is called on this one jet, yet 210 frames later no effect under the fountain may still
    // be playing.
    jet->stop();
    seconds(3.5);
    for (const auto* effect : effectsUnder(*fountain))
      EXPECT_FALSE(effect->isPlaying());
    engine().destroy(root);
  }
}

TEST_F(SetUpTemplates, ASkyShotClimbsAndBurstsHighOverTheSquare) {
  for (int n = 31; n <= 41; ++n) {
    SCOPED_TRACE("set-up " + std::to_string(n));
    SceneObject& root = build(n);
    SceneObject* rocket = child(child(&root, 0), 1);
    ASSERT_NE(rocket, nullptr);
    // Taken before the rocket is shown, because showing it starts the climb that the later heights
    // are measured from.
    const float start = rocket->transform().position().y;
    rocket->setActive(true);
    seconds(1.0);
    const float midway = rocket->transform().position().y;
    EXPECT_GT(midway, start + 2.0F);
    // Brings the total to 2.4 seconds, by which time the climb is over and the stars are out.
    seconds(1.4);
    EXPECT_GT(rocket->transform().position().y, start + 4.5F);
    // The rocket is shrunk to almost nothing and not deactivated, because the burst is its child
    // and would be hidden along with it.
    EXPECT_LT(rocket->transform().lossyScale().y, 0.01F) << "the spent rocket is gone";
    SceneObject* burst = rocket->transform().findChild("Burst") != nullptr
                             ? &rocket->transform().findChild("Burst")->object()
                             : nullptr;
    ASSERT_NE(burst, nullptr);
    const auto* stars = burst->getComponent<engine::ParticleEffect>();
    ASSERT_NE(stars, nullptr);
    EXPECT_GT(aliveIn(*stars), 20U);
    EXPECT_GT(highestParticle(*stars), 5.0F);
    engine().destroy(root);
  }
}

TEST_F(SetUpTemplates, AMultiShotShellClimbsAndOpensInTheSky) {
  for (int n = 42; n <= 46; ++n) {
    SCOPED_TRACE("set-up " + std::to_string(n));
    SceneObject& root = build(n);
    SceneObject* shells = root.getComponent<game::Abcd>()->bodyParent.get();
    ASSERT_NE(shells, nullptr);
    seconds(0.1);  // the volley hides its shells when it starts
    // Any shell can be flown alone by making it active. It has to wait until the volley has hidden
    // its shells, or that step would hide this one again.
    SceneObject& last = shells->transform().child(shells->transform().childCount() - 1).object();
    EXPECT_FALSE(last.activeSelf());
    last.setActive(true);
    seconds(2.2);
    EXPECT_GT(last.transform().position().y, 3.0F);
    // The shell's own effect is its trail, so the burst has to be fetched from the shell's first
    // child.
    SceneObject& star = last.transform().child(0).object();
    const auto* burst = star.getComponent<engine::ParticleEffect>();
    ASSERT_NE(burst, nullptr);
    EXPECT_GT(aliveIn(*burst), 10U);
    EXPECT_GT(highestParticle(*burst), 3.0F);
    engine().destroy(root);
  }
}

TEST_F(SetUpTemplates, AWheelsSparksAndExplosionFireWhenShown) {
  for (int n = 49; n <= 51; ++n) {
    SCOPED_TRACE("set-up " + std::to_string(n));
    SceneObject& root = build(n);
    auto* sequence = root.getComponent<game::MultiStringRound>();
    ASSERT_NE(sequence, nullptr);
    // The parts are shown straight through the sequence's references, so the effects are tried
    // without running the burn that would normally lead up to them.
    sequence->flowerParti->setActive(true);
    seconds(0.5);
    const auto jets = effectsUnder(*sequence->flowerParti);
    // The count is fixed at two and each jet must be spraying after 30 frames, so one busy jet
    // cannot cover for an idle one.
    ASSERT_EQ(jets.size(), 2U);
    for (const auto* jet : jets)
      EXPECT_GT(aliveIn(*jet), 50U);
    sequence->Explosion->setActive(true);
    seconds(0.1);
    for (const auto* effect : effectsUnder(*sequence->Explosion))
      EXPECT_TRUE(effect->isPlaying());
    engine().destroy(root);
  }
}

}  // namespace
