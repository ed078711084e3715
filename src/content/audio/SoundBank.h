#pragma once

#include <vector>

#include "content/audio/Signal.h"

namespace game {
class SoundManager;
}

namespace content {

// Every sound of the game, made at start-up: one field per clip field of the sound manager.
struct SoundBank {
  static constexpr int kSampleRate = 44100;

  Clip BgClipDay;
  Clip BgClipNight;
  std::vector<Clip> groundExplosions;
  std::vector<Clip> skyshotClip;
  std::vector<Clip> skyshotClipUp;
  std::vector<Clip> CrowdClip;
  Clip SutlibombClip;
  Clip StaticExplode;
  Clip lighterClip;
  Clip stringBurnClip;
  Clip flowerpotClip;
  Clip ButtonClip;
  Clip buyClip;
  Clip NoAvailableClip;
  Clip moneyClip;
  Clip EffectClip;
};

// Synthesises the whole bank; the same samples on every run.
SoundBank makeSoundBank();

// Hands the bank's clips to a sound manager of the scene. The clips are shared, not copied, so
// every scene's manager can take the one bank.
void configure(game::SoundManager& manager, const SoundBank& bank);

}  // namespace content
