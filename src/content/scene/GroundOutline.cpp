/*
 * Boils a piece of scenery down to a circle on the ground. The piece and its descendants are
 * walked depth first, each mesh adding its outline points in world space to one shared list, and
 * the farthest point seen from above sets the radius.
 */
#include "content/scene/GroundOutline.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"

namespace content {

namespace {

constexpr int kRimPoints = 16;

// An object without a mesh adds no points, but its children are still visited, so a bare parent
// works.
void outlineOf(const engine::SceneObject& object, std::vector<glm::vec3>& points) {
  meshOutline(object, points);
  const engine::Transform& transform = object.transform();
  for (std::size_t i = 0; i < transform.childCount(); ++i)
    outlineOf(transform.child(i).object(), points);
}

}  // namespace

void meshOutline(const engine::SceneObject& object, std::vector<glm::vec3>& points) {
  const auto* renderer = object.getComponent<engine::MeshRenderer>();
  if (renderer == nullptr) return;
  const glm::mat4 toWorld = object.transform().localToWorld();
  const auto add = [&](glm::vec3 local) { points.emplace_back(toWorld * glm::vec4(local, 1)); };
  switch (renderer->mesh) {
    case engine::Primitive::Box:
      for (float x : {-0.5F, 0.5F}) {
        for (float y : {-0.5F, 0.5F}) {
          for (float z : {-0.5F, 0.5F})
            add({x, y, z});
        }
      }
      break;
    // All four get the rims of their enclosing cylinder, which is roomier than a sphere or cone
    // needs.
    case engine::Primitive::Sphere:
    case engine::Primitive::Cylinder:
    case engine::Primitive::Cone:
    case engine::Primitive::Capsule:
      for (int i = 0; i < kRimPoints; ++i) {
        // With 16 points the radius becomes 0.5 / cos(11.25°), about 0.51, so the polygon's edges
        // just touch the circle.
        const float a = glm::two_pi<float>() * static_cast<float>(i) / kRimPoints;
        // The rim's points are 0.5 from the axis; between them the circle bulges out by the
        // sagitta, so they stand a little further out to hold it.
        const float r = 0.5F / std::cos(glm::pi<float>() / kRimPoints);
        for (float y : {-0.5F, 0.5F})
          add({std::cos(a) * r, y, std::sin(a) * r});
      }
      break;
    case engine::Primitive::Plane:
    case engine::Primitive::Quad:
      for (float u : {-0.5F, 0.5F}) {
        for (float v : {-0.5F, 0.5F})
          add(renderer->mesh == engine::Primitive::Plane ? glm::vec3(u, 0, v) : glm::vec3(u, v, 0));
      }
      break;
    case engine::Primitive::Custom:
      if (renderer->customMesh) {
        for (const glm::vec3& vertex : renderer->customMesh->positions)
          add(vertex);
      }
      break;
  }
}

game::Courtyard::KeepOut keepOutAround(const engine::SceneObject& piece, float clearance) {
  // The centre is the piece's own position, not the middle of its points: meshes spanning x -1 to
  // 3 around it give a reach of 3.
  const glm::vec3 at = piece.transform().position();
  game::Courtyard::KeepOut keepOut;
  keepOut.centre = {at.x, at.z};
  std::vector<glm::vec3> points;
  outlineOf(piece, points);
  // Without any points the reach stays 0 and the radius is the clearance alone.
  float reach = 0;
  for (const glm::vec3& point : points)
    reach = std::max(reach, glm::distance(glm::vec2(point.x, point.z), keepOut.centre));
  keepOut.radius = reach + clearance;
  return keepOut;
}

}  // namespace content
