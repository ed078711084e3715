#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/render/RenderQuality.h"

namespace platform {

// A rectangle of the desktop in window units (origin top-left of the primary display).
struct DesktopRect {
  int x = 0, y = 0, width = 0, height = 0;
};

// The window's place and size as the player left it, kept in a small text file beside the store
// (not in the game's preference table: it belongs to this machine's screens, not to the player's
// progress). Full screen remembers the windowed place to come back to.
struct WindowPlacement {
  DesktopRect rect;
  bool fullScreen = false;
  // The level of the 3D view that held sixty frames a second when the game last closed, where
  // the next start following the frame rate begins: this machine's, like the window's place.
  std::optional<QualityLevel> quality;

  // window.ini in the folder of the preference file.
  static std::filesystem::path pathBeside(const std::filesystem::path& preferences);

  // Every key once (x, y, width, height, fullscreen), numbers in range, and quality (low,
  // medium or high) at most once, comments with '#'; anything else, a missing file included,
  // gives nullopt and the default window.
  static std::optional<WindowPlacement> parse(std::string_view text);
  std::string format() const;
  static std::optional<WindowPlacement> load(const std::filesystem::path& path);
  // Written whole to a temporary file, owner-only, and renamed over the old one, so a crash
  // leaves the old file or the new one. Throws std::runtime_error naming the path.
  void save(const std::filesystem::path& path) const;

  // Still on a screen: at least a 64 x 64 corner of the window (or the whole of a smaller
  // window) lies on one of the displays, so the player can reach it to drag it.
  bool fitsOn(std::span<const DesktopRect> displays) const;
};

}  // namespace platform
