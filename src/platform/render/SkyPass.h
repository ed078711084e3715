#pragma once

#include "platform/render/GlProgram.h"
#include "platform/render/RenderView.h"

namespace engine {
class Environment;
}

namespace platform {

// The sky behind everything, drawn per pixel over the whole viewport: the gradient from the
// ground through the horizon to the top, the sun's glow by day, stars and the moon by night,
// drifting clouds as thick as the environment's cloud cover, and the far land on the horizon
// (hills, mountains or a town's towers with lit windows at night).
class SkyPass {
 public:
  SkyPass();
  // Without `detail` only the bright stars and the nearest land are drawn.
  void draw(const RenderView& view, const engine::Environment& environment, float seconds,
            bool detail = true);

 private:
  GlProgram program_;
  GlVertexArray empty_;
  GLint right_, up_, forward_, tanHalf_, top_, horizon_, ground_, sunDirection_, sunColor_,
      moonDirection_, night_, stars_, clouds_, time_, pixelAngle_, aurora_, auroraColor_,
      moonRadius_, moonPhase_, backdrop_, backdropColor_, windowGlow_, detail_;
};

}  // namespace platform
