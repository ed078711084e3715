#include "content/audio/SoundBank.h"

#include "content/audio/CrackerSynth.h"
#include "content/audio/CrowdSynth.h"
#include "content/audio/InterfaceSynth.h"
#include "content/audio/MusicSynth.h"
#include "game/audio/SoundManager.h"

namespace content {

SoundBank makeSoundBank() {
  const CrackerSynth crackers(SoundBank::kSampleRate);
  const CrowdSynth crowd(SoundBank::kSampleRate);
  const InterfaceSynth menus(SoundBank::kSampleRate);
  const MusicSynth music(SoundBank::kSampleRate);

  SoundBank bank;
  bank.BgClipDay = music.day();
  bank.BgClipNight = music.night();
  for (int i = 0; i < CrackerSynth::kGroundExplosions; ++i)
    bank.groundExplosions.push_back(crackers.groundExplosion(i));
  // A sky shot plays its first clip as it leaves and the second when it has climbed: the first
  // is the lift and the climb, the second carries the crack, heard as the shell opens on screen.
  // A multi-shot shell does the same with its own lift and the sky shots' cracks.
  for (int i = 0; i < CrackerSynth::kSkyShotLifts; ++i)
    bank.skyshotClip.push_back(crackers.skyShotLift(i));
  for (int i = 0; i < CrackerSynth::kSkyShotBursts; ++i)
    bank.skyshotClipUp.push_back(crackers.skyShotBurst(i));
  for (int i = 0; i < CrowdSynth::kCheers; ++i)
    bank.CrowdClip.push_back(crowd.cheer(i));
  bank.SutlibombClip = crackers.sutliBomb();
  bank.StaticExplode = crackers.shellLift();
  bank.lighterClip = crackers.lighter();
  bank.stringBurnClip = crackers.fuseHiss();
  bank.flowerpotClip = crackers.flowerPot();
  bank.ButtonClip = menus.buttonTap();
  bank.buyClip = menus.purchase();
  bank.NoAvailableClip = menus.notAvailable();
  bank.moneyClip = menus.coin();
  bank.EffectClip = crackers.skyShotEffect();
  return bank;
}

void configure(game::SoundManager& manager, const SoundBank& bank) {
  manager.BgClipDay = bank.BgClipDay;
  manager.BgClipNight = bank.BgClipNight;
  manager.groundExplosions = bank.groundExplosions;
  manager.skyshotClip = bank.skyshotClip;
  manager.skyshotClipUp = bank.skyshotClipUp;
  manager.CrowdClip = bank.CrowdClip;
  manager.SutlibombClip = bank.SutlibombClip;
  manager.StaticExplode = bank.StaticExplode;
  manager.lighterClip = bank.lighterClip;
  manager.stringBurnClip = bank.stringBurnClip;
  manager.flowerpotClip = bank.flowerpotClip;
  manager.ButtonClip = bank.ButtonClip;
  manager.buyClip = bank.buyClip;
  manager.NoAvailableClip = bank.NoAvailableClip;
  manager.moneyClip = bank.moneyClip;
  manager.EffectClip = bank.EffectClip;
}

}  // namespace content
