#pragma once

#include <atomic>
#include <memory>
#include <optional>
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

// The bank made one clip a slice (a long clip one layer a slice), so that a loading screen can
// spread the synthesis over its frames. Each clip and layer has its own fixed seed: the bank
// comes out the same in any order and however the slices fall. Where the platform has threads,
// workers may make clips ahead of the slices (makeAhead()); a slice whose clip a worker has taken
// waits for it, so the loading screen runs the same slices in the same frames either way.
class SoundBankMaker : public engine::PreparationTask {
 public:
  SoundBankMaker();
  ~SoundBankMaker() override;
  SoundBankMaker(const SoundBankMaker&) = delete;
  SoundBankMaker& operator=(const SoundBankMaker&) = delete;

  int slices() const override;
  int slicesLeft() const override;
  void runSlice() override;  // synthesises the next clip or layer, or waits for its maker

  // For a worker thread: makes the first clip or layer nobody has taken yet; false when none is
  // left. Any number of workers may call it beside the slices.
  bool makeAhead();

  // The clips made so far; all of them once slicesLeft() is 0. While workers make clips ahead,
  // only then.
  const SoundBank& bank() const { return bank_; }
  // Forgets every clip made, so that the next slices make them again (a test's fresh process).
  // No worker may be making clips meanwhile.
  void restart();

  // "groundExplosions[1]", "BgClipDay layer 2" and the like: what the next slice makes, empty
  // when done.
  std::string nextClip() const;

 private:
  struct Job;
  enum Progress : int { kFree, kTaken, kMade };
  bool take(std::size_t index);
  void make(std::size_t index);
  void place(const Job& job, Clip made);

  std::vector<Job> jobs_;
  // Per job; a clip is written only by whoever took it, and read once it shows kMade.
  std::unique_ptr<std::atomic<int>[]> progress_;
  // Per job, a layer made and not yet mixed; per layered clip, its layers still to make.
  std::vector<std::optional<Signal>> layers_;
  std::unique_ptr<std::atomic<int>[]> layersLeft_;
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
