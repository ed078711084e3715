#pragma once

#include <string>
#include <vector>

#include "content/audio/Signal.h"
#include "engine/core/Preparation.h"
#include "game/audio/SoundClips.h"

namespace game {
class SoundManager;
}

namespace content {

// Every sound of the game, made at start-up: the clip fields of the sound manager.
struct SoundBank : game::SoundClips {
  static constexpr int kSampleRate = 44100;
};

// The bank made one clip a slice, so that a loading screen can spread the synthesis over its
// frames. Each clip has its own fixed seed: the bank comes out the same in any order and however
// the slices fall.
class SoundBankMaker : public engine::PreparationTask {
 public:
  SoundBankMaker();
  ~SoundBankMaker() override;
  SoundBankMaker(const SoundBankMaker&) = delete;
  SoundBankMaker& operator=(const SoundBankMaker&) = delete;

  int slices() const override;
  int slicesLeft() const override;
  void runSlice() override;  // synthesises the next clip

  // The clips made so far; all of them once slicesLeft() is 0.
  const SoundBank& bank() const { return bank_; }
  // Forgets every clip made, so that the next slices make them again (a test's fresh process).
  void restart();

  // "groundExplosions[1]" and the like: the clip the next slice makes, empty when done.
  std::string nextClip() const;

 private:
  struct Job;
  std::vector<Job> jobs_;
  std::size_t next_ = 0;
  SoundBank bank_;
};

// Synthesises the whole bank at once; the same samples on every run.
SoundBank makeSoundBank();

// The process's one bank: the clips are immutable and the same in every run, so a process makes
// them once, by slices on the loading screen or all at once for whoever needs them first.
SoundBankMaker& sharedSoundBank();

// Hands the bank's clips to a sound manager of the scene. The clips are shared, not copied, so
// every scene's manager can take the one bank.
void configure(game::SoundManager& manager, const SoundBank& bank);

}  // namespace content
