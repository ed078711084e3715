#include "content/audio/CrowdSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

#include "content/audio/Biquad.h"
#include "content/audio/Reverb.h"
#include "engine/core/Random.h"

namespace content {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr std::size_t kRetune = 32;

// The first three resonances of the mouth for a few shouted vowels, for an adult man's voice;
// women and children sit higher by a factor.
struct Vowel {
  float f1, f2, f3;
};
constexpr Vowel kA{730, 1090, 2440};   // "ah"
constexpr Vowel kE{530, 1840, 2480};   // "eh"
constexpr Vowel kAe{660, 1720, 2410};  // "hey"
constexpr Vowel kO{570, 840, 2410};    // "oh"
constexpr Vowel kU{300, 870, 2240};    // "oo"

// Shouts as a glide from one vowel to another: "yeah", "hey", "woo", "ah", "whoa".
struct Shout {
  Vowel from, to;
};
constexpr std::array<Shout, 5> kShouts = {{{kE, kA}, {kAe, kE}, {kU, kO}, {kA, kA}, {kU, kA}}};

struct Cheer {
  std::uint64_t seed;
  double seconds;
  int pairs;  // of shouting neighbours
  float clapsPerSecond;
  int whistles;
  std::array<int, 3> shouts;  // which of kShouts this crowd favours
};

constexpr std::array<Cheer, CrowdSynth::kCheers> kCheerRecipes = {{
    {1201, 4.5, 14, 18.0F, 0, {0, 1, 3}},
    {1202, 5.0, 18, 28.0F, 2, {2, 4, 0}},
}};

float noise(engine::Random& random) {
  return random.range(-1.0F, 1.0F);
}

// A band-limited sawtooth step correction, so high voices do not alias.
double polyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

// The crowd's overall swell: up quickly, held, then easing off.
double swell(double t, double seconds) {
  return std::min(1.0, t / 0.35) * (1.0 - 0.5 * std::clamp((t - 1.2) / (seconds - 1.2), 0.0, 1.0));
}

// Two neighbours shouting the same word: two sawtooth throats, each at its own lifting and
// wavering pitch, through one set of three moving formants (their mouths move alike, which
// halves the filtering).
void addShouters(engine::Random& random, Signal& s, const Shout& shout, double seconds) {
  struct Throat {
    double pitch, lift, vibratoHz, vibratoPhase, delay, level;
    double phase = 0;
    double dt = 0;
  };
  const double rate = s.sampleRate();
  const double start = random.range(0.02F, 0.8F);
  const double length =
      std::min(seconds - start - 0.1, static_cast<double>(random.range(1.2F, 3.4F)));
  if (length <= 0.3) return;
  const float kind = random.range(0.0F, 1.0F);
  const float low = kind < 0.45F ? 100.0F : kind < 0.9F ? 190.0F : 270.0F;  // men, women, children
  const float high = kind < 0.45F ? 160.0F : kind < 0.9F ? 290.0F : 380.0F;
  const float formantScale = kind < 0.45F ? 1.0F : kind < 0.9F ? 1.17F : 1.3F;
  std::array<Throat, 2> throats{};
  for (std::size_t k = 0; k < throats.size(); ++k) {
    throats[k] = {random.range(low, high),
                  random.range(2.0F, 6.0F),  // semitones the shout rises by
                  random.range(4.5F, 6.5F),
                  random.range(0.0F, static_cast<float>(kTwoPi)),
                  k == 0 ? 0.0 : random.range(0.0F, 0.08F),
                  random.range(0.4F, 1.0F)};
  }
  const double attack = random.range(0.06F, 0.15F);
  const double release = random.range(0.25F, 0.5F);

  Biquad first = Biquad::bandPass(s.sampleRate(), shout.from.f1 * formantScale, 6.0F);
  Biquad second = Biquad::bandPass(s.sampleRate(), shout.from.f2 * formantScale, 8.0F);
  Biquad third = Biquad::bandPass(s.sampleRate(), shout.from.f3 * formantScale, 10.0F);
  const std::size_t begin = s.at(start);
  const auto count = static_cast<std::size_t>(length * rate);
  std::array<double, 2> gains{};
  double fall = 1;
  for (std::size_t i = 0; i < count; ++i) {
    // Pitch, loudness and mouth shape move slowly: worked out per block, not per sample.
    if (i % kRetune == 0) {
      const double t = static_cast<double>(i) / rate;
      const double p = t / length;
      const auto glide = static_cast<float>(std::min(1.0, p * 2.5));
      first.tune(formantScale * (shout.from.f1 + glide * (shout.to.f1 - shout.from.f1)));
      second.tune(formantScale * (shout.from.f2 + glide * (shout.to.f2 - shout.from.f2)));
      third.tune(formantScale * (shout.from.f3 + glide * (shout.to.f3 - shout.from.f3)));
      for (std::size_t k = 0; k < throats.size(); ++k) {
        Throat& throat = throats[k];
        const double own = std::max(0.0, t - throat.delay);
        const double contour = std::min(1.0, own / 0.15) * (1.0 - 0.6 * p);
        const double semitones =
            throat.lift * contour +
            0.3 * std::sin(kTwoPi * throat.vibratoHz * t + throat.vibratoPhase);
        throat.dt = throat.pitch * std::exp2(semitones / 12.0) / rate;
        gains[k] = t < throat.delay ? 0.0 : throat.level * std::min(1.0, own / attack);
      }
      fall = std::clamp((length - t) / release, 0.0, 1.0);
    }
    double source = 0.15 * noise(random);
    for (std::size_t k = 0; k < throats.size(); ++k) {
      Throat& throat = throats[k];
      throat.phase += throat.dt;
      if (throat.phase >= 1.0) throat.phase -= 1.0;
      source += gains[k] * (2.0 * throat.phase - 1.0 - polyBlep(throat.phase, throat.dt));
    }
    const auto x = static_cast<float>(fall * source);
    s.add(begin + i, first.process(x) + 0.6F * second.process(x) + 0.3F * third.process(x));
  }
}

// Everyone further back: a breathy "ah" of noise rising and falling with the cheer.
void addRoar(engine::Random& random, Signal& s, double seconds) {
  const double rate = s.sampleRate();
  Biquad first = Biquad::bandPass(s.sampleRate(), 750, 2.0F);
  Biquad second = Biquad::bandPass(s.sampleRate(), 1250, 2.5F);
  Biquad third = Biquad::bandPass(s.sampleRate(), 2600, 3.0F);
  const double murmurHz = random.range(3.0F, 5.0F);
  double level = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (i % kRetune == 0) {
      const double t = static_cast<double>(i) / rate;
      const double murmur =
          0.8 + 0.2 * std::sin(kTwoPi * murmurHz * t) * std::sin(kTwoPi * 0.7 * t);
      level = 0.5 * swell(t, seconds) * murmur;
    }
    const float x = noise(random);
    const float voiced = first.process(x) + 0.7F * second.process(x) + 0.3F * third.process(x);
    s.add(i, static_cast<float>(level) * voiced);
  }
}

// Hands clapping at random, most at the height of the cheer. A clap is two or three quick
// bursts of noise in the band of palms meeting.
void addClaps(engine::Random& random, Signal& s, double seconds, float perSecond) {
  const double rate = s.sampleRate();
  double t = 0.05;
  while (t < seconds - 0.3) {
    const double density = std::max(0.15, swell(t, seconds)) * perSecond;
    t += -std::log(std::max(1e-6F, random.range(0.0F, 1.0F))) / density;
    Biquad palm = Biquad::bandPass(s.sampleRate(), random.range(900.0F, 2200.0F), 1.5F);
    const float level =
        random.range(0.3F, 1.0F) * static_cast<float>(std::max(0.3, swell(t, seconds)));
    const std::size_t begin = s.at(t);
    const auto length = static_cast<std::size_t>(0.02 * rate);
    const auto secondBurst = static_cast<std::size_t>(random.range(0.001F, 0.003F) * rate);
    for (std::size_t j = 0; j < length; ++j) {
      const double since = static_cast<double>(j) / rate;
      double envelope = std::exp(-since / 0.004);
      if (j >= secondBurst)
        envelope += 0.7 * std::exp(-static_cast<double>(j - secondBurst) / rate / 0.005);
      s.add(begin + j, 2.5F * level * palm.process(static_cast<float>(envelope) * noise(random)));
    }
  }
}

// A finger whistle: a bright tone sliding up and back down.
void addWhistle(engine::Random& random, Signal& s, double seconds) {
  const double rate = s.sampleRate();
  const double start = random.range(0.3F, static_cast<float>(seconds) - 1.5F);
  const double length = random.range(0.5F, 0.8F);
  const double base = random.range(2200.0F, 2600.0F);
  const std::size_t begin = s.at(start);
  const auto count = static_cast<std::size_t>(length * rate);
  double phase = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const double p = static_cast<double>(i) / static_cast<double>(count);
    const double f = base * (1.0 + 0.2 * std::sin(std::numbers::pi * p)) *
                     (1.0 + 0.01 * std::sin(kTwoPi * 7.0 * p * length));
    const double envelope = std::min(1.0, p / 0.1) * std::min(1.0, (1.0 - p) / 0.2);
    s.add(begin + i, static_cast<float>(0.25 * envelope * std::sin(phase)));
    phase += kTwoPi * f / rate;
    if (phase > kTwoPi) phase -= kTwoPi;
  }
}

const Cheer& recipeOf(int variant) {
  return kCheerRecipes.at(
      static_cast<std::size_t>(std::clamp(variant, 0, CrowdSynth::kCheers - 1)));
}

}  // namespace

Signal CrowdSynth::cheerLayer(int variant, int layer) const {
  const Cheer& c = recipeOf(variant);
  Signal s(rate_, c.seconds);
  // Each layer draws from its own sequence, so it comes out the same whoever makes it when. Seeds
  // seven apart: the two cheers' layers never share one, and the cheers stay about as loud for
  // their peak as when they were made in one piece.
  engine::Random random(c.seed + 7 * static_cast<std::uint64_t>(layer));
  constexpr int kShouterLayers = kCheerLayers - 1;
  if (layer < kShouterLayers) {
    for (int v = layer; v < c.pairs; v += kShouterLayers) {
      const int favourite = c.shouts.at(static_cast<std::size_t>(random.range(0, 3)));
      addShouters(random, s, kShouts.at(static_cast<std::size_t>(favourite)), c.seconds);
    }
    return s;
  }
  addRoar(random, s, c.seconds);
  addClaps(random, s, c.seconds, c.clapsPerSecond);
  for (int w = 0; w < c.whistles; ++w)
    addWhistle(random, s, c.seconds);
  return s;
}

Clip CrowdSynth::cheerMixed(int variant, std::vector<Signal> layers) const {
  Signal& s = layers.at(0);
  for (std::size_t layer = 1; layer < layers.size(); ++layer)
    s.mix(layers[layer], 1.0F);
  Reverb square(rate_, 1.4F, 0.8F, 0.4F);
  s.send(square, 0.3F);
  s.normalize(1.0F);
  s.saturate(1.2F);
  s.normalize(0.85F);
  s.fadeIn(0.05);
  s.fadeOut(0.8);
  return s.toClip("Crowd" + std::to_string(std::clamp(variant, 0, kCheers - 1) + 1));
}

Clip CrowdSynth::cheer(int variant) const {
  std::vector<Signal> layers;
  for (int layer = 0; layer < kCheerLayers; ++layer)
    layers.push_back(cheerLayer(variant, layer));
  return cheerMixed(variant, std::move(layers));
}

}  // namespace content
