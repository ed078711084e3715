#include "platform/render/PrimitiveMeshes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <glm/gtc/constants.hpp>

namespace platform {

namespace {

using engine::MeshData;

std::uint32_t addVertex(MeshData& mesh, glm::vec3 position, glm::vec3 normal) {
  mesh.positions.push_back(position);
  mesh.normals.push_back(glm::normalize(normal));
  return static_cast<std::uint32_t>(mesh.positions.size() - 1);
}

void addTriangle(MeshData& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

// A flat square of side 1 centred at `center`, facing `normal` = u x v.
void addSquare(MeshData& mesh, glm::vec3 center, glm::vec3 u, glm::vec3 v) {
  const glm::vec3 normal = glm::cross(u, v);
  const std::uint32_t first = addVertex(mesh, center - 0.5F * u - 0.5F * v, normal);
  addVertex(mesh, center + 0.5F * u - 0.5F * v, normal);
  addVertex(mesh, center + 0.5F * u + 0.5F * v, normal);
  addVertex(mesh, center - 0.5F * u + 0.5F * v, normal);
  addTriangle(mesh, first, first + 1, first + 2);
  addTriangle(mesh, first, first + 2, first + 3);
}

// Angle k of the round primitives. Positions go (sin, y, cos), which makes the side bands wind
// counter-clockwise from outside when the lower edge runs with increasing angle.
glm::vec2 around(int k, int segments) {
  const float angle = glm::two_pi<float>() * static_cast<float>(k) / static_cast<float>(segments);
  return {std::sin(angle), std::cos(angle)};
}

// Rings of the same segment count, joined band by band from the first (top) to the last.
// Each ring holds segments + 1 vertices: the seam is doubled so normals stay smooth.
void joinRings(MeshData& mesh, int segments, int ringCount, bool topIsPole, bool bottomIsPole) {
  const auto stride = static_cast<std::uint32_t>(segments + 1);
  for (int ring = 0; ring + 1 < ringCount; ++ring) {
    const std::uint32_t upper = static_cast<std::uint32_t>(ring) * stride;
    const std::uint32_t lower = upper + stride;
    for (std::uint32_t k = 0; k < stride - 1; ++k) {
      // Quad a b c d: a, b on the lower ring, c, d above them.
      const std::uint32_t a = lower + k, b = lower + k + 1, c = upper + k + 1, d = upper + k;
      if (!(bottomIsPole && ring + 2 == ringCount)) addTriangle(mesh, a, b, c);
      if (!(topIsPole && ring == 0)) addTriangle(mesh, a, c, d);
    }
  }
}

// A flat disc at height y facing up or down.
void addDisc(MeshData& mesh, float y, bool facingUp, int segments) {
  const glm::vec3 normal(0, facingUp ? 1 : -1, 0);
  const std::uint32_t center = addVertex(mesh, {0, y, 0}, normal);
  for (int k = 0; k <= segments; ++k) {
    const glm::vec2 a = around(k, segments);
    addVertex(mesh, {0.5F * a.x, y, 0.5F * a.y}, normal);
  }
  for (std::uint32_t k = 0; k < static_cast<std::uint32_t>(segments); ++k) {
    const std::uint32_t r0 = center + 1 + k, r1 = r0 + 1;
    if (facingUp) {
      addTriangle(mesh, center, r0, r1);
    } else {
      addTriangle(mesh, center, r1, r0);
    }
  }
}

MeshData box() {
  MeshData mesh;
  const glm::vec3 x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
  addSquare(mesh, 0.5F * x, y, z);
  addSquare(mesh, -0.5F * x, z, y);
  addSquare(mesh, 0.5F * y, z, x);
  addSquare(mesh, -0.5F * y, x, z);
  addSquare(mesh, 0.5F * z, x, y);
  addSquare(mesh, -0.5F * z, y, x);
  return mesh;
}

// A round body of revolution from rings given top to bottom as (radius, y, normal's radial
// part, normal's y part).
MeshData lathe(const std::vector<glm::vec4>& rings, bool topIsPole, bool bottomIsPole,
               int segments) {
  MeshData mesh;
  for (const glm::vec4& ring : rings) {
    for (int k = 0; k <= segments; ++k) {
      const glm::vec2 a = around(k, segments);
      addVertex(mesh, {ring.x * a.x, ring.y, ring.x * a.y}, {ring.z * a.x, ring.w, ring.z * a.y});
    }
  }
  joinRings(mesh, segments, static_cast<int>(rings.size()), topIsPole, bottomIsPole);
  return mesh;
}

MeshData sphere(int segments) {
  const int ringCount = sphereRings(segments);
  std::vector<glm::vec4> rings;
  for (int ring = 0; ring <= ringCount; ++ring) {
    const float latitude = glm::half_pi<float>() - glm::pi<float>() * static_cast<float>(ring) /
                                                       static_cast<float>(ringCount);
    const float c = ring == 0 || ring == ringCount ? 0.0F : std::cos(latitude);
    const float s = std::sin(latitude);
    rings.emplace_back(0.5F * c, 0.5F * s, c, s);
  }
  return lathe(rings, true, true, segments);
}

MeshData cylinder(int segments) {
  MeshData mesh = lathe({{0.5F, 0.5F, 1, 0}, {0.5F, -0.5F, 1, 0}}, false, false, segments);
  addDisc(mesh, 0.5F, true, segments);
  addDisc(mesh, -0.5F, false, segments);
  return mesh;
}

MeshData cone(int segments) {
  // The side's normal leans up by the slope: radius 0.5 over height 1.
  const glm::vec2 slope = glm::normalize(glm::vec2(1, 0.5F));
  MeshData mesh =
      lathe({{0, 0.5F, slope.x, slope.y}, {0.5F, -0.5F, slope.x, slope.y}}, true, false, segments);
  addDisc(mesh, -0.5F, false, segments);
  return mesh;
}

}  // namespace

MeshData capsuleMesh(float capHeight, int segments) {
  const float cap = std::clamp(capHeight, 0.01F, 0.5F);
  const float shoulder = 0.5F - cap;  // where the straight part meets each end
  const int capRings = sphereRings(segments) / 2;
  std::vector<glm::vec4> rings;
  for (int half = 0; half < 2; ++half) {
    // A capsule as tall as it is wide is a sphere: its two equators would coincide.
    const int firstRing = half == 1 && shoulder < 1e-4F ? 1 : 0;
    for (int ring = firstRing; ring <= capRings; ++ring) {
      // Latitude from the top pole down to the equator, then from the equator to the bottom.
      const float t = static_cast<float>(half * capRings + ring) / static_cast<float>(capRings);
      const float latitude = glm::half_pi<float>() * (1 - t);
      const bool pole = (half == 0 && ring == 0) || (half == 1 && ring == capRings);
      const float c = pole ? 0.0F : std::cos(latitude);
      const float s = std::sin(latitude);
      const float center = half == 0 ? shoulder : -shoulder;
      // The ends are half ellipsoids with semi-axes 0.5, cap, 0.5: their normal is the
      // position scaled by the inverse squares of those axes.
      const glm::vec2 normal = glm::normalize(glm::vec2(c / 0.5F, s / cap));
      rings.emplace_back(0.5F * c, center + cap * s, normal.x, normal.y);
    }
  }
  return lathe(rings, true, true, segments);
}

float roundCapHeight(glm::vec3 scale) {
  const glm::vec3 size = glm::abs(scale);
  if (size.y <= 0) return 0.5F;
  return std::clamp(0.5F * std::min(size.x, size.z) / size.y, 0.01F, 0.5F);
}

int roundSegmentsFor(float radiusPixels) {
  // A polygon of n sides strays from its circle by r (1 - cos(pi / n)): under half a pixel is
  // as round as the picture can show.
  for (int segments : kRoundLevels) {
    if (radiusPixels * (1 - std::cos(glm::pi<float>() / static_cast<float>(segments))) <= 0.5F) {
      return segments;
    }
  }
  return kRoundSegments;
}

float roundRadius(engine::Primitive primitive, glm::vec3 size) {
  using engine::Primitive;
  switch (primitive) {
    case Primitive::Sphere:
      return 0.5F * std::max({size.x, size.y, size.z});
    case Primitive::Cylinder:
    case Primitive::Cone:
    case Primitive::Capsule:
      return 0.5F * std::max(size.x, size.z);
    case Primitive::Box:
    case Primitive::Plane:
    case Primitive::Quad:
    case Primitive::Custom:
      break;
  }
  return 0;
}

MeshData primitiveMesh(engine::Primitive primitive, int segments) {
  using engine::Primitive;
  switch (primitive) {
    case Primitive::Box:
      return box();
    case Primitive::Sphere:
      return sphere(segments);
    case Primitive::Cylinder:
      return cylinder(segments);
    case Primitive::Cone:
      return cone(segments);
    case Primitive::Capsule:
      return capsuleMesh(roundCapHeight(glm::vec3(1)), segments);
    case Primitive::Plane: {
      MeshData mesh;
      addSquare(mesh, glm::vec3(0), {0, 0, 1}, {1, 0, 0});
      return mesh;
    }
    case Primitive::Quad: {
      MeshData mesh;
      addSquare(mesh, glm::vec3(0), {1, 0, 0}, {0, 1, 0});
      return mesh;
    }
    case Primitive::Custom:
      break;
  }
  return {};
}

}  // namespace platform
