#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/Viewport.h"

namespace platform {

// Reads the viewport of the default framebuffer back into `rgba` (resized to fit), four bytes a
// pixel, rows from the bottom up as GL gives them; throws std::runtime_error naming `what` when
// the read fails.
void readViewport(const Viewport& viewport, std::vector<std::uint8_t>& rgba,
                  const std::string& what);

// Reads the viewport back and writes it as a PNG; throws std::runtime_error naming the path.
void saveScreenshot(const std::string& path, const Viewport& viewport);

}  // namespace platform
