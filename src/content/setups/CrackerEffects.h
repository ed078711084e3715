#pragma once

#include <glm/glm.hpp>

#include "content/setups/SetUpTable.h"
#include "engine/render/ParticleSettings.h"

// The particle looks of the crackers, made to read from the far view the game pulls back to once
// a fuse is lit (some 36 units from the cracker) and to hold up in the near view. Sizes and
// speeds are in world units (effects are built unscaled), and every effect keeps its pool within
// 2000 particles.
namespace content::effects {

inline constexpr int kMaxParticlesPerEffect = 2000;
// The colour of anything burning its hottest: a flash, a star as it opens.
inline constexpr Rgb kWhiteHot{1.0F, 0.97F, 0.88F};

glm::vec4 rgba(Rgb colour, float alpha = 1);

// A ground explosion, all at once: a white-hot flash, hot sparks, paper scraps and smoke.
engine::ParticleSettings flash(Rgb colour, float power);
engine::ParticleSettings sparks(Rgb hot, Rgb cool, float power);
engine::ParticleSettings debris(Rgb paper, float power);
engine::ParticleSettings smoke(float power);
// A sutli bomb's blast along the ground: a ring of fire, then a ring of dust.
engine::ParticleSettings shockRing(Rgb colour, float power);
engine::ParticleSettings dustRing(float power);

// The lighter's flame: a tall flickering tongue, white at the root, orange at the tip.
engine::ParticleSettings lighterFlame();

// The spark that runs along a lit fuse, and the thread of smoke it leaves.
engine::ParticleSettings fuseSpark();
engine::ParticleSettings fuseSmoke();

// A fountain: a long-lived jet of sparks (looping until stopped), and glitter and smoke that
// run for `seconds` and end by themselves.
engine::ParticleSettings fountainJet(Rgb hot, Rgb cool, float power);
engine::ParticleSettings fountainGlitter(Rgb accent, float power, float seconds);
engine::ParticleSettings fountainSmoke(float seconds);

// A rocket in flight for `flight` seconds: fire from its tail and the smoke it leaves behind.
engine::ParticleSettings rocketExhaust(Rgb hot, float flight);
engine::ParticleSettings rocketSmoke(float flight);

// A shell opening in the sky `delay` seconds after the effect starts, with at most `most` stars.
engine::ParticleSettings skyBurst(SkyStyle style, Rgb star, Rgb fade, float power, float delay,
                                  int most = kMaxParticlesPerEffect);
// A curtain of white glitter that hangs after a burst.
engine::ParticleSettings glitterCurtain(Rgb tint, float delay);

// A multi-shot shell's sparkling climb.
engine::ParticleSettings shellTrail(Rgb colour, float flight);
// The puff of smoke over a cake while its shells leave, for `seconds`.
engine::ParticleSettings launchSmoke(float seconds);

// The jet of sparks on a spinning wheel's rim, thrown against its turn.
engine::ParticleSettings wheelJet(Rgb hot, Rgb cool, float power);

}  // namespace content::effects
