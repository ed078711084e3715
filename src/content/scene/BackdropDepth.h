#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

namespace content {

// The shade behind a popup, on the popup's own image: light over the square, deep while another
// panel is shown beneath it (the home panel, back while the popup pays out and closes), so that
// the popup still reads as the one on top until it has gone. Read anew each frame.
class BackdropDepth : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> beneath;
  float alone = 0.55F;       // the shade's alpha over the square
  float overAPanel = 0.88F;  // and while `beneath` is shown

 protected:
  void update() override;
};

}  // namespace content
