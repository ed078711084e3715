#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "app/LighterFinger.h"
#include "engine/core/Random.h"
#include "engine/input/ScriptedInput.h"

namespace engine {
class Engine;
}

namespace game {
class Courtyard;
}

namespace app {

// One cracker of the bot's show, once it has gone off.
struct CourtyardReport {
  int index;          // from 1, in placing (and chain) order
  int setUp;          // 0..51
  std::string group;  // ground, sutli, fountain, skyshot, multishot, wheel
  float x, z;         // where it stood on the paving
  double detonate;    // game seconds from the show's first ignition to its detonation
};

std::string formatReport(const CourtyardReport& report);

// Sets up and lights a show in the courtyard as a player would: the home panel's "Free play"
// button, a card from the tray and a tap on the square for each cracker, at places drawn from
// its own seeded source (the game's random numbers stay the game's), the chain switched on, and
// the lighter dragged to the first fuse. Call beforeFrame() once before every frame; it queues
// that frame's input.
class CourtyardBot {
 public:
  static constexpr double kShowTimeout = 120;  // game seconds from the first ignition
  static constexpr int kPlacingFrames = 600;   // frames to get every cracker placed
  // The drawn places: on the paving about the middle of the near view, where the screen shows
  // them clear of the courtyard's bars.
  static constexpr float kPlacingRadius = 2.6F;

  CourtyardBot(engine::Engine& engine, engine::ScriptedInput& input, int crackers,
               std::uint64_t seed);

  void beforeFrame();
  bool finished() const { return step_ == Step::Done; }
  // The bot cannot go on; `stuck()` says where.
  bool failed() const;
  std::string stuck() const;
  // Called with each cracker of the show once every one has gone off, in placing order.
  std::function<void(const CourtyardReport&)> onCracker;

 private:
  enum class Step { Home, Opening, Placing, Lighting, Burning, Done };

  game::Courtyard* courtyard() const;
  bool placeNext();
  void report();
  std::optional<double> firstIgnition() const;
  int nearestToTheFlame() const;

  engine::Engine& engine_;
  engine::ScriptedInput& input_;
  LighterFinger finger_;
  engine::Random places_;
  int wanted_;
  Step step_ = Step::Home;
  int frames_ = 0;
  int wait_ = 0;
  std::size_t placedBefore_ = 0;
  int tries_ = 0;
  int aim_ = 0;
  std::string stuck_;
};

}  // namespace app
