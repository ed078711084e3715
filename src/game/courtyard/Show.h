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

// The text a show is stored as. Version 1, one field per line, each line ending in '\n':
//   show 1
//   name <text to the end of the line>
//   chain 0|1
//   spacing <seconds>
//   cracker <set-up> <x> <z>      (zero to twelve lines, in the show's order)
// The version comes first; the other fields may come in any order. Numbers are written in their
// shortest form that reads back as the same float, with '.' as the point whatever the locale.
std::string writeShow(const Show& show);

// Reads a stored show. Anything out of bounds (an unknown version, a missing or repeated field,
// a set-up outside 0..51, a spacing outside 0.5..3, more than twelve crackers, a place more than
// 100 m from the square's middle along x or z, a name longer than kLongestName bytes or holding
// a control character (bytes from 0x80 up are UTF-8 and welcome), a number that is not finite,
// trailing text, a last line without its '\n', a text far longer than any show) gives no show,
// and `why` (when given) one line saying what was wrong. It never allocates more than a show
// needs and reads the text once.
std::optional<Show> readShow(std::string_view text, std::string* why = nullptr);

}  // namespace game::courtyard
