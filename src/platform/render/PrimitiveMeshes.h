#pragma once

#include "engine/render/MeshRenderer.h"

namespace platform {

// Segments around a round primitive and rings from pole to pole of a sphere: enough that a
// cracker filling a third of the screen still looks round. Smaller on screen, fewer do.
constexpr int kRoundSegments = 32;
constexpr int kSphereRings = 16;
constexpr int kRoundLevels[] = {8, 16, kRoundSegments};

constexpr int sphereRings(int segments) {
  return segments / 2;
}

// The fewest segments of kRoundLevels that keep a round primitive `radiusPixels` across on
// screen round to half a pixel; the most for anything larger.
int roundSegmentsFor(float radiusPixels);

// The radius of what is round about a primitive of world size `size` (its scaled axes'
// lengths): a sphere is round every way, a cylinder, a cone and a capsule only across their
// length, so a long thin limb is as round as it is thick; 0 for the shapes with no curve.
float roundRadius(engine::Primitive primitive, glm::vec3 size);

// The engine's primitives as indexed triangles, built on the CPU once. Each fits the unit box
// about the origin: a box of side 1; a sphere of diameter 1; a cylinder, a cone (apex up) and a
// capsule of height 1 along y and diameter 1; a plane of 1 x 1 in XZ facing +y; a quad of
// 1 x 1 in XY facing +z. Triangles wind counter-clockwise seen from outside and the closed
// shapes have no holes, so back faces can be culled. Custom gives an empty mesh.
engine::MeshData primitiveMesh(engine::Primitive primitive, int segments = kRoundSegments);

// A capsule in the unit box whose round ends are each `capHeight` tall (clamped to 0..0.5). The
// object's scale stretches a mesh, so the renderer picks the cap height that keeps the ends
// round at that scale (see roundCapHeight).
engine::MeshData capsuleMesh(float capHeight, int segments = kRoundSegments);

// The cap height at which a capsule scaled by `scale` has round ends: its radius is half the
// smaller of the x and z sizes.
float roundCapHeight(glm::vec3 scale);

}  // namespace platform
