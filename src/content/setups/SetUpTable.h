#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/render/MeshRenderer.h"
#include "game/play/FlameCollide.h"

namespace content {

using Group = game::FlameCollide::Group;

struct Rgb {
  float r = 1;
  float g = 1;
  float b = 1;
  friend constexpr bool operator==(const Rgb&, const Rgb&) = default;
};

// Width (x), height (y) and depth (z) of a cracker's body, in world units.
struct Size3 {
  float x = 0;
  float y = 0;
  float z = 0;
  friend constexpr bool operator==(const Size3&, const Size3&) = default;
};

// How a shell opens in the sky (sky shots and the shells of multi-shots).
enum class SkyStyle : std::uint8_t {
  None,           // ground crackers, fountains and wheels
  Peony,          // a round ball of stars
  Chrysanthemum,  // a ball of stars with long tails
  Willow,         // slow golden strands that droop
  Palm,           // a few heavy comets
  Crackle,        // a cloud of glitter that flickers
};

// One of the 52 set-ups. The fuse kind and group must agree with the ignition controller's
// reading of the set-up number, otherwise the level never completes.
struct SetUpRow {
  int number = -1;
  Group group = Group::GroundBang;
  bool fuseHolder = false;
  // Initial scale of the holder on its burning axis (z; y for wheels): the fuse burns for about
  // (holderScale - 0.01) / 0.003 frames. 0 for fuses without a holder.
  float holderScale = 0;
  engine::Primitive shape = engine::Primitive::Cylinder;
  Size3 body;
  Rgb bodyColour;
  Rgb trimColour;   // the paper tile, stand, band or hub under or on the body
  Rgb burstColour;  // main colour of the flash, sparks, fountain or stars
  Rgb accentColour;
  float power = 1;  // 0.5 (a small pop) to 2 (a big bomb): size and strength of the effects
  SkyStyle style = SkyStyle::None;
  bool afterGlow = false;  // sky shots: a glitter curtain a moment after the burst
  // Multi-shot only.
  int shells = 0;
  bool antiSequence = false;
  bool destroySubCracker = false;
  float clrWait = 0;              // 0: the multi-shot's own wait
  float delayBetweenExplosn = 0;  // 0: the multi-shot's own interval
  float spread = 0;               // multi-shot: sideways fan of the shells, world units
  // Wheels only: degrees per frame added to the spin each frame.
  float increaseSpeed = 0;

  friend constexpr bool operator==(const SetUpRow&, const SetUpRow&) = default;
};

inline constexpr int kSetUpCount = 52;

const std::array<SetUpRow, kSetUpCount>& setUpTable();

// "Crackers/Cracker-" + n.
std::string setUpPath(int number);

// Everything but the number equal: two set-ups that would look and play the same.
bool sameLook(const SetUpRow& a, const SetUpRow& b);

// Frames the fuse of a holder row burns before it detonates (0 without a holder).
int burnFrames(const SetUpRow& row);

// Throws engine::ConfigurationFault naming the set-up and what is wrong with its row.
void validateSetUpRow(const SetUpRow& row);

}  // namespace content
