#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/string_cast.hpp>

#include "engine/EngineFixture.h"
#include "engine/core/MathUtil.h"

namespace {

using engine::Transform;
using enginetest::EngineHarness;

// The world matrix as the chain of local placements gives it, computed afresh every time.
glm::mat4 uncachedWorld(const Transform& transform) {
  const glm::mat4 local = glm::translate(glm::mat4(1), transform.localPosition()) *
                          glm::mat4_cast(transform.localRotation()) *
                          glm::scale(glm::mat4(1), transform.localScale());
  return transform.parent() != nullptr ? uncachedWorld(*transform.parent()) * local : local;
}

// grandparent -> parent -> child -> grandchild, and a second root to move things under; every
// level placed off the origin, turned and scaled, so that each change shows in the matrices.
struct Hierarchy {
  Hierarchy() {
    grandchild.setParent(&child, false);
    child.setParent(&parent, false);
    parent.setParent(&grandparent, false);
    for (std::size_t i = 0; i < all.size(); ++i) {
      const auto k = static_cast<float>(i + 1);
      all[i]->setLocalPosition({k, -2 * k, 0.5F * k});
      all[i]->setLocalRotation(engine::eulerDegrees({10 * k, 25 * k, -15 * k}));
      all[i]->setLocalScale({1 + 0.1F * k, 1 - 0.05F * k, 1 + 0.2F * k});
    }
  }

  // Reads every matrix, so that each is cached before the change under test.
  void readAll() const {
    for (const Transform* t : all)
      (void)t->localToWorld();
  }

  void expectUncached() const {
    for (const Transform* t : all) {
      SCOPED_TRACE(t->object().name());
      const glm::mat4 expected = uncachedWorld(*t);
      EXPECT_EQ(t->localToWorld(), expected)
          << glm::to_string(t->localToWorld()) << " against " << glm::to_string(expected);
      EXPECT_EQ(t->worldToLocal(), glm::inverse(expected));
      EXPECT_EQ(t->transformPoint({1, 2, 3}), glm::vec3(expected * glm::vec4(1, 2, 3, 1)));
      const glm::vec3 placed =
          t->parent() != nullptr
              ? glm::vec3(uncachedWorld(*t->parent()) * glm::vec4(t->localPosition(), 1))
              : t->localPosition();
      EXPECT_EQ(t->position(), placed);
    }
  }

  EngineHarness harness;
  engine::Engine& engine = harness.engine();
  Transform& grandparent = engine.createObject("grandparent").transform();
  Transform& parent = engine.createObject("parent").transform();
  Transform& child = engine.createObject("child").transform();
  Transform& grandchild = engine.createObject("grandchild").transform();
  Transform& other = engine.createObject("other").transform();
  const std::array<Transform*, 5> all{&grandparent, &parent, &child, &grandchild, &other};
};

// Every matrix is read before each change, so a change that fails to reach a cached matrix below
// it shows as a stale one. The cases run in turn on one hierarchy, each on what the ones before
// left, as changes pile up in a game.
TEST(WorldMatrixTest, EveryChangeAtOrAboveATransformReachesItsCachedMatrix) {
  struct Case {
    std::string what;
    std::function<void(Hierarchy&)> change;
    // One whose world matrix the change moves; none where it keeps world placements.
    std::function<const Transform*(const Hierarchy&)> moved;
  };
  const auto grandchild = [](const Hierarchy& h) { return &h.grandchild; };
  const auto parent = [](const Hierarchy& h) { return &h.parent; };
  const std::vector<Case> cases = {
      {"parent's local position",
       [](Hierarchy& h) {
         h.parent.setLocalPosition({4, 5, -6});
       },
       grandchild},
      {"parent's local rotation",
       [](Hierarchy& h) {
         h.parent.setLocalRotation(engine::eulerDegrees({0, 90, 30}));
       },
       grandchild},
      {"parent's local scale",
       [](Hierarchy& h) {
         h.parent.setLocalScale({2, 0.5F, 3});
       },
       grandchild},
      {"grandparent's world position",
       [](Hierarchy& h) {
         h.grandparent.setPosition({-7, 1, 2});
       },
       grandchild},
      {"parent's world position",
       [](Hierarchy& h) {
         h.parent.setPosition({3, 3, 3});
       },
       grandchild},
      {"parent's world rotation",
       [](Hierarchy& h) {
         h.parent.setRotation(engine::eulerDegrees({45, 0, 0}));
       },
       grandchild},
      {"parent turned",
       [](Hierarchy& h) {
         h.parent.rotate({0, 0, 30});
       },
       grandchild},
      {"parent looking at a point",
       [](Hierarchy& h) {
         h.parent.lookAt({10, -4, 8});
       },
       grandchild},
      {"child's own position",
       [](Hierarchy& h) {
         h.child.setLocalPosition({0, 9, 0});
       },
       grandchild},
      {"child moved under the other root, keeping its place",
       [](Hierarchy& h) { h.child.setParent(&h.other, true); }, nullptr},
      {"the other root moved",
       [](Hierarchy& h) {
         h.other.setLocalPosition({1, 1, 1});
       },
       grandchild},
      {"child moved back under the parent, keeping its local values",
       [](Hierarchy& h) { h.child.setParent(&h.parent, false); }, grandchild},
      {"child moved to the root", [](Hierarchy& h) { h.child.setParent(nullptr, true); }, nullptr},
      {"child scaled at the root",
       [](Hierarchy& h) {
         h.child.setLocalScale({3, 3, 3});
       },
       grandchild},
      {"parent moved under the other root",
       [](Hierarchy& h) { h.parent.setParent(&h.other, false); }, parent},
      {"grandchild moved straight under the grandparent",
       [](Hierarchy& h) { h.grandchild.setParent(&h.grandparent, false); }, grandchild},
      {"the other root moved under the grandchild, then the grandparent scaled",
       [](Hierarchy& h) {
         h.other.setParent(&h.grandchild, false);
         h.readAll();
         h.grandparent.setLocalScale({0.5F, 0.5F, 0.5F});
       },
       parent},
  };
  Hierarchy h;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    h.readAll();
    const glm::mat4 before = c.moved ? c.moved(h)->localToWorld() : glm::mat4(1);
    c.change(h);
    h.expectUncached();
    if (c.moved) {
      EXPECT_NE(c.moved(h)->localToWorld(), before) << "the case is meant to move it";
    }
  }
}

// A change below a transform, or beside it, leaves its cached matrix as it was.
TEST(WorldMatrixTest, AChangeBelowOrBesideLeavesTheMatrixAsItWas) {
  Hierarchy h;
  h.readAll();
  const glm::mat4 parentBefore = h.parent.localToWorld();
  const glm::mat4 otherBefore = h.other.localToWorld();
  h.child.setLocalPosition({8, 8, 8});
  h.grandchild.setParent(&h.other, true);
  EXPECT_EQ(h.parent.localToWorld(), parentBefore);
  EXPECT_EQ(h.other.localToWorld(), otherBefore);
  h.expectUncached();
}

}  // namespace
