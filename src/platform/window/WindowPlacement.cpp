/*
 * Reads, writes and checks the remembered window rectangle. load() reads a bounded amount of the
 * file and hands it to parse(), which takes or refuses the text as a whole; save() writes what
 * format() builds to a second file and renames it into place. format() and parse() must agree on
 * keys and ranges, or a saved file is refused when loaded. fitsOn() is a separate question, asked
 * about a rectangle that is already filled in.
 */
#include "platform/window/WindowPlacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace platform {

namespace {

// These limits also keep the sums in fitsOn() far from overflow for parsed values: at most 65536 +
// 32768 = 98304.
constexpr int kLargestSide = 1 << 15;
constexpr int kFarthestPlace = 1 << 16;
constexpr int kReachableSide = 64;

// Taking off '\r' lets files with Windows line ends through; a blank line comes back empty.
std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == text.npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

std::optional<int> number(std::string_view text, int lowest, int highest) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, failure] = std::from_chars(text.data(), end, value);
  // The whole text must be the number: "12x" stops early, "" and "+5" fail in from_chars, and too
  // many digits report out of range.
  if (failure != std::errc() || stop != end || value < lowest || value > highest) {
    return std::nullopt;
  }
  return value;
}

}  // namespace

std::filesystem::path WindowPlacement::pathBeside(const std::filesystem::path& preferences) {
  return preferences.parent_path() / "window.ini";
}

std::optional<WindowPlacement> WindowPlacement::parse(std::string_view text) {
  WindowPlacement placement;
  struct Field {
    std::string_view key;
    int* target;
    int lowest, highest;
    // Refuses a repeated key, and shows at the end whether one was left out.
    bool seen = false;
  };
  int fullScreen = 0;
  std::array<Field, 5> fields{{
      {"x", &placement.rect.x, -kFarthestPlace, kFarthestPlace},
      {"y", &placement.rect.y, -kFarthestPlace, kFarthestPlace},
      {"width", &placement.rect.width, 1, kLargestSide},
      {"height", &placement.rect.height, 1, kLargestSide},
      {"fullscreen", &fullScreen, 0, 1},
  }};
  while (!text.empty()) {
    const auto newline = text.find('\n');
    std::string_view line = trimmed(text.substr(0, newline));
    // A last line without a newline is taken whole and ends the loop.
    text = newline == text.npos ? std::string_view() : text.substr(newline + 1);
    if (line.empty() || line.front() == '#') continue;
    const auto equals = line.find('=');
    if (equals == line.npos) return std::nullopt;
    const std::string_view key = trimmed(line.substr(0, equals));
    // Handled apart from the table, as it is optional and its value is a name.
    if (key == "quality") {
      if (placement.quality) return std::nullopt;
      placement.quality = qualityLevelNamed(trimmed(line.substr(equals + 1)));
      if (!placement.quality) return std::nullopt;
      continue;
    }
    const auto field = std::find_if(fields.begin(), fields.end(),
                                    [&](const Field& candidate) { return candidate.key == key; });
    if (field == fields.end() || field->seen) return std::nullopt;
    const std::optional<int> value =
        number(trimmed(line.substr(equals + 1)), field->lowest, field->highest);
    if (!value) return std::nullopt;
    *field->target = *value;
    field->seen = true;
  }
  if (!std::all_of(fields.begin(), fields.end(), [](const Field& f) { return f.seen; })) {
    return std::nullopt;
  }
  placement.fullScreen = fullScreen == 1;
  return placement;
}

std::string WindowPlacement::format() const {
  std::ostringstream text;
  text << "# Firecracker Square: where the window was, and the level its view held, when the "
          "game last closed.\n"
       << "x=" << rect.x << "\ny=" << rect.y << "\nwidth=" << rect.width
       << "\nheight=" << rect.height << "\nfullscreen=" << (fullScreen ? 1 : 0) << '\n';
  if (quality) text << "quality=" << toString(*quality) << '\n';
  return text.str();
}

std::optional<WindowPlacement> WindowPlacement::load(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  // A window file is a few lines; anything much larger is not one.
  constexpr std::streamsize kLargestFile = 4096;
  // One byte more than allowed, so a file of exactly 4096 bytes passes and a longer one shows
  // itself by filling the extra byte.
  std::string text(static_cast<std::size_t>(kLargestFile) + 1, '\0');
  file.read(text.data(), kLargestFile + 1);
  if (file.gcount() > kLargestFile) return std::nullopt;
  text.resize(static_cast<std::size_t>(file.gcount()));
  return parse(text);
}

void WindowPlacement::save(const std::filesystem::path& path) const {
  const std::string text = format();
  // In the same folder, so that the rename stays within one file system.
  const std::filesystem::path temporary = path.string() + ".new";
  auto fail = [&](const std::string& what) {
    throw std::runtime_error("cannot save the window settings to " + path.string() + ": " + what +
                             ": " + std::strerror(errno));
  };
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) fail("open");
  // A short write counts as a failure. fchmod is needed because the mode given to open applies
  // only to a file it creates, not to a leftover one.
  const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) &&
                       ::fchmod(fd, 0600) == 0;
  ::close(fd);
  if (!written) {
    ::unlink(temporary.c_str());
    fail("write");
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    ::unlink(temporary.c_str());
    fail("rename");
  }
}

bool WindowPlacement::fitsOn(std::span<const DesktopRect> displays) const {
  const int needX = std::min(rect.width, kReachableSide);
  const int needY = std::min(rect.height, kReachableSide);
  return std::any_of(displays.begin(), displays.end(), [&](const DesktopRect& display) {
    // On a display from 0 to 1920, a window 540 wide at x = 1856 overlaps by 64 and passes; at
    // 1857 it overlaps by 63 and fails. Separate rectangles give zero or less.
    const int overlapX =
        std::min(rect.x + rect.width, display.x + display.width) - std::max(rect.x, display.x);
    const int overlapY =
        std::min(rect.y + rect.height, display.y + display.height) - std::max(rect.y, display.y);
    return overlapX >= needX && overlapY >= needY;
  });
}

}  // namespace platform
