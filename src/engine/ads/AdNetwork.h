#pragma once

namespace engine {

// What every ad network offers the frame function. A network never calls the game back from
// inside one of the game's own calls: loads, shows and initialisations queue their results, and
// the frame delivers them with the delayed calls, on the main thread.
class AdNetwork {
 public:
  virtual ~AdNetwork() = default;

  // Frame function only. Runs the handlers and callbacks of every result due at `nowSeconds`
  // (the engine's unscaled clock: an ad takes its time whatever the game's time scale). Results
  // queued by those handlers wait for the next frame.
  virtual void deliverDue(double nowSeconds) = 0;
};

}  // namespace engine
