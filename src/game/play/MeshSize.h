#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"

namespace game {

// Holds a reference to a mesh; it has no behaviour of its own.
class MeshSize : public engine::Component {
 public:
  engine::Ref<engine::MeshRenderer> meshFilter;
};

}  // namespace game
