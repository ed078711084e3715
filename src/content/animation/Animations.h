#pragma once

#include <memory>

#include "engine/render/Animator.h"

namespace content {

// The spectators' two animation sets. Each offers the triggers "1" to "7", every one switching
// to its own short looping motion of the spectator's root (position, rotation and scale, small
// enough for someone about 1.7 units tall); each motion starts and loops at the rest pose.
// Idle: breathing, looking around, shifting weight, stretching, tapping a foot, nodding,
// fidgeting. Cheering: jumping, an arms-up bounce, a spin, fist pumps, side hops, a clapping
// sway, leaning back.
std::shared_ptr<const engine::AnimatorController> spectatorIdle();
std::shared_ptr<const engine::AnimatorController> spectatorCheering();

// The spent lighter: tips over slowly onto its side and rests there. Rotation only, so the
// lighter's return to its place is left alone.
std::shared_ptr<const engine::AnimatorController> lighterFalse();

// The resource name the ignition controller loads for the spent lighter.
inline constexpr const char* kLighterFalseAsset = "LighterFalse";

}  // namespace content
