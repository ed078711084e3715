#pragma once

namespace engine {

// What the drawn picture spares a player whom flashing light or a moving view harms. The game
// sets it from its settings; the renderer, the particles and the view's own motions follow it.
struct ViewComfort {
  // No sudden change of the whole picture's brightness: the light that bursts cast is capped,
  // a bang's fireball and the glow round bright parts are left out, glitter and flames strobe
  // only a little.
  bool calmFlashes = false;
  // The view stays where the player put it: no push toward a bang, no shake.
  bool stillView = false;
};

}  // namespace engine
