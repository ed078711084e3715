#include "content/audio/SoundBank.h"

#include <algorithm>
#include <optional>
#include <thread>
#include <utility>

#include "content/audio/CrackerSynth.h"
#include "content/audio/CrowdSynth.h"
#include "content/audio/InterfaceSynth.h"
#include "content/audio/MusicSynth.h"
#include "game/audio/SoundManager.h"

namespace content {

namespace {

struct Synths {
  CrackerSynth crackers{SoundBank::kSampleRate};
  CrowdSynth crowd{SoundBank::kSampleRate};
  InterfaceSynth menus{SoundBank::kSampleRate};
  MusicSynth music{SoundBank::kSampleRate};
};

// How one field of the clip list is made: how many clips it holds and the one at an index,
// made whole, or for a long one in layers that threads can make side by side, then mixed.
struct Recipe {
  int count;
  Clip (*make)(const Synths&, int index) = nullptr;
  int layers = 0;
  Signal (*layer)(const Synths&, int index, int layer) = nullptr;
  Clip (*mixed)(const Synths&, int index, std::vector<Signal> layers) = nullptr;
};

// One recipe per field of FS_SOUND_CLIPS, named after it: a field without one does not build.
namespace recipes {
constexpr Recipe BgClipDay{1, nullptr, MusicSynth::kDayLayers,
                           [](const Synths& s, int, int layer) { return s.music.dayLayer(layer); },
                           [](const Synths& s, int, std::vector<Signal> layers) {
                             return s.music.dayMixed(std::move(layers));
                           }};
constexpr Recipe BgClipNight{
    1, nullptr, MusicSynth::kNightLayers,
    [](const Synths& s, int, int layer) { return s.music.nightLayer(layer); },
    [](const Synths& s, int, std::vector<Signal> layers) {
      return s.music.nightMixed(std::move(layers));
    }};
constexpr Recipe groundExplosions{CrackerSynth::kGroundExplosions, [](const Synths& s, int i) {
                                    return s.crackers.groundExplosion(i);
                                  }};
// A sky shot plays its first clip as it leaves and the second when it has climbed: the first
// is the lift and the climb, the second carries the crack, heard as the shell opens on screen.
// A multi-shot shell does the same with its own lift and the sky shots' cracks.
constexpr Recipe skyshotClip{CrackerSynth::kSkyShotLifts,
                             [](const Synths& s, int i) { return s.crackers.skyShotLift(i); }};
constexpr Recipe skyshotClipUp{CrackerSynth::kSkyShotBursts,
                               [](const Synths& s, int i) { return s.crackers.skyShotBurst(i); }};
constexpr Recipe CrowdClip{
    CrowdSynth::kCheers, nullptr, CrowdSynth::kCheerLayers,
    [](const Synths& s, int i, int layer) { return s.crowd.cheerLayer(i, layer); },
    [](const Synths& s, int i, std::vector<Signal> layers) {
      return s.crowd.cheerMixed(i, std::move(layers));
    }};
constexpr Recipe SutlibombClip{1, [](const Synths& s, int) { return s.crackers.sutliBomb(); }};
constexpr Recipe StaticExplode{1, [](const Synths& s, int) { return s.crackers.shellLift(); }};
constexpr Recipe lighterClip{1, [](const Synths& s, int) { return s.crackers.lighter(); }};
constexpr Recipe stringBurnClip{1, [](const Synths& s, int) { return s.crackers.fuseHiss(); }};
constexpr Recipe flowerpotClip{1, [](const Synths& s, int) { return s.crackers.flowerPot(); }};
constexpr Recipe ButtonClip{1, [](const Synths& s, int) { return s.menus.buttonTap(); }};
constexpr Recipe buyClip{1, [](const Synths& s, int) { return s.menus.purchase(); }};
constexpr Recipe NoAvailableClip{1, [](const Synths& s, int) { return s.menus.notAvailable(); }};
constexpr Recipe moneyClip{1, [](const Synths& s, int) { return s.menus.coin(); }};
constexpr Recipe EffectClip{1, [](const Synths& s, int) { return s.crackers.skyShotEffect(); }};
}  // namespace recipes

const Synths& synths() {
  static const Synths made;
  return made;
}

}  // namespace

// One slice of work: a whole clip, or one layer of a layered one, and where the clip goes (a
// single field, or a slot of a set).
struct SoundBankMaker::Job {
  std::string name;
  Clip game::SoundClips::*single = nullptr;
  std::vector<Clip> game::SoundClips::*set = nullptr;
  int index = 0;
  const Recipe* recipe = nullptr;
  int layer = -1;              // of a layered clip; -1: the whole clip
  std::size_t firstLayer = 0;  // a layered clip's layers are the jobs from here on
  std::size_t layered = 0;     // the clip's entry in layersLeft_
};

SoundBankMaker::SoundBankMaker() {
  std::size_t layeredClips = 0;
  const auto add = [&](std::string name, Clip game::SoundClips::*single,
                       std::vector<Clip> game::SoundClips::*set, int index, const Recipe& recipe) {
    if (recipe.layers == 0) {
      jobs_.push_back({std::move(name), single, set, index, &recipe});
      return;
    }
    const std::size_t first = jobs_.size();
    for (int layer = 0; layer < recipe.layers; ++layer) {
      jobs_.push_back({name + " layer " + std::to_string(layer + 1), single, set, index, &recipe,
                       layer, first, layeredClips});
    }
    ++layeredClips;
  };
  const auto single = [&](const char* field, Clip game::SoundClips::*member, const Recipe& recipe) {
    add(field, member, nullptr, 0, recipe);
  };
  const auto set = [&](const char* field, std::vector<Clip> game::SoundClips::*member,
                       const Recipe& recipe) {
    for (int i = 0; i < recipe.count; ++i)
      add(std::string(field) + "[" + std::to_string(i) + "]", nullptr, member, i, recipe);
  };
#define FS_SOUND_CLIP_JOB(field) single(#field, &game::SoundClips::field, recipes::field);
#define FS_SOUND_CLIP_SET_JOBS(field) set(#field, &game::SoundClips::field, recipes::field);
  FS_SOUND_CLIPS(FS_SOUND_CLIP_JOB, FS_SOUND_CLIP_SET_JOBS)
#undef FS_SOUND_CLIP_JOB
#undef FS_SOUND_CLIP_SET_JOBS
  progress_ = std::make_unique<std::atomic<int>[]>(jobs_.size());
  layers_.resize(jobs_.size());
  layersLeft_ = std::make_unique<std::atomic<int>[]>(layeredClips);
  restart();
}

void SoundBankMaker::restart() {
  next_ = 0;
  for (std::size_t i = 0; i < jobs_.size(); ++i) {
    progress_[i].store(kFree);
    layers_[i].reset();
    const Job& job = jobs_[i];
    if (job.layer == 0) layersLeft_[job.layered].store(job.recipe->layers);
  }
  bank_ = SoundBank{};
  // A set's slots are there from the start, so that its clips may be made in any order.
  for (const Job& job : jobs_) {
    if (job.set == nullptr) continue;
    std::vector<Clip>& slots = bank_.*job.set;
    slots.resize(std::max(slots.size(), static_cast<std::size_t>(job.index) + 1));
  }
}

SoundBankMaker::~SoundBankMaker() = default;

int SoundBankMaker::slices() const {
  return static_cast<int>(jobs_.size());
}

int SoundBankMaker::slicesLeft() const {
  return static_cast<int>(jobs_.size() - next_);
}

void SoundBankMaker::runSlice() {
  if (next_ >= jobs_.size()) return;
  const std::size_t index = next_++;
  if (take(index)) {
    make(index);
    return;
  }
  // A worker has it, and the slice is not done without it: meanwhile this thread makes others.
  while (progress_[index].load(std::memory_order_acquire) != kMade) {
    if (!makeAhead()) std::this_thread::yield();
  }
}

bool SoundBankMaker::makeAhead() {
  for (std::size_t index = 0; index < jobs_.size(); ++index) {
    if (take(index)) {
      make(index);
      return true;
    }
  }
  return false;
}

bool SoundBankMaker::take(std::size_t index) {
  int expected = kFree;
  return progress_[index].compare_exchange_strong(expected, kTaken, std::memory_order_acq_rel);
}

void SoundBankMaker::make(std::size_t index) {
  const Job& job = jobs_[index];
  if (job.layer >= 0) {
    layers_[index] = job.recipe->layer(synths(), job.index, job.layer);
    // Whoever makes a clip's last layer mixes it: the layers are all there, and nobody waits.
    if (layersLeft_[job.layered].fetch_sub(1, std::memory_order_acq_rel) == 1) {
      std::vector<Signal> layers;
      for (std::size_t i = job.firstLayer; i < job.firstLayer + job.recipe->layers; ++i) {
        layers.push_back(std::move(*layers_[i]));
        layers_[i].reset();
      }
      place(job, job.recipe->mixed(synths(), job.index, std::move(layers)));
    }
  } else {
    place(job, job.recipe->make(synths(), job.index));
  }
  progress_[index].store(kMade, std::memory_order_release);
}

void SoundBankMaker::place(const Job& job, Clip made) {
  if (job.single != nullptr) {
    bank_.*job.single = std::move(made);
  } else {
    (bank_.*job.set)[static_cast<std::size_t>(job.index)] = std::move(made);
  }
}

std::string SoundBankMaker::nextClip() const {
  return next_ < jobs_.size() ? jobs_[next_].name : std::string();
}

SoundBank makeSoundBank() {
  SoundBankMaker maker;
  while (maker.slicesLeft() > 0)
    maker.runSlice();
  return maker.bank();
}

SoundBankMaker& sharedSoundBank() {
  static SoundBankMaker shared;
  return shared;
}

void configure(game::SoundManager& manager, const SoundBank& bank) {
  static_cast<game::SoundClips&>(manager) = bank;
}

}  // namespace content
