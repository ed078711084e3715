#pragma once

#include <optional>
#include <string_view>

namespace platform {

enum class QualityLevel { Low, Medium, High };

// What the 3D view costs at one level of quality. The UI is drawn at the window's full
// resolution whatever the level.
struct RenderQuality {
  QualityLevel level = QualityLevel::High;
  float resolutionScale = 1;    // of the 3D view's pixels, each way
  int samples = 4;              // multisampling of the 3D view
  int stillShadowSize = 2048;   // texels a side of the kept shadows of what stands still
  int movingShadowSize = 1024;  // and of what moves, drawn every frame
  bool bloom = true;            // the glow around the bright parts of the picture
  // The share of particles drawn (the simulation runs in full whatever it is); the particle
  // pass reads it.
  float particleDensity = 1;
  // The sky's finer work: the faint stars between the bright ones, the far ridge and the second
  // row of towers behind the first, the lit windows.
  bool skyDetail = true;
  // The meshes' finer shading: four shadow lookups a pixel instead of one filtered lookup, and
  // a second, finer grain on the stone.
  bool fineShading = true;
  // The most point lights of the bursts and of the lamps that shade a pixel: every light costs
  // every lit pixel its work. Bursts beyond it are merged into their neighbours, so the square
  // gets as much light; lamps beyond it keep their halo but light no pool.
  int burstLights = 8;
  int lampLights = 4;

  static RenderQuality of(QualityLevel level);
};

std::string_view toString(QualityLevel level);
std::optional<QualityLevel> qualityLevelNamed(std::string_view name);

}  // namespace platform
