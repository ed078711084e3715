#pragma once

#include "platform/audio/AudioOutput.h"

namespace platform {

// No sound device: the sources keep their timing in the engine and nothing is heard.
class SilentAudioOutput : public AudioOutput {
 public:
  void update(engine::Engine& /*engine*/) override {}
};

}  // namespace platform
