/*
 * Compares the placement, overlap and ray cast functions for spheres and turned boxes with results
 * worked out by hand. Each test fills a table of named cases and sends it through one loop, with
 * SCOPED_TRACE putting the case name into a failure message. Overlap cases run in both argument
 * orders, and contact without penetration counts as overlapping. Ray cases go through expectHits,
 * which takes the cast as a callable so that spheres and boxes share it. Many cases come in pairs
 * just either side of a boundary, so a changed number can make a case stop testing what its name
 * says.
 */
#include "engine/physics/Shapes.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

namespace engine {
namespace {

// For a cube of half extent 1, these are the distances from its center to an edge and to a corner.
const float kRootTwo = std::sqrt(2.0f);
const float kRootThree = std::sqrt(3.0f);

glm::quat aboutAxis(float degrees, glm::vec3 axis) {
  return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

// The rotation that turns direction `from` onto direction `to`.
glm::quat turning(glm::vec3 from, glm::vec3 to) {
  // Both directions need unit length before the dot product below can be read as the cosine of the
  // angle between them.
  from = glm::normalize(from);
  to = glm::normalize(to);
  // Parallel or opposite directions have a zero cross product, and normalizing that gives NaN, so
  // callers must pass directions that differ in line. The corner case below passes (1,1,1) and
  // (0,-1,0): the cosine is -0.577 and the turn about 125 degrees.
  return glm::angleAxis(std::acos(glm::dot(from, to)), glm::normalize(glm::cross(from, to)));
}

// The size is half the edge length, so a cube at the origin with half = 1 spans -1 to 1 on each
// axis. The default rotation is the identity, with w written first.
Box cube(glm::vec3 center, float half, glm::quat rotation = {1, 0, 0, 0}) {
  return Box{center, glm::vec3(half), rotation};
}

void expectNear(glm::vec3 actual, glm::vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f);
  EXPECT_NEAR(actual.y, expected.y, 1e-5f);
  EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

TEST(ShapesToWorld, SphereTakesPlacementAndLargestScale) {
  // The radius follows the scale factor of largest magnitude, sign dropped: 0.5 * |-3| = 1.5. The
  // center lies on the X axis, so only the factor 2 moves it.
  const Sphere local{{1, 0, 0}, 0.5f};
  const Sphere world = toWorld(local, {0, 1, 0}, aboutAxis(90, {0, 0, 1}), {2, -3, 1});
  expectNear(world.center, {0, 3, 0});  // scaled to (2,0,0), turned onto +Y, then moved
  EXPECT_NEAR(world.radius, 1.5f, 1e-6f);

  // A negative scale mirrors the center, 1 * -4 = -4, but must not produce a negative radius: 0.5
  // * 4 = 2.
  const Sphere mirrored = toWorld(local, {0, 0, 0}, {1, 0, 0, 0}, {-4, 1, 1});
  expectNear(mirrored.center, {-4, 0, 0});
  EXPECT_NEAR(mirrored.radius, 2.0f, 1e-6f);
}

TEST(ShapesToWorld, BoxScalesPerAxisAndComposesRotation) {
  // The extents are scaled by the box's own axis index even though the box is turned within its
  // object: {1,2,3} times the magnitudes of {2,0.5,-1} gives {2,1,3}. The -1 flips the center's z
  // but leaves the extent positive.
  const Box local{{0, 0, 2}, {1, 2, 3}, aboutAxis(90, {0, 1, 0})};
  const glm::quat objectRotation = aboutAxis(90, {1, 0, 0});
  const Box world = toWorld(local, {10, 0, 0}, objectRotation, {2, 0.5f, -1});
  expectNear(world.center, {10, 2, 0});  // (0,0,-2) turned about X onto +Y
  expectNear(world.halfExtents, {2, 1, 3});
  // The object's rotation stands on the left so that the box's local rotation is applied first.
  // The absolute dot product below accepts q and -q alike, since both are the same rotation.
  const glm::quat expected = objectRotation * local.rotation;
  EXPECT_NEAR(std::abs(glm::dot(world.rotation, expected)), 1.0f, 1e-6f);
}

// Shared head of the overlap tables. The derived structs stay aggregates, so a row nests the base
// in its own braces: {{name, overlapping}, first shape, second shape}.
struct OverlapCase {
  const char* name;
  bool overlapping;
};

struct SpherePair : OverlapCase {
  Sphere a;
  Sphere b;
};

TEST(ShapesOverlap, SphereSphere) {
  // Radii 1 and 2 touch at a center distance of exactly 3, which must count as overlap, while 3.01
  // must not. On the diagonal each axis differs by only 1.2, but the distance is 1.2 * sqrt(3) =
  // 2.08, more than the radii's sum of 2.
  const std::vector<SpherePair> cases = {
      {{"apart", false}, {{0, 0, 0}, 1}, {{3.01f, 0, 0}, 2}},
      {{"touching", true}, {{0, 0, 0}, 1}, {{0, 3, 0}, 2}},
      {{"crossing", true}, {{1, 1, 1}, 1}, {{2, 2, 2}, 1}},
      {{"inside", true}, {{0, 0, 0}, 5}, {{1, 0, 0}, 0.5f}},
      {{"apart on a diagonal", false}, {{0, 0, 0}, 1}, {{1.2f, 1.2f, 1.2f}, 1}},
  };
  for (const SpherePair& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(overlaps(c.a, c.b), c.overlapping);
    EXPECT_EQ(overlaps(c.b, c.a), c.overlapping);
  }
}

struct SphereBoxPair : OverlapCase {
  Sphere sphere;
  Box box;
};

TEST(ShapesOverlap, SphereBox) {
  const Box unit = cube({0, 0, 0}, 1);
  // Turned 45 degrees about Z: its corners reach out to sqrt(2) along X and Y.
  const Box diamond = cube({0, 0, 0}, 1, aboutAxis(45, {0, 0, 1}));
  // From (1.5,1.5,0) the nearest edge point is (1,1,0), a gap of 0.707, so radius 0.7 misses and
  // 0.72 hits. From (2,2,2) the corner is 1.732 away, between 1.7 and 1.74. The diamond's corner
  // at x = 1.414 leaves 0.586 to a sphere center at x = 2, within its radius of 0.6.
  const std::vector<SphereBoxPair> cases = {
      {{"apart off a face", false}, {{2.6f, 0, 0}, 1.5f}, unit},
      {{"touching a face", true}, {{0, -3, 0}, 2}, unit},
      {{"center inside", true}, {{0.2f, 0.3f, -0.4f}, 0.1f}, unit},
      {{"box inside sphere", true}, {{0, 0, 0}, 10}, unit},
      // Near an edge the gap is to the edge, not to either face plane.
      {{"apart near an edge", false}, {{1.5f, 1.5f, 0}, 0.7f}, unit},
      {{"over an edge", true}, {{1.5f, 1.5f, 0}, 0.72f}, unit},
      {{"apart near a corner", false}, {{2, 2, 2}, 1.7f}, unit},
      {{"over a corner", true}, {{2, 2, 2}, 1.74f}, unit},
      {{"rotated corner reaches", true}, {{2, 0, 0}, 0.6f}, diamond},
      {{"rotated faces fall short", false}, {{1.5f, 1.5f, 0}, 0.6f}, diamond},
      {{"moved box", true}, {{10, 0, 0}, 0.5f}, cube({9, 0.2f, 0}, 0.5f)},
      {{"moved box apart", false}, {{10, 0, 0}, 0.5f}, cube({8.9f, 0, 0}, 0.5f)},
  };
  for (const SphereBoxPair& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(overlaps(c.sphere, c.box), c.overlapping);
    EXPECT_EQ(overlaps(c.box, c.sphere), c.overlapping);
  }
}

struct BoxPair : OverlapCase {
  Box a;
  Box b;
};

TEST(ShapesOverlap, BoxBox) {
  const glm::quat identity{1, 0, 0, 0};
  // A tilted so that its top is an edge along X at y = sqrt(2); B tilted so that its bottom is
  // an edge along Z. Stacked, the edges cross; only the axis X cross Z (= Y) can part them, and
  // they part once the gap between the centers exceeds 2 sqrt(2).
  const glm::quat ridgeAlongX = aboutAxis(45, {1, 0, 0});
  const glm::quat ridgeAlongZ = aboutAxis(45, {0, 0, 1});
  // A corner of B pointing straight down at A's top face (y = 1) from sqrt(3) above B's center.
  const glm::quat cornerDown = turning({1, 1, 1}, {0, -1, 0});
  // Shared arbitrary orientation: every edge pair is parallel.
  const glm::quat skew = glm::normalize(aboutAxis(33, {1, 2, 3}) * aboutAxis(-71, {0, 1, 0}));
  // Multiplied on the right of skew, this turns a box within its own skewed frame and swaps its X
  // and Y extents. Extents {1,1.5,0.5} then reach 1.5 along skewed X, which with the other box's
  // 0.5 makes contact at an offset of exactly 2.
  const glm::quat quarterAboutZ = aboutAxis(90, {0, 0, 1});
  // Floats near 80 are about 7.6e-6 apart, so faces placed to touch here may end up a rounding
  // error apart. The overlap test has to absorb that error and still see the 0.01 gap of the
  // neighbouring case.
  const glm::vec3 farAway{-80, -10, 40};
  // The diamond at x = 2.3 has its tip at 2.3 - 1.414 = 0.886, inside the face at 1; at 2.5 the
  // tip stops at 1.086. Crossed edges meet at a center distance of 2.828, between the cutting 2.7
  // and the parted 3.0. The downward corner ends at y = 0.9 or 1.1, either side of the top face at
  // 1. The flat boxes have zero height and share only the edge x = 1.
  const std::vector<BoxPair> cases = {
      {{"apart along X", false}, cube({0, 0, 0}, 1), cube({2.1f, 0, 0}, 1)},
      {{"face to face touching", true}, cube({0, 0, 0}, 1), cube({0, 0, 2}, 1)},
      {{"face to face touching, sizes differ", true},
       Box{{0, 0, 0}, {1, 2, 3}, identity},
       Box{{0, 2.5f, 0}, {4, 0.5f, 4}, identity}},
      {{"overlapping offsets", true}, cube({0, 0, 0}, 1), cube({1.5f, 1.5f, 1.5f}, 1)},
      {{"one inside the other", true}, cube({0, 0, 0}, 5), cube({1, -1, 1}, 0.5f)},
      {{"apart on a diagonal", false}, cube({0, 0, 0}, 1), cube({2.05f, 2.05f, 0}, 1)},
      // Axis-aligned bounds of the diamond overlap A, the diamond itself does not.
      {{"diamond apart beyond a corner", false},
       cube({0, 0, 0}, 1),
       cube({2.3f, 2.3f, 0}, 1, aboutAxis(45, {0, 0, 1}))},
      {{"diamond tip into a face", true},
       cube({0, 0, 0}, 1),
       cube({2.3f, 0, 0}, 1, aboutAxis(45, {0, 0, 1}))},
      {{"diamond tip short of a face", false},
       cube({0, 0, 0}, 1),
       cube({2.5f, 0, 0}, 1, aboutAxis(45, {0, 0, 1}))},
      {{"crossed edges apart", false},
       cube({0, 0, 0}, 1, ridgeAlongX),
       cube({0, 3.0f, 0}, 1, ridgeAlongZ)},
      {{"crossed edges apart, shifted", false},
       cube({0.3f, 0, -0.2f}, 1, ridgeAlongX),
       cube({0, 3.0f, 0.4f}, 1, ridgeAlongZ)},
      {{"crossed edges cutting", true},
       cube({0, 0, 0}, 1, ridgeAlongX),
       cube({0, 2.7f, 0}, 1, ridgeAlongZ)},
      {{"crossed edges touching", true},
       cube({0, 0, 0}, 1, ridgeAlongX),
       cube({0, 2 * kRootTwo, 0}, 1, ridgeAlongZ)},
      {{"corner into a face", true},
       cube({0, 0, 0}, 1),
       cube({0.3f, 0.9f + kRootThree, 0}, 1, cornerDown)},
      {{"corner above a face", false},
       cube({0, 0, 0}, 1),
       cube({0.3f, 1.1f + kRootThree, 0}, 1, cornerDown)},
      {{"parallel edges overlapping", true},
       Box{{0, 0, 0}, {1, 2, 0.5f}, skew},
       Box{skew * glm::vec3(0.5f, 1, 0.25f), {1, 2, 0.5f}, skew}},
      {{"parallel edges touching faces", true},
       cube({0, 0, 0}, 1, skew),
       cube(skew * glm::vec3(2, 0, 0), 1, skew)},
      {{"parallel edges apart", false},
       cube({0, 0, 0}, 1, skew),
       cube(skew * glm::vec3(2.01f, 0.5f, 0), 1, skew)},
      // Rounding in the near-zero edge axes must not report deeply overlapping boxes as apart.
      {{"parallel edges, quarter turned, deep overlap", true},
       Box{{0, 0, 0}, {2.5f, 0.5f, 1}, skew},
       Box{skew * glm::vec3(-0.7f, -2.1f, 0.4f), {4.5f, 1, 3}, skew * aboutAxis(90, {1, 0, 0})}},
      // Placed to touch face to face where coordinates round to about 1e-5.
      {{"touching far from the origin", true},
       Box{farAway, {0.5f, 1, 0.5f}, skew},
       Box{farAway + skew * glm::vec3(2, -0.9f, -0.7f), {1, 1.5f, 0.5f}, skew * quarterAboutZ}},
      {{"apart far from the origin", false},
       Box{farAway, {0.5f, 1, 0.5f}, skew},
       Box{farAway + skew * glm::vec3(2.01f, -0.9f, -0.7f), {1, 1.5f, 0.5f}, skew * quarterAboutZ}},
      {{"flat boxes edge to edge", true},
       Box{{0, 0, 0}, {1, 0, 1}, identity},
       Box{{2, 0, 0}, {1, 0, 1}, identity}},
  };
  for (const BoxPair& c : cases) {
    SCOPED_TRACE(c.name);
    // Swapping the arguments exchanges which box supplies the reference frame, and the answer must
    // not depend on it.
    EXPECT_EQ(overlaps(c.a, c.b), c.overlapping);
    EXPECT_EQ(overlaps(c.b, c.a), c.overlapping);
  }
}

struct RayCase {
  const char* name;
  Ray ray;
  // Distance along the ray to the first contact. No value means a miss, and zero means the ray
  // starts inside the shape or on its surface.
  std::optional<float> expected;
};

void expectHits(const std::vector<RayCase>& cases, auto&& cast) {
  for (const RayCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<float> hit = cast(c.ray);
    // A mismatch leaves this function at once, so the rest of the table is not run. It also
    // guarantees that both optionals hold a value when they are dereferenced below.
    ASSERT_EQ(hit.has_value(), c.expected.has_value());
    if (hit) {
      EXPECT_NEAR(*hit, *c.expected, 1e-4f);
    }
  }
}

TEST(ShapesRaycast, Sphere) {
  const Sphere sphere{{0, 0, 0}, 1};
  // At x = 0.6 the half chord is sqrt(1 - 0.36) = 0.8, so the hit comes at 5 - 0.8 = 4.2. A
  // direction of length 3 must still yield the distance 4, not the parameter 4/3.
  const std::vector<RayCase> cases = {
      {"head on", {{0, 0, -5}, {0, 0, 1}}, 4.0f},
      {"off center", {{0.6f, 0, -5}, {0, 0, 1}}, 4.2f},
      {"tangent", {{1, 0, -5}, {0, 0, 1}}, 5.0f},
      {"just wide", {{1.01f, 0, -5}, {0, 0, 1}}, std::nullopt},
      {"pointing away", {{0, 0, -5}, {0, 0, -1}}, std::nullopt},
      {"from inside", {{0.2f, 0.3f, 0}, {1, 0, 0}}, 0.0f},
      {"from the surface outwards", {{0, 1, 0}, {0, 1, 0}}, 0.0f},
      {"sloppy direction length", {{0, 0, -5}, {0, 0, 3}}, 4.0f},
      {"zero direction outside", {{0, 0, -5}, {0, 0, 0}}, std::nullopt},
      {"diagonal", {{-3, -3, -3}, glm::normalize(glm::vec3(1, 1, 1))}, 3 * kRootThree - 1},
  };
  expectHits(cases, [&](const Ray& ray) { return raycast(ray, sphere); });

  const Sphere moved{{10, 5, 0}, 2};
  // A miss becomes -1, which fails the comparison instead of dereferencing an empty optional.
  EXPECT_NEAR(raycast(Ray{{10, 0, 0}, {0, 1, 0}}, moved).value_or(-1), 3.0f, 1e-5f);
  EXPECT_FALSE(raycast(Ray{{0, 0, 0}, {0, 1, 0}}, moved).has_value());
}

TEST(ShapesRaycast, Box) {
  // Three different half extents, so that mixing up two axes changes the expected distances.
  const Box box{{0, 0, 0}, {1, 2, 3}, {1, 0, 0, 0}};
  // The slanted ray has direction (0.6,0.8,0): it passes x = -1 after 1.67 and y = -2 after 3.75,
  // and the later of the two is the entry. In the corner case the ray leaves the y range at x =
  // -3, before it reaches the box's x range, so it misses.
  const std::vector<RayCase> cases = {
      {"onto the x face", {{-5, 0, 0}, {1, 0, 0}}, 4.0f},
      {"onto the y face", {{0.5f, 7, -1}, {0, -1, 0}}, 5.0f},
      {"onto the z face", {{0, 0, 10}, {0, 0, -1}}, 7.0f},
      {"slanted through a face", {{-2, -5, 0}, glm::normalize(glm::vec3(3, 4, 0))}, 3.75f},
      {"miss beside", {{-5, 2.1f, 0}, {1, 0, 0}}, std::nullopt},
      {"along a face", {{-5, 2, 0}, {1, 0, 0}}, 4.0f},
      {"parallel outside a slab", {{1.5f, -9, 0}, {0, 1, 0}}, std::nullopt},
      {"box behind the origin", {{-5, 0, 0}, {-1, 0, 0}}, std::nullopt},
      {"from inside", {{0.5f, -1, 2}, {0, 0, 1}}, 0.0f},
      {"from inside, slanted", {{0, 0, 0}, glm::normalize(glm::vec3(-1, 1, 1))}, 0.0f},
      {"past a corner", {{-5, 0, 0}, glm::normalize(glm::vec3(1, 1, 0))}, std::nullopt},
      {"sloppy direction length", {{-5, 0, 0}, {0.25f, 0, 0}}, 4.0f},
  };
  expectHits(cases, [&](const Ray& ray) { return raycast(ray, box); });
}

TEST(ShapesRaycast, RotatedAndMovedBox) {
  // Turned 45 degrees about Y: in the y = 0 plane the box is a diamond |x| + |z| <= sqrt(2).
  const Box diamond = cube({0, 0, 0}, 1, aboutAxis(45, {0, 1, 0}));
  const Box movedDiamond = cube({20, -4, 6}, 1, aboutAxis(45, {0, 1, 0}));
  // At x = 1.2 the diamond is only 1.414 - 1.2 = 0.214 deep on either side of z = 0, so the ray
  // from z = -5 hits after 4.786. The square-on ray starts 5 * sqrt(2) from the center and meets
  // the face 1 before it.
  const std::vector<RayCase> cases = {
      {"onto the tip", {{-5, 0, 0}, {1, 0, 0}}, 5 - kRootTwo},
      // An unturned box would be missed here, at x = 1.2.
      {"beside the tip", {{1.2f, 0, -5}, {0, 0, 1}}, 5 - (kRootTwo - 1.2f)},
      {"beyond the tip", {{1.5f, 0, -5}, {0, 0, 1}}, std::nullopt},
      // An unturned box would be hit here, through its corner region.
      {"outside the slanted face", {{-5, 0, 0.99f}, {1, 0, 0}}, 5 - (kRootTwo - 0.99f)},
      {"past the slanted face", {{-5, 0, 1.45f}, {1, 0, 0}}, std::nullopt},
      {"square onto a slanted face",
       {{-5, 0, -5}, glm::normalize(glm::vec3(1, 0, 1))},
       5 * kRootTwo - 1},
  };
  expectHits(cases, [&](const Ray& ray) { return raycast(ray, diamond); });

  // This must equal the center of movedDiamond. Shifting box and ray origins together keeps all
  // expected distances, so the copied table stays valid; directions are not shifted.
  const glm::vec3 offset{20, -4, 6};
  std::vector<RayCase> movedCases = cases;
  for (RayCase& c : movedCases) {
    c.ray.origin += offset;
  }
  expectHits(movedCases, [&](const Ray& ray) { return raycast(ray, movedDiamond); });
}

}  // namespace
}  // namespace engine
