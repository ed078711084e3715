#include "game/courtyard/Show.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "engine/compat/FloatChars.h"

namespace game::courtyard {

namespace {

constexpr int kVersion = 1;
constexpr int kSetUps = 52;
// Far past the paving, yet near enough that nothing placed there loses its footing in a float.
constexpr float kFarthest = 100;
// Well over the longest text a show can be written as (about 600 bytes: a full name and twelve
// crackers whose coordinates need every digit), so anything longer is refused before it is read.
constexpr std::size_t kLongestText = 1024;

void appendFloat(std::string& out, float value) {
  char digits[64];  // the shortest form of any float takes at most 15
  const auto written = engine::floatToChars(digits, digits + sizeof digits, value);
  if (written.ec == std::errc()) out.append(digits, written.ptr);
}

// Reads a stored show line by line. Every line ends in '\n', so a text cut short anywhere but
// between two lines is noticed; each field is a word, then exactly one space before each value.
class ShowReader {
 public:
  ShowReader(std::string_view text, std::string* why) : rest_(text), why_(why) {}

  std::optional<Show> read() {
    Show show;
    if (!readInto(show)) return std::nullopt;
    return show;
  }

 private:
  bool readInto(Show& show) {
    if (rest_.size() > kLongestText) return refuse("longer than any show", false);
    if (rest_.empty()) return refuse("the text is empty", false);
    std::string_view line;
    if (!nextLine(line)) return false;
    int version = 0;
    if (word(line) != "show" || !wholeInt(line, version)) return refuse("not a show");
    if (version != kVersion) {
      return refuse("version " + std::to_string(version) + " is not one this game reads");
    }
    bool named = false;
    bool chained = false;
    bool spaced = false;
    while (!rest_.empty()) {
      if (!nextLine(line)) return false;
      const std::string_view field = word(line);
      if (field == "name") {
        if (!once(named, field) || !readName(line, show.name)) return false;
      } else if (field == "chain") {
        if (!once(chained, field)) return false;
        if (line != "0" && line != "1") return refuse("chain is neither 0 nor 1");
        show.chain = line == "1";
      } else if (field == "spacing") {
        if (!once(spaced, field)) return false;
        if (!wholeFloat(line, show.spacing)) return refuse("spacing is not a finite number");
        if (!(show.spacing >= Show::kShortestSpacing && show.spacing <= Show::kLongestSpacing)) {
          return refuse("spacing outside 0.5 to 3 seconds");
        }
      } else if (field == "cracker") {
        if (show.crackers.size() == Show::kMostCrackers) return refuse("more than 12 crackers");
        if (!readCracker(line, show.crackers.emplace_back())) return false;
      } else {
        return refuse(field.empty() ? "an empty field" : "a field this game does not know");
      }
    }
    if (!named) return refuse("no name", false);
    if (!chained) return refuse("no chain", false);
    if (!spaced) return refuse("no spacing", false);
    return true;
  }

  // Says what was wrong, where; always false.
  bool refuse(std::string_view what, bool atLine = true) {
    if (why_ != nullptr) {
      *why_ =
          atLine ? "line " + std::to_string(line_) + ": " + std::string(what) : std::string(what);
    }
    return false;
  }

  bool nextLine(std::string_view& line) {
    ++line_;
    const std::size_t end = rest_.find('\n');
    if (end == std::string_view::npos) return refuse("the text ends inside the line");
    line = rest_.substr(0, end);
    rest_.remove_prefix(end + 1);
    return true;
  }

  // The text up to the next space, and that one space, taken off the front of `text`.
  static std::string_view word(std::string_view& text) {
    const std::size_t space = text.find(' ');
    const std::string_view taken = text.substr(0, space);
    text.remove_prefix(space == std::string_view::npos ? text.size() : space + 1);
    return taken;
  }

  bool once(bool& seen, std::string_view field) {
    if (seen) return refuse(std::string(field) + " given twice");
    seen = true;
    return true;
  }

  bool readName(std::string_view text, std::string& name) {
    if (text.size() > Show::kLongestName) return refuse("name too long");
    for (const char c : text) {
      const auto byte = static_cast<unsigned char>(c);
      if (byte < 0x20 || byte == 0x7F) {
        return refuse("name holds a control character");
      }
    }
    name.assign(text);
    return true;
  }

  bool readCracker(std::string_view text, PlacedCracker& cracker) {
    if (!wholeInt(word(text), cracker.setUp) || cracker.setUp < 0 || cracker.setUp >= kSetUps) {
      return refuse("set-up outside 0 to 51");
    }
    if (!wholeFloat(word(text), cracker.x) || !wholeFloat(text, cracker.z)) {
      return refuse("a place that is not two finite numbers");
    }
    if (std::fabs(cracker.x) > kFarthest || std::fabs(cracker.z) > kFarthest) {
      return refuse("a place more than 100 m from the square's middle");
    }
    return true;
  }

  static bool wholeInt(std::string_view text, int& out) {
    const char* end = text.data() + text.size();
    const auto [stop, failure] = std::from_chars(text.data(), end, out);
    return failure == std::errc() && stop == end;
  }

  static bool wholeFloat(std::string_view text, float& out) {
    const char* end = text.data() + text.size();
    float value = 0;
    const auto [stop, failure] = engine::floatFromChars(text.data(), end, value);
    if (failure != std::errc() || stop != end || !std::isfinite(value)) return false;
    out = value;
    return true;
  }

  std::string_view rest_;
  std::string* why_;
  int line_ = 0;
};

}  // namespace

std::string writeShow(const Show& show) {
  std::string out;
  out.reserve(kLongestText / 2);
  out += "show ";
  out += std::to_string(kVersion);
  out += "\nname ";
  out += show.name;
  out += "\nchain ";
  out += show.chain ? '1' : '0';
  out += "\nspacing ";
  appendFloat(out, show.spacing);
  out += '\n';
  for (const PlacedCracker& cracker : show.crackers) {
    out += "cracker ";
    out += std::to_string(cracker.setUp);
    out += ' ';
    appendFloat(out, cracker.x);
    out += ' ';
    appendFloat(out, cracker.z);
    out += '\n';
  }
  return out;
}

std::optional<Show> readShow(std::string_view text, std::string* why) {
  return ShowReader(text, why).read();
}

}  // namespace game::courtyard
