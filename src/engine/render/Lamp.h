#pragma once

#include "engine/core/Component.h"

namespace engine {

// Marks a glowing mesh of the scenery as a lamp (a street lamp, a lantern): after dark the
// renderer lights what stands round it in the hue of its MeshRenderer's emission, and gives it
// a halo, both in proportion to the object's largest scale. Without an enabled MeshRenderer
// that emits light on the same object it lights nothing.
class Lamp : public Component {};

}  // namespace engine
