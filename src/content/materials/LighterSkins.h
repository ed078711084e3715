#pragma once

#include <memory>
#include <vector>

#include "engine/render/Material.h"

namespace content {

inline constexpr int kLighterSkinCount = 9;

// The lighter's skins by the number after "Lighter" in a store key: entry 0 is a plain finish
// that no key selects; 1 to 8 are classic red, chrome, gold, matte black, neon green, ocean blue,
// purple galaxy and pink.
std::vector<std::shared_ptr<const engine::Material>> lighterSkins();

}  // namespace content
