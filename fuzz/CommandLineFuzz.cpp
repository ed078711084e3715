// Any command line (arguments split at NUL bytes): it parses or is refused in one line, and the
// counts it takes lie within their ranges.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "app/CommandLine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::vector<std::string_view> arguments;
  std::size_t start = 0;
  while (start <= input.size() && arguments.size() < 32) {
    const std::size_t end = input.find('\0', start);
    arguments.push_back(input.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  const app::ParsedCommandLine parsed = app::parseCommandLine(arguments);
  if (parsed.error.find('\n') != std::string::npos) __builtin_trap();
  if (!parsed.error.empty()) return 0;
  const app::Options& options = parsed.options;
  if (options.levels && (*options.levels < 1 || *options.levels > 2147483647U)) __builtin_trap();
  if (options.frames && *options.frames > 2147483647U) __builtin_trap();
  if (app::checkCombination(options).find('\n') != std::string::npos) __builtin_trap();
  return 0;
}
