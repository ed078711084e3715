// A saved show as any text: reading never crashes or hangs, a show it accepts keeps within the
// courtyard's bounds, and writing that show and reading it again gives the same show and text.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/courtyard/Show.h"

using game::courtyard::readShow;
using game::courtyard::Show;
using game::courtyard::writeShow;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string why;
  const auto show = readShow(text, &why);
  if (!show) {
    if (why.empty() || why.find('\n') != std::string::npos) __builtin_trap();
    return 0;
  }
  if (show->name.size() > Show::kLongestName || show->crackers.size() > Show::kMostCrackers) {
    __builtin_trap();
  }
  if (!(show->spacing >= Show::kShortestSpacing && show->spacing <= Show::kLongestSpacing)) {
    __builtin_trap();
  }
  for (const auto& cracker : show->crackers) {
    if (cracker.setUp < 0 || cracker.setUp > 51) __builtin_trap();
    if (!(std::fabs(cracker.x) <= 100) || !(std::fabs(cracker.z) <= 100)) __builtin_trap();
  }
  const std::string written = writeShow(*show);
  const auto again = readShow(written);
  if (!again || !(*again == *show) || writeShow(*again) != written) __builtin_trap();
  return 0;
}
