#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A show the player set up in the courtyard, and the small text it is kept as.
namespace game::courtyard {

// One cracker standing on the paving: its set-up number (0 to 51) and where it stands, in the
// square's ground plane (world x and z).
struct PlacedCracker {
  int setUp = 0;
  float x = 0;
  float z = 0;

  friend bool operator==(const PlacedCracker&, const PlacedCracker&) = default;
};

struct Show {
  static constexpr std::size_t kMostCrackers = 12;
  static constexpr std::size_t kLongestName = 24;  // bytes
  static constexpr float kShortestSpacing = 0.5F;  // seconds between chained ignitions
  static constexpr float kLongestSpacing = 3.0F;

  std::string name;
  bool chain = false;
  float spacing = 1.0F;
  std::vector<PlacedCracker> crackers;  // in the order they were placed, the chain's order

  friend bool operator==(const Show&, const Show&) = default;
};

// The text a show is stored as. Version 1, one field per line:
//   show 1
//   name <text to the end of the line>
//   chain 0|1
//   spacing <seconds>
//   cracker <set-up> <x> <z>      (zero to twelve lines)
// Numbers are written so that reading them back gives the same float.
std::string writeShow(const Show& show);

// Reads a stored show. Anything out of bounds (an unknown version, a missing or repeated field,
// a set-up outside 0..51, a spacing outside 0.5..3, more than twelve crackers, a name longer than
// kLongestName or holding a control character, a number that is not finite, trailing text) gives
// no show, and `why` (when given) one line saying what was wrong.
std::optional<Show> readShow(std::string_view text, std::string* why = nullptr);

}  // namespace game::courtyard
