#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"

// Every clip the sound manager plays, in one list: FS_SOUND_CLIP(field) is one clip,
// FS_SOUND_CLIP_SET(field) a set that each play draws one from at random. The sound manager's
// fields and the sound bank that makes them both come from this list, so a new clip is one line
// here (and the bank's recipe for it, which the build asks for by name).
#define FS_SOUND_CLIPS(FS_SOUND_CLIP, FS_SOUND_CLIP_SET) \
  FS_SOUND_CLIP(BgClipDay)                               \
  FS_SOUND_CLIP(BgClipNight)                             \
  FS_SOUND_CLIP_SET(groundExplosions)                    \
  FS_SOUND_CLIP_SET(skyshotClip)                         \
  FS_SOUND_CLIP_SET(skyshotClipUp)                       \
  FS_SOUND_CLIP_SET(CrowdClip)                           \
  FS_SOUND_CLIP(SutlibombClip)                           \
  FS_SOUND_CLIP(StaticExplode)                           \
  FS_SOUND_CLIP(lighterClip)                             \
  FS_SOUND_CLIP(stringBurnClip)                          \
  FS_SOUND_CLIP(flowerpotClip)                           \
  FS_SOUND_CLIP(ButtonClip)                              \
  FS_SOUND_CLIP(buyClip)                                 \
  FS_SOUND_CLIP(NoAvailableClip)                         \
  FS_SOUND_CLIP(moneyClip)                               \
  FS_SOUND_CLIP(EffectClip)

namespace game {

// The clips themselves, shared rather than copied: one made set serves every scene's manager.
struct SoundClips {
  using Clip = std::shared_ptr<const engine::AudioClip>;

#define FS_SOUND_CLIP_FIELD(field) Clip field;
#define FS_SOUND_CLIP_SET_FIELD(field) std::vector<Clip> field;
  FS_SOUND_CLIPS(FS_SOUND_CLIP_FIELD, FS_SOUND_CLIP_SET_FIELD)
#undef FS_SOUND_CLIP_FIELD
#undef FS_SOUND_CLIP_SET_FIELD
};

}  // namespace game
