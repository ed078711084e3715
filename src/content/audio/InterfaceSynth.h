#pragma once

#include "content/audio/Signal.h"

namespace content {

// The menus' sounds: short, soft and clearly pitched, so they sit above the music.
class InterfaceSynth {
 public:
  explicit InterfaceSynth(int sampleRate) : rate_(sampleRate) {}

  Clip buttonTap() const;
  // A bright rising chime with a register ring.
  Clip purchase() const;
  // Two low falling notes: "no".
  Clip notAvailable() const;
  // Two quick high notes, the second ringing on.
  Clip coin() const;

 private:
  int rate_;
};

}  // namespace content
