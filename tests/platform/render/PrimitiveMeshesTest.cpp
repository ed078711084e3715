#include "platform/render/PrimitiveMeshes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <map>
#include <set>
#include <tuple>
#include <utility>

namespace {

using engine::MeshData;
using engine::Primitive;

glm::vec3 corner(const MeshData& mesh, std::size_t triangle, int k) {
  return mesh.positions[mesh.indices[triangle * 3 + static_cast<std::size_t>(k)]];
}

// Vertices at one place count as one (seams and flat faces double them).
std::vector<int> weld(const MeshData& mesh) {
  std::map<std::tuple<long, long, long>, int> ids;
  std::vector<int> welded;
  for (const glm::vec3& p : mesh.positions) {
    const auto key =
        std::make_tuple(std::lround(p.x * 1e4), std::lround(p.y * 1e4), std::lround(p.z * 1e4));
    welded.push_back(ids.emplace(key, static_cast<int>(ids.size())).first->second);
  }
  return welded;
}

// Every edge of a closed, consistently wound surface is used once in each direction, and the
// surface of a ball has V - E + F = 2.
void expectClosed(const MeshData& mesh, const char* name) {
  const std::vector<int> id = weld(mesh);
  std::map<std::pair<int, int>, int> directed;
  std::set<int> vertices;
  const std::size_t triangles = mesh.indices.size() / 3;
  for (std::size_t t = 0; t < triangles; ++t) {
    for (int k = 0; k < 3; ++k) {
      const int a = id[mesh.indices[t * 3 + static_cast<std::size_t>(k)]];
      const int b = id[mesh.indices[t * 3 + static_cast<std::size_t>((k + 1) % 3)]];
      ++directed[{a, b}];
      vertices.insert(a);
    }
  }
  int unpaired = 0;
  for (const auto& [edge, uses] : directed) {
    if (uses != 1 || !directed.contains({edge.second, edge.first})) ++unpaired;
  }
  EXPECT_EQ(unpaired, 0) << name;
  const auto edges = static_cast<long>(directed.size() / 2);
  EXPECT_EQ(static_cast<long>(vertices.size()) - edges + static_cast<long>(triangles), 2) << name;
}

// At every level of detail.
TEST(PrimitiveMeshesTest, EveryPrimitiveFillsTheUnitBoxWindingOutwardWithTrueNormals) {
  static_assert(platform::sphereRings(platform::kRoundSegments) == platform::kSphereRings);
  for (const int kS : platform::kRoundLevels) {
    SCOPED_TRACE(kS);
    const int kR = platform::sphereRings(kS);
    const int kSphereVertices = (kR + 1) * (kS + 1);
    const int kDisc = kS + 2;
    struct Case {
      Primitive primitive;
      const char* name;
      int vertices;
      int triangles;
      glm::vec3 low, high;
      bool closed;
      glm::vec3 facing;  // the one normal of a flat primitive, else 0
    };
    const Case cases[] = {
        {Primitive::Box, "box", 24, 12, glm::vec3(-0.5F), glm::vec3(0.5F), true, {}},
        {Primitive::Sphere,
         "sphere",
         kSphereVertices,
         2 * kS * (kR - 1),
         glm::vec3(-0.5F),
         glm::vec3(0.5F),
         true,
         {}},
        {Primitive::Cylinder,
         "cylinder",
         2 * (kS + 1) + 2 * kDisc,
         4 * kS,
         glm::vec3(-0.5F),
         glm::vec3(0.5F),
         true,
         {}},
        {Primitive::Cone,
         "cone",
         2 * (kS + 1) + kDisc,
         2 * kS,
         glm::vec3(-0.5F),
         glm::vec3(0.5F),
         true,
         {}},
        {Primitive::Capsule,
         "capsule",
         kSphereVertices,
         2 * kS * (kR - 1),
         glm::vec3(-0.5F),
         glm::vec3(0.5F),
         true,
         {}},
        {Primitive::Plane, "plane", 4, 2, {-0.5F, 0, -0.5F}, {0.5F, 0, 0.5F}, false, {0, 1, 0}},
        {Primitive::Quad, "quad", 4, 2, {-0.5F, -0.5F, 0}, {0.5F, 0.5F, 0}, false, {0, 0, 1}},
    };
    for (const Case& c : cases) {
      const MeshData mesh = platform::primitiveMesh(c.primitive, kS);
      ASSERT_EQ(mesh.normals.size(), mesh.positions.size()) << c.name;
      EXPECT_EQ(mesh.positions.size(), static_cast<std::size_t>(c.vertices)) << c.name;
      ASSERT_EQ(mesh.indices.size(), static_cast<std::size_t>(c.triangles) * 3) << c.name;

      glm::vec3 low(1e9F), high(-1e9F);
      for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
        low = glm::min(low, mesh.positions[i]);
        high = glm::max(high, mesh.positions[i]);
        EXPECT_NEAR(glm::length(mesh.normals[i]), 1, 1e-5) << c.name << " normal " << i;
      }
      for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(low[axis], c.low[axis], 1e-5) << c.name << " axis " << axis;
        EXPECT_NEAR(high[axis], c.high[axis], 1e-5) << c.name << " axis " << axis;
      }

      int inward = 0, degenerate = 0, disagreeing = 0;
      for (std::size_t t = 0; t < mesh.indices.size() / 3; ++t) {
        for (int k = 0; k < 3; ++k) {
          ASSERT_LT(mesh.indices[t * 3 + static_cast<std::size_t>(k)], mesh.positions.size());
        }
        const glm::vec3 a = corner(mesh, t, 0), b = corner(mesh, t, 1), d = corner(mesh, t, 2);
        const glm::vec3 face = glm::cross(b - a, d - a);
        if (glm::length(face) < 1e-7F) {
          ++degenerate;
          continue;
        }
        // Every primitive is convex about the origin: its faces look away from it.
        const glm::vec3 outward = c.closed ? (a + b + d) / 3.0F : c.facing;
        if (glm::dot(face, outward) <= 0) ++inward;
        for (int k = 0; k < 3; ++k) {
          const glm::vec3 n = mesh.normals[mesh.indices[t * 3 + static_cast<std::size_t>(k)]];
          if (glm::dot(n, glm::normalize(face)) <= 0.1F) ++disagreeing;
        }
      }
      EXPECT_EQ(inward, 0) << c.name;
      EXPECT_EQ(degenerate, 0) << c.name;
      EXPECT_EQ(disagreeing, 0) << c.name;
      if (c.closed) expectClosed(mesh, c.name);
    }
  }
  EXPECT_TRUE(platform::primitiveMesh(Primitive::Custom).positions.empty());
}

// A polygon strays from its circle by r (1 - cos(pi / n)); the fewest segments that keep that
// under half a pixel, and the most for what fills much of the screen.
TEST(PrimitiveMeshesTest, RoundMeshesTakeSegmentsByTheirRadiusOnScreen) {
  const std::pair<float, int> cases[] = {{0, 8},   {2, 8},   {6, 8},    {7, 16},
                                         {26, 16}, {27, 32}, {104, 32}, {900, 32}};
  for (const auto& [radius, segments] : cases) {
    EXPECT_EQ(platform::roundSegmentsFor(radius), segments) << radius << " pixels";
  }
}

// A limb is as round as it is thick: its length does not make it need more segments.
TEST(PrimitiveMeshesTest, RoundnessIsTheRadiusAcrossWhatIsRound) {
  const struct {
    Primitive primitive;
    glm::vec3 size;
    float radius;
  } cases[] = {
      {Primitive::Sphere, {0.28F, 0.3F, 0.28F}, 0.15F},
      {Primitive::Sphere, {1, 1, 4}, 2},
      {Primitive::Capsule, {0.17F, 0.88F, 0.18F}, 0.09F},
      {Primitive::Cylinder, {0.14F, 3.8F, 0.14F}, 0.07F},
      {Primitive::Cone, {2, 0.5F, 1}, 1},
      {Primitive::Box, {3, 3, 3}, 0},
      {Primitive::Plane, {10, 1, 10}, 0},
  };
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(platform::roundRadius(c.primitive, c.size), c.radius)
        << static_cast<int>(c.primitive) << " of " << c.size.x << " x " << c.size.y << " x "
        << c.size.z;
  }
}

TEST(PrimitiveMeshesTest, CapsuleEndsStayRoundAtTheScaleTheyAreBuiltFor) {
  const glm::vec3 scales[] = {{0.34F, 0.9F, 0.26F}, {0.46F, 0.7F, 0.3F}, {1, 3, 1}, {2, 1, 2}};
  for (const glm::vec3& scale : scales) {
    const MeshData mesh = platform::capsuleMesh(platform::roundCapHeight(scale));
    expectClosed(mesh, "scaled capsule");
    // The straight part is where the capsule is widest; above it the end begins.
    float shoulder = 0;
    float top = 0;
    for (const glm::vec3& p : mesh.positions) {
      if (std::hypot(p.x, p.z) > 0.5F - 1e-5F) shoulder = std::max(shoulder, p.y);
      top = std::max(top, p.y);
    }
    EXPECT_NEAR(top, 0.5F, 1e-5);
    const float radius = 0.5F * std::min(scale.x, scale.z);
    const float endHeight = (top - shoulder) * scale.y;
    // An end cannot be taller than half the capsule: a short wide one becomes a squashed ball.
    EXPECT_NEAR(endHeight, std::min(radius, 0.5F * scale.y), 1e-4)
        << scale.x << " " << scale.y << " " << scale.z;
  }
}

}  // namespace
