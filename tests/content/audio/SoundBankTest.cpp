#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "content/audio/CrackerSynth.h"
#include "content/audio/CrowdSynth.h"
#include "content/audio/MusicSynth.h"
#include "content/audio/SoundBank.h"
#include "game/audio/SoundManager.h"
#include "game/play/Abcd.h"
#include "game/play/FlameCollide.h"

namespace {

using content::Clip;
using content::SoundBank;

// Synthesis takes a moment: the suite shares one bank.
const SoundBank& bank() {
  static const SoundBank made = content::makeSoundBank();
  return made;
}

struct Entry {
  std::string field;
  Clip clip;
  double shortest;  // seconds
  double longest;
  bool loops;
};

std::vector<Entry> everyClip(const SoundBank& b) {
  std::vector<Entry> entries = {
      {"BgClipDay", b.BgClipDay, 20, 60, true},
      {"BgClipNight", b.BgClipNight, 20, 60, true},
      {"SutlibombClip", b.SutlibombClip, 1.5, 8, false},
      {"StaticExplode", b.StaticExplode, 0.5, 5, false},
      {"lighterClip", b.lighterClip, 0.3, 3, false},
      {"stringBurnClip", b.stringBurnClip, 0.5, 5, true},
      {"flowerpotClip", b.flowerpotClip, 3, 10, false},
      {"ButtonClip", b.ButtonClip, 0.03, 0.4, false},
      {"buyClip", b.buyClip, 0.2, 1.5, false},
      {"NoAvailableClip", b.NoAvailableClip, 0.15, 1, false},
      {"moneyClip", b.moneyClip, 0.1, 1, false},
      {"EffectClip", b.EffectClip, 0.5, 5, false},
  };
  const auto addList = [&](const std::string& field, const std::vector<Clip>& clips,
                           double shortest, double longest) {
    for (std::size_t i = 0; i < clips.size(); ++i)
      entries.push_back(
          {field + "[" + std::to_string(i) + "]", clips[i], shortest, longest, false});
  };
  addList("groundExplosions", b.groundExplosions, 1, 6);
  addList("skyshotClip", b.skyshotClip, 1, 6);
  addList("skyshotClipUp", b.skyshotClipUp, 0.5, 3);
  addList("CrowdClip", b.CrowdClip, 2, 8);
  return entries;
}

// The clip's samples in [-1, 1].
std::vector<float> levels(const engine::AudioClip& clip) {
  std::vector<float> made(clip.samples.size());
  for (std::size_t i = 0; i < made.size(); ++i)
    made[i] = clip.level(i);
  return made;
}

double rms(const std::vector<float>& samples, std::size_t from, std::size_t count) {
  double sum = 0;
  const std::size_t end = std::min(samples.size(), from + count);
  for (std::size_t i = from; i < end; ++i)
    sum += static_cast<double>(samples[i]) * samples[i];
  return end > from ? std::sqrt(sum / static_cast<double>(end - from)) : 0.0;
}

// How fast a stretch moves from sample to sample against its level: high for hiss and
// high notes, low for booms and bass.
double brightness(const Clip& clip, double fromSeconds, double toSeconds) {
  const auto from = static_cast<std::size_t>(fromSeconds * clip->sampleRate);
  const auto to =
      std::min(clip->samples.size(), static_cast<std::size_t>(toSeconds * clip->sampleRate));
  double level = 0;
  double motion = 0;
  for (std::size_t i = from + 1; i < to; ++i) {
    const double step = clip->samples[i] - clip->samples[i - 1];
    motion += step * step;
    level += static_cast<double>(clip->samples[i]) * clip->samples[i];
  }
  return level > 0 ? std::sqrt(motion / level) : 0.0;
}

// One bank per test process, so the checks of every clip share one test.
TEST(SoundBankTest, EveryClipIsThereCleanAndFitForItsUse) {
  const std::vector<Entry> entries = everyClip(bank());
  EXPECT_GE(bank().groundExplosions.size(), 3U);
  EXPECT_GE(bank().skyshotClip.size(), 2U);
  EXPECT_GE(bank().skyshotClipUp.size(), 2U);
  EXPECT_GE(bank().CrowdClip.size(), 2U);

  std::set<std::string> names;
  for (const Entry& e : entries) {
    SCOPED_TRACE(e.field);
    ASSERT_NE(e.clip, nullptr);
    const std::vector<float> s = levels(*e.clip);
    EXPECT_EQ(e.clip->sampleRate, SoundBank::kSampleRate);
    EXPECT_GE(e.clip->length(), e.shortest);
    EXPECT_LE(e.clip->length(), e.longest);
    EXPECT_TRUE(names.insert(e.clip->name).second) << "clip names tell the sounds apart";

    float peak = 0;
    bool clean = true;
    for (const float sample : s) {
      clean = clean && std::abs(sample) < 1.0F;
      peak = std::max(peak, std::abs(sample));
    }
    EXPECT_TRUE(clean) << "every sample below full scale: nothing was clipped";
    EXPECT_GT(peak, 0.2F) << "not silent";
    const double whole = rms(s, 0, s.size());
    EXPECT_GT(whole, 0.02);

    const auto tenMs = static_cast<std::size_t>(0.01 * e.clip->sampleRate);
    if (!e.loops) {
      // A layer is removed when its clip ends: a clip that stops loud would click.
      EXPECT_LT(std::abs(s.back()), 1e-3F);
      EXPECT_LT(rms(s, s.size() - tenMs, tenMs), 0.01);
      continue;
    }
    double meanStep = 0;
    for (std::size_t i = 1; i < s.size(); ++i)
      meanStep += std::abs(s[i] - s[i - 1]);
    meanStep /= static_cast<double>(s.size() - 1);
    EXPECT_LE(std::abs(s.front() - s.back()), 4.0 * meanStep)
        << "the step from the last sample to the first is an ordinary one";
    // Neither faded in nor out: a loop that dips at its seam pulses every time round.
    EXPECT_GT(rms(s, 0, 5 * tenMs), 0.25 * whole);
    EXPECT_GT(rms(s, s.size() - 5 * tenMs, 5 * tenMs), 0.25 * whole);
  }

  for (const std::vector<Clip>* list :
       {&bank().groundExplosions, &bank().skyshotClip, &bank().skyshotClipUp, &bank().CrowdClip}) {
    for (std::size_t i = 0; i < list->size(); ++i) {
      for (std::size_t j = i + 1; j < list->size(); ++j) {
        EXPECT_NE((*list)[i]->samples, (*list)[j]->samples)
            << (*list)[i]->name << " and " << (*list)[j]->name << " are the same sound";
      }
    }
  }
}

TEST(SoundBankTest, SoundsHaveTheCharacterOfWhatTheyStandFor) {
  const content::CrackerSynth crackers(SoundBank::kSampleRate);
  const content::MusicSynth music(SoundBank::kSampleRate);
  // Bangs on the ground are deep; bursts in the sky crack and sparkle.
  double deepest = brightness(crackers.sutliBomb(), 0, 1);
  for (int i = 0; i < content::CrackerSynth::kGroundExplosions; ++i)
    deepest = std::max(deepest, brightness(crackers.groundExplosion(i), 0, 1));
  for (int i = 0; i < content::CrackerSynth::kSkyShotBursts; ++i)
    EXPECT_GT(brightness(crackers.skyShotBurst(i), 0, 1), deepest) << "sky shot " << i;
  // A launch climbs.
  for (int i = 0; i < content::CrackerSynth::kSkyShotLifts; ++i) {
    const Clip launch = crackers.skyShotLift(i);
    const double end = launch->length();
    EXPECT_GT(brightness(launch, 0.6 * end, 0.8 * end), 1.3 * brightness(launch, 0.05, 0.3 * end))
        << "launch " << i;
  }
  // The day tune is the brighter of the two.
  EXPECT_GT(brightness(music.day(), 0, 20), brightness(music.night(), 0, 20));
}

// The long clips come to the bank in layers made apart and mixed by whoever made the last: the
// bank holds the very clips their synths make in one piece, which the tests above judge.
TEST(SoundBankTest, ClipsMadeInLayersAreTheClipsTheirSynthsMakeWhole) {
  const content::MusicSynth music(SoundBank::kSampleRate);
  const content::CrowdSynth crowd(SoundBank::kSampleRate);
  EXPECT_TRUE(bank().BgClipDay->samples == music.day()->samples);
  EXPECT_TRUE(bank().BgClipNight->samples == music.night()->samples);
  ASSERT_EQ(bank().CrowdClip.size(), static_cast<std::size_t>(content::CrowdSynth::kCheers));
  for (int i = 0; i < content::CrowdSynth::kCheers; ++i) {
    EXPECT_TRUE(bank().CrowdClip[static_cast<std::size_t>(i)]->samples == crowd.cheer(i)->samples)
        << "cheer " << i;
  }
}

// Start of the loudest 5 ms of a clip, in seconds.
double loudestMoment(const Clip& clip) {
  const auto window = static_cast<std::size_t>(0.005 * clip->sampleRate);
  std::size_t loudest = 0;
  double level = -1;
  const std::vector<float> s = levels(*clip);
  for (std::size_t from = 0; from + window <= s.size(); from += window / 2) {
    const double here = rms(s, from, window);
    if (here > level) {
      level = here;
      loudest = from;
    }
  }
  return static_cast<double>(loudest) / clip->sampleRate;
}

// A shell's first clip is its lift and climb, the one its crack comes in follows as it opens on
// screen: the first thumps deep and keeps climbing until the crack is due, the second cracks at
// once.
TEST(SoundBankTest, AShellIsHeardLeavingItsTubeAndThenCrackingOverhead) {
  struct Lift {
    std::string what;
    Clip clip;
    double crackAfter;  // seconds from this clip to the crack
  };
  std::vector<Lift> lifts;
  for (std::size_t i = 0; i < bank().skyshotClip.size(); ++i)
    lifts.push_back({"skyshotClip[" + std::to_string(i) + "]", bank().skyshotClip[i],
                     game::FlameCollide::kSkyUpDelay});
  lifts.push_back({"StaticExplode", bank().StaticExplode, game::Abcd::kSkyshotSoundDelay});

  double brightestLift = 0;
  for (const Lift& lift : lifts) {
    SCOPED_TRACE(lift.what);
    const std::vector<float> s = levels(*lift.clip);
    EXPECT_LE(lift.clip->length(), lift.crackAfter) << "the climb is over when the crack comes";
    EXPECT_LT(loudestMoment(lift.clip), 0.1) << "the lift charge is the loudest part";
    const double opening = brightness(lift.clip, 0, 0.05);
    brightestLift = std::max(brightestLift, opening);
    // The climb goes on through the flight, not a bang and then silence.
    const auto rate = static_cast<double>(lift.clip->sampleRate);
    const double peak = rms(s, static_cast<std::size_t>(loudestMoment(lift.clip) * rate),
                            static_cast<std::size_t>(0.005 * rate));
    for (double at = 0.3; at < 0.8 * lift.crackAfter; at += 0.25) {
      EXPECT_GT(rms(s, static_cast<std::size_t>(at * rate), static_cast<std::size_t>(0.1 * rate)),
                0.04 * peak)
          << "still climbing at " << at << " s";
    }
  }
  for (const Clip& crack : bank().skyshotClipUp) {
    SCOPED_TRACE(crack->name);
    EXPECT_LT(loudestMoment(crack), 0.05) << "the crack opens the clip";
    EXPECT_GT(brightness(crack, 0, 0.05), 2 * brightestLift) << "a crack, not a thump";
  }
}

TEST(SoundBankTest, TheBankComesOutTheSameEveryTime) {
  const SoundBank again = content::makeSoundBank();
  const std::vector<Entry> first = everyClip(bank());
  const std::vector<Entry> second = everyClip(again);
  ASSERT_EQ(first.size(), second.size());
  for (std::size_t i = 0; i < first.size(); ++i) {
    SCOPED_TRACE(first[i].field);
    EXPECT_EQ(first[i].clip->name, second[i].clip->name);
    EXPECT_TRUE(first[i].clip->samples == second[i].clip->samples);
  }
}

// Workers take clips ahead of the loading screen's slices, which wait for a clip taken but not
// made: whoever makes a clip, the bank is the one made alone, and the slices still count one
// clip each.
TEST(SoundBankTest, WorkersMakingClipsAheadOfTheSlicesMakeTheSameBank) {
  content::SoundBankMaker maker;
  std::vector<std::thread> workers;
  for (int i = 0; i < 3; ++i)
    workers.emplace_back([&maker] {
      while (maker.makeAhead()) {
      }
    });
  int slices = 0;
  while (maker.slicesLeft() > 0) {
    maker.runSlice();
    ++slices;
  }
  for (std::thread& worker : workers)
    worker.join();
  EXPECT_EQ(slices, maker.slices());
  EXPECT_FALSE(maker.makeAhead()) << "nothing is left to take";

  const std::vector<Entry> alone = everyClip(bank());
  const std::vector<Entry> shared = everyClip(maker.bank());
  ASSERT_EQ(alone.size(), shared.size());
  for (std::size_t i = 0; i < alone.size(); ++i) {
    SCOPED_TRACE(alone[i].field);
    ASSERT_NE(shared[i].clip, nullptr);
    EXPECT_EQ(alone[i].clip->name, shared[i].clip->name);
    EXPECT_TRUE(alone[i].clip->samples == shared[i].clip->samples);
  }
}

TEST(SoundBankTest, ConfigureHandsEveryClipToTheSoundManager) {
  using Single = Clip SoundBank::*;
  using Managed = Clip game::SoundManager::*;
  const std::pair<Single, Managed> singles[] = {
      {&SoundBank::BgClipDay, &game::SoundManager::BgClipDay},
      {&SoundBank::BgClipNight, &game::SoundManager::BgClipNight},
      {&SoundBank::SutlibombClip, &game::SoundManager::SutlibombClip},
      {&SoundBank::StaticExplode, &game::SoundManager::StaticExplode},
      {&SoundBank::lighterClip, &game::SoundManager::lighterClip},
      {&SoundBank::stringBurnClip, &game::SoundManager::stringBurnClip},
      {&SoundBank::flowerpotClip, &game::SoundManager::flowerpotClip},
      {&SoundBank::ButtonClip, &game::SoundManager::ButtonClip},
      {&SoundBank::buyClip, &game::SoundManager::buyClip},
      {&SoundBank::NoAvailableClip, &game::SoundManager::NoAvailableClip},
      {&SoundBank::moneyClip, &game::SoundManager::moneyClip},
      {&SoundBank::EffectClip, &game::SoundManager::EffectClip},
  };
  using List = std::vector<Clip> SoundBank::*;
  using ManagedList = std::vector<Clip> game::SoundManager::*;
  const std::pair<List, ManagedList> lists[] = {
      {&SoundBank::groundExplosions, &game::SoundManager::groundExplosions},
      {&SoundBank::skyshotClip, &game::SoundManager::skyshotClip},
      {&SoundBank::skyshotClipUp, &game::SoundManager::skyshotClipUp},
      {&SoundBank::CrowdClip, &game::SoundManager::CrowdClip},
  };

  // Every clip distinct, so a field given another field's clip shows.
  SoundBank made;
  int serial = 0;
  const auto clip = [&serial] {
    auto c = std::make_shared<engine::AudioClip>();
    c->name = "clip" + std::to_string(serial++);
    return Clip(c);
  };
  for (const auto& [from, to] : singles)
    made.*from = clip();
  for (const auto& [from, to] : lists)
    made.*from = {clip(), clip()};

  game::SoundManager manager;
  content::configure(manager, made);
  for (const auto& [from, to] : singles)
    EXPECT_EQ(manager.*to, made.*from) << (made.*from)->name;
  for (const auto& [from, to] : lists)
    EXPECT_EQ(manager.*to, made.*from) << (made.*from)[0]->name;
}

}  // namespace
