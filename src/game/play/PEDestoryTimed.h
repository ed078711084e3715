#pragma once

#include "engine/core/Component.h"

namespace game {

// Marks an effect object; it has no fields and does nothing.
class PEDestoryTimed : public engine::Component {};

}  // namespace game
