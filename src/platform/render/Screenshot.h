#pragma once

#include <string>

#include "platform/render/Viewport.h"

namespace platform {

// Reads the viewport back and writes it as a PNG; throws std::runtime_error naming the path.
void saveScreenshot(const std::string& path, const Viewport& viewport);

}  // namespace platform
