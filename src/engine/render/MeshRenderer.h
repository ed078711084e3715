#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace engine {

enum class Primitive { Box, Sphere, Cylinder, Cone, Capsule, Plane, Quad, Custom };

// Geometry of a mesh that is not a primitive, in the object's local space.
struct MeshData {
  std::vector<glm::vec3> positions;
  std::vector<glm::vec3> normals;
  std::vector<std::uint32_t> indices;
};

// Draws a mesh with a material. Switching the component off hides the mesh and nothing else.
// Primitives are unit-sized about the origin (a box of side 1, a sphere of diameter 1, a
// cylinder of height 1 along y); the object's scale sizes them.
class MeshRenderer : public Component {
 public:
  Primitive mesh = Primitive::Box;
  std::shared_ptr<const MeshData> customMesh;  // for Primitive::Custom
  std::shared_ptr<const Material> material;
};

}  // namespace engine
