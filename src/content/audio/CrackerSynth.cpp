/*
 * Synthesises firework and lighter sounds from sines and noise. Each public method makes a Signal,
 * lays short layers into it at chosen times, usually adds room reflections, then levels and fades
 * the sum in finish() and returns a named Clip. The reflections have to be in before finish() sets
 * the level. Each method also seeds one generator with a fixed number and its layers share it, so
 * adding or reordering a layer that draws noise changes the sound of those after it.
 */
#include "content/audio/CrackerSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

#include "content/audio/Biquad.h"
#include "content/audio/Reverb.h"
#include "content/audio/Tone.h"
#include "engine/core/Random.h"

namespace content {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Filters that sweep are retuned this often (in samples): smooth to the ear, cheap to compute.
constexpr std::size_t kRetune = 32;

float noise(engine::Random& random) {
  return random.range(-1.0F, 1.0F);
}

// The low thud under every bang: a sine whose pitch falls from `from` to `to` Hz.
void addThump(Signal& s, double start, float from, float to, float sweepSeconds, float decaySeconds,
              float gain) {
  const double rate = s.sampleRate();
  const std::size_t first = s.at(start);
  // Seven decay times bring the envelope down to e^-7, under a thousandth, so stopping there
  // leaves only a tiny step. A decay of 0.35 s asks for 2.45 s of samples.
  const std::size_t count = s.audible(first, static_cast<std::size_t>(7.0 * decaySeconds * rate));
  double phase = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / rate;
    // The pitch closes in on `to` without quite reaching it: from 120 to 38 Hz with a 0.06 s
    // sweep, it is at about 68 Hz after 0.06 s.
    const double f = to + (from - to) * std::exp(-t / sweepSeconds);
    const double envelope = (1.0 - std::exp(-t / 0.0015)) * std::exp(-t / decaySeconds);
    s.add(first + i, static_cast<float>(gain * envelope * std::sin(phase)));
    // The phase is summed step by step because the pitch moves; computing sin(2 pi f t) with a
    // changing f would bend the pitch wrongly.
    phase += kTwoPi * f / rate;
  }
}

// Blast noise: broadband at first and darker as it dies away.
void addRumble(engine::Random& random, Signal& s, double start, float brightHz, float darkHz,
               float decaySeconds, float gain) {
  const double rate = s.sampleRate();
  const std::size_t first = s.at(start);
  const std::size_t count = s.audible(first, static_cast<std::size_t>(7.0 * decaySeconds * rate));
  Biquad low = Biquad::lowPass(s.sampleRate(), brightHz, 0.8F);
  // Two second-order low-passes in series fall off twice as steeply as one, so they must be
  // retuned together.
  Biquad lower = Biquad::lowPass(s.sampleRate(), brightHz, 0.6F);
  for (std::size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / rate;
    if (i % kRetune == 0) {
      // The cutoff falls with 0.4 of the decay time, so the noise darkens faster than it fades.
      // With 4500 to 300 Hz and a decay of 0.4 s, it is down to about 1845 Hz after 0.16 s.
      const auto cutoff =
          static_cast<float>(darkHz + (brightHz - darkHz) * std::exp(-t / (0.4 * decaySeconds)));
      low.tune(cutoff);
      lower.tune(cutoff);
    }
    const double envelope = std::min(1.0, t / 0.002) * std::exp(-t / decaySeconds);
    s.add(first + i,
          static_cast<float>(gain * envelope * lower.process(low.process(noise(random)))));
  }
}

// The crack: a few milliseconds of bright noise that gives a bang its edge.
void addCrack(engine::Random& random, Signal& s, double start, float seconds, float gain) {
  const double rate = s.sampleRate();
  const std::size_t first = s.at(start);
  const std::size_t count = s.audible(first, static_cast<std::size_t>(6.0 * seconds * rate));
  Biquad bright = Biquad::highPass(s.sampleRate(), 700.0F);
  for (std::size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / rate;
    // There is no attack ramp: the crack starts at full level, which is what gives the bang its
    // edge.
    const double envelope = std::exp(-t / seconds);
    s.add(first + i, static_cast<float>(gain * envelope * bright.process(noise(random))));
  }
}

// Times are in seconds, with `start` counted from the beginning of the signal. Callers name the
// fields they set, and C++ wants those names in the order declared here, so moving a field breaks
// them.
struct Crackle {
  double start;
  double span;
  int pops;
  float gain;
  float crowding = 1.5F;  // > 1 gathers the pops towards the start
  float fade = 0.8F;      // how much quieter the last pops are than the first
  float shortestPop = 0.0006F;
  float longestPop = 0.004F;
  float highPassHz = 1500.0F;
};

// Crackle: sparse pops of noise, each a tiny burst, mostly early and fading out.
void addCrackle(engine::Random& random, Signal& s, const Crackle& c) {
  const double rate = s.sampleRate();
  // The pops get a layer of their own, with the length and looping of `s`, so that the high-pass
  // below touches them and not the sounds already in `s`.
  Signal layer(s.sampleRate(), static_cast<double>(s.size()) / rate, s.looping());
  for (int k = 0; k < c.pops; ++k) {
    // Raising an even draw to a power above 1 pulls it towards 0: with a crowding of 1.5 a draw of
    // 0.5 becomes 0.35, so about half the pops fall in the first 35% of the span. A crowding of 1
    // spreads them evenly.
    const double progress = std::pow(random.range(0.0F, 1.0F), c.crowding);
    const float amplitude =
        c.gain * random.range(0.25F, 1.0F) * (1.0F - c.fade * static_cast<float>(progress));
    const std::size_t first = layer.at(c.start + c.span * progress);
    const auto length = static_cast<std::size_t>(random.range(c.shortestPop, c.longestPop) * rate);
    for (std::size_t j = 0; j < length; ++j) {
      // Each pop dies to about e^-5 of its peak whatever its length. A length of zero skips the
      // loop, so the division never sees it.
      const double envelope = std::exp(-5.0 * static_cast<double>(j) / static_cast<double>(length));
      layer.add(first + j, static_cast<float>(amplitude * envelope) * noise(random));
    }
  }
  Biquad bright = Biquad::highPass(s.sampleRate(), c.highPassHz);
  layer.filter(bright);
  s.mix(layer, 1.0F);
}

// Glitter: short high pings scattered over the fall of a burst.
void addSparkle(engine::Random& random, Signal& s, double start, double span, int pings,
                float gain) {
  for (int k = 0; k < pings; ++k) {
    // The exponent of 1.4 works like a crackle's crowding: about half the pings fall in the first
    // 38% of the span.
    const double at = start + span * std::pow(random.range(0.0F, 1.0F), 1.4F);
    const float frequency = random.range(2500.0F, 7500.0F);
    const float ring = random.range(0.015F, 0.06F);
    // The tone is built anew for each ping because its ring time is drawn anew.
    const Tone ping({{1.0F, 1.0F, ring}, {1.5F, 0.3F, ring * 0.5F}}, 0.001F, 0.01F);
    ping.play(s, at, 4.0 * ring, frequency, gain * random.range(0.3F, 1.0F));
  }
}

// A whistle rising from `from` to `to` Hz, fluttering a little as the shot spins.
void addWhistle(Signal& s, double start, double seconds, float from, float to, float gain) {
  const double rate = s.sampleRate();
  const std::size_t first = s.at(start);
  const auto count = static_cast<std::size_t>(seconds * rate);
  double phase = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const double p = static_cast<double>(i) / static_cast<double>(count);
    const double t = static_cast<double>(i) / rate;
    // The pitch climbs by ratio rather than by a fixed number of Hz, and the power of 0.8 makes it
    // rise sooner. From 900 to 2700 Hz it reaches about 1690 Hz halfway. The flutter sways that by
    // 1.2%, 11 times a second. `from` must not be zero, since it divides.
    const double f =
        from * std::pow(to / from, std::pow(p, 0.8)) * (1.0 + 0.012 * std::sin(kTwoPi * 11.0 * t));
    // Three factors: a 60 ms rise, a slow growth from 0.6 to 1, and a drop to nothing over the
    // last 4%, which is 78 ms of a 1.95 s whistle.
    const double envelope =
        std::min(1.0, t / 0.06) * (0.6 + 0.4 * p) * std::min(1.0, (1.0 - p) / 0.04);
    s.add(first + i,
          static_cast<float>(gain * envelope * (std::sin(phase) + 0.15 * std::sin(2.0 * phase))));
    phase += kTwoPi * f / rate;
    // Taking off a whole turn changes neither sine above, since the second runs at exactly twice
    // the phase. It only keeps the number small.
    if (phase > kTwoPi) phase -= kTwoPi;
  }
}

// Air rushing past a rising shot: noise through a band that climbs with it.
void addWhoosh(engine::Random& random, Signal& s, double start, double seconds, float from,
               float to, float q, float gain) {
  const double rate = s.sampleRate();
  const std::size_t first = s.at(start);
  const auto count = static_cast<std::size_t>(seconds * rate);
  Biquad band = Biquad::bandPass(s.sampleRate(), from, q);
  for (std::size_t i = 0; i < count; ++i) {
    const double p = static_cast<double>(i) / static_cast<double>(count);
    // The band climbs by ratio too: from 500 to 2600 Hz it is centred near 1140 Hz halfway.
    if (i % kRetune == 0) band.tune(static_cast<float>(from * std::pow(to / from, p)));
    // These ramps scale with the length, so a 1.75 s whoosh swells for 0.26 s and dies over its
    // last 0.21 s.
    const double envelope = std::min(1.0, p / 0.15) * std::min(1.0, (1.0 - p) / 0.12);
    s.add(first + i, static_cast<float>(gain * envelope * band.process(noise(random))));
  }
}

// Times are in seconds. An attack or release of 0 means no ramp at that end, which a hiss filling
// a loop needs. As with Crackle, callers name the fields in declaration order.
struct Hiss {
  double start;
  double seconds;
  float centreHz;
  float q;
  float gain;
  float flicker;  // 0 steady .. 1 strongly wavering level
  double attack = 0;
  double release = 0;
};

// A burning composition's hiss: band-passed noise whose level wavers. The wavering is made of
// whole cycles over the hiss, so a hiss that fills a loop joins up at the seam.
void addHiss(engine::Random& random, Signal& s, const Hiss& h) {
  const double rate = s.sampleRate();
  Signal layer(s.sampleRate(), static_cast<double>(s.size()) / rate, s.looping());
  std::array<double, 3> cycles{};
  std::array<double, 3> phases{};
  for (std::size_t k = 0; k < cycles.size(); ++k) {
    // A drawn rate becomes a whole number of cycles, at least one: 3.3 per second over 2 s gives
    // 6.6, rounded to 7. The phases can then be random, since each sine ends where it began.
    cycles[k] = std::max(1.0, std::round(random.range(3.0F, 14.0F) * h.seconds));
    phases[k] = random.range(0.0F, static_cast<float>(kTwoPi));
  }
  const std::size_t first = layer.at(h.start);
  const auto count = static_cast<std::size_t>(h.seconds * rate);
  double envelope = 0;
  for (std::size_t i = 0; i < count; ++i) {
    // The level is worked out once per block of kRetune samples and held in between.
    if (i % kRetune == 0) {
      const double p = static_cast<double>(i) / static_cast<double>(count);
      const double t = static_cast<double>(i) / rate;
      double wobble = 0;
      for (std::size_t k = 0; k < cycles.size(); ++k)
        wobble += std::sin(kTwoPi * cycles[k] * p + phases[k]) / 3.0;
      // The wobble is the mean of three sines and stays within -1..1, so the level runs from 1 -
      // flicker up to 1: a flicker of 0.35 never takes it below 0.65.
      envelope = 1.0 + h.flicker * 0.5 * (wobble - 1.0);
      // Without the test, an attack of 0 would divide 0 by 0 on the first sample.
      if (h.attack > 0) envelope *= std::min(1.0, t / h.attack);
      if (h.release > 0) envelope *= std::max(0.0, std::min(1.0, (h.seconds - t) / h.release));
    }
    layer.add(first + i, static_cast<float>(h.gain * envelope) * noise(random));
  }
  Biquad band = Biquad::bandPass(s.sampleRate(), h.centreHz, h.q);
  layer.filter(band);
  s.mix(layer, 1.0F);
}

// The lift charge going off in its tube: a short deep thoomp and a puff of gas.
void addLift(engine::Random& random, Signal& s, float pitch, float gain) {
  // The thump starts at 2.2 times the pitch and settles on it: a pitch of 55 falls from 121 Hz.
  addThump(s, 0, 2.2F * pitch, pitch, 0.03F, 0.11F, gain);
  addRumble(random, s, 0, 1800, 250, 0.05F, 0.9F * gain);
}

// Reflections off the houses round the square.
void addRoom(Signal& s, float size, float feedback, float wet) {
  Reverb room(s.sampleRate(), size, feedback, 0.35F);
  s.send(room, wet);
}

// Loud parts rounded off for punch, the whole brought to `level`, the tail faded to silence.
void finish(Signal& s, float drive, float level, double fadeSeconds) {
  // Levelling to 1 first makes `drive` bite equally hard however loud the layers add up.
  // Saturating alters the peak, hence the second levelling below. A drive of 0 skips both steps.
  if (drive > 0) {
    s.normalize(1.0F);
    s.saturate(drive);
  }
  s.normalize(level);
  // Half a millisecond of ramp: the bang stays sharp without a step out of silence.
  if (!s.looping()) s.fadeIn(0.0005);
  // Loops pass 0 here, because a fade would leave a dip at the seam.
  if (fadeSeconds > 0) s.fadeOut(fadeSeconds);
}

// The table below fills these fields by position, so a field added or moved here needs the same
// change in each row.
struct Boom {
  std::uint64_t seed;
  double seconds;
  float thumpFrom;
  float thumpTo;
  float thumpDecay;
  float brightHz;
  float darkHz;
  float bodyDecay;
  double secondBang;  // < 0: a single bang
  int pops;
  double crackleStart;
  double crackleSpan;
  float crackleGain;
  float room;
};

// One row per variant. If kGroundExplosions grows without a new row, the code still compiles and
// the extra entry is all zeros: no length, and a secondBang of 0, which counts as a second bang.
constexpr std::array<Boom, CrackerSynth::kGroundExplosions> kGroundBooms = {{
    {101, 2.6, 120, 38, 0.35F, 4500, 300, 0.40F, -1.0, 70, 0.12, 1.7, 0.5F, 0.35F},
    {202, 2.9, 95, 32, 0.50F, 3500, 220, 0.55F, -1.0, 160, 0.08, 2.3, 0.45F, 0.40F},
    {303, 2.4, 150, 45, 0.25F, 6000, 400, 0.30F, 0.085, 45, 0.15, 1.2, 0.6F, 0.30F},
}};

}  // namespace

// A variant out of range is pulled to the nearest row, so -1 gives the first explosion. The clip's
// number is the row plus one.
Clip CrackerSynth::groundExplosion(int variant) const {
  const int index = std::clamp(variant, 0, kGroundExplosions - 1);
  const Boom& b = kGroundBooms.at(static_cast<std::size_t>(index));
  engine::Random random(b.seed);
  Signal s(rate_, b.seconds);
  addCrack(random, s, 0, 0.004F, 0.8F);
  addThump(s, 0, b.thumpFrom, b.thumpTo, 0.06F, b.thumpDecay, 1.0F);
  addRumble(random, s, 0, b.brightHz, b.darkHz, b.bodyDecay, 2.0F);
  // The echoing bang is a smaller copy: in the third row it comes 85 ms after the first, its thump
  // starts at 165 Hz instead of 150 and decays in 0.15 s instead of 0.25.
  if (b.secondBang >= 0) {
    addCrack(random, s, b.secondBang, 0.003F, 0.5F);
    addThump(s, b.secondBang, b.thumpFrom * 1.1F, b.thumpTo, 0.05F, b.thumpDecay * 0.6F, 0.6F);
    addRumble(random, s, b.secondBang, b.brightHz, b.darkHz, b.bodyDecay * 0.7F, 1.0F);
  }
  addCrackle(
      random, s,
      {.start = b.crackleStart, .span = b.crackleSpan, .pops = b.pops, .gain = b.crackleGain});
  addRoom(s, 1.2F, 0.82F, b.room);
  finish(s, 2.0F, 0.95F, 0.25);
  return s.toClip("GroundExplosion" + std::to_string(index + 1));
}

Clip CrackerSynth::sutliBomb() const {
  engine::Random random(404);
  Signal s(rate_, 4.0);
  addCrack(random, s, 0, 0.006F, 1.0F);
  addThump(s, 0, 75, 28, 0.08F, 0.8F, 1.2F);
  addRumble(random, s, 0, 3000, 150, 0.9F, 2.5F);
  addRumble(random, s, 0, 400, 60, 1.6F, 2.0F);  // the ground shaking under it
  addCrackle(random, s,
             {.start = 0.3, .span = 1.4, .pops = 30, .gain = 0.15F, .longestPop = 0.006F});
  addRoom(s, 1.8F, 0.87F, 0.5F);
  // The slowest rumble has only fallen to about 8% after 4 s (e^-2.5), so the fade is needed to
  // bring the tail down to silence.
  finish(s, 2.5F, 0.97F, 0.4);
  return s.toClip("SutliBomb");
}

// The whoosh runs until 1.78 s, so kLongestShellLift must leave room for that and the 0.15 s fade,
// or the end of the climb is lost.
Clip CrackerSynth::shellLift() const {
  engine::Random random(505);
  Signal s(rate_, kLongestShellLift);
  addLift(random, s, 55, 1.0F);
  // A small shell spins up out of its tube, crackling as its trail burns.
  addWhoosh(random, s, 0.03, 1.75, 500, 2600, 0.9F, 0.7F);
  addCrackle(
      random, s,
      {.start = 0.05, .span = 1.6, .pops = 45, .gain = 0.12F, .crowding = 1.0F, .fade = 0.6F});
  addRoom(s, 1.3F, 0.8F, 0.25F);
  finish(s, 1.2F, 0.9F, 0.15);
  return s.toClip("ShellLift");
}

// Odd positive variants crackle and the others glitter. Both use pops and pings but swap the
// weight: 220 pops with 20 pings, or 40 pops with 70 pings.
Clip CrackerSynth::skyShotBurst(int variant) const {
  const bool crackling = variant % 2 == 1;
  engine::Random random(crackling ? 616 : 606);
  Signal s(rate_, crackling ? 2.8 : 2.6);
  addCrack(random, s, 0, 0.003F, 1.0F);
  addThump(s, 0, crackling ? 180.0F : 260.0F, crackling ? 60.0F : 90.0F, 0.03F,
           crackling ? 0.14F : 0.10F, 0.6F);
  addRumble(random, s, 0, 8000, 900, 0.15F, 1.2F);
  if (crackling) {
    addCrackle(random, s,
               {.start = 0.2, .span = 1.8, .pops = 220, .gain = 0.35F, .crowding = 1.2F});
    addSparkle(random, s, 0.05, 1.2, 20, 0.12F);
  } else {
    addSparkle(random, s, 0.05, 1.7, 70, 0.2F);
    addCrackle(random, s, {.start = 0.1, .span = 1.2, .pops = 40, .gain = 0.2F});
  }
  addRoom(s, 1.6F, 0.86F, 0.5F);
  finish(s, 1.8F, 0.92F, 0.3);
  return s.toClip(crackling ? "SkyShotBurst2" : "SkyShotBurst1");
}

Clip CrackerSynth::skyShotLift(int variant) const {
  const bool whooshing = variant % 2 == 1;
  engine::Random random(whooshing ? 717 : 707);
  Signal s(rate_, kLongestSkyShotLift);
  addLift(random, s, whooshing ? 48.0F : 60.0F, 1.0F);
  // The climb fills the flight and has died away just before the shell cracks.
  constexpr double kClimb = 1.95;
  // Either way the climb is over by 2.0 s. Here the whistle is 0.05 s shorter than the whoosh and
  // ends at 1.96 s, just before the whoosh does at 1.99 s.
  if (whooshing) {
    addWhoosh(random, s, 0.04, kClimb, 350, 3200, 0.7F, 1.1F);
    addWhistle(s, 0.06, kClimb - 0.05, 1400, 2000, 0.1F);
    addCrackle(
        random, s,
        {.start = 0.06, .span = 1.8, .pops = 70, .gain = 0.15F, .crowding = 1.0F, .fade = 0.3F});
  } else {
    addWhistle(s, 0.05, kClimb, 900, 2700, 0.32F);
    addWhoosh(random, s, 0.04, kClimb, 500, 2500, 1.0F, 0.6F);
  }
  addRoom(s, 1.3F, 0.8F, 0.25F);
  finish(s, 1.2F, 0.9F, 0.12);
  return s.toClip(whooshing ? "SkyShotLift2" : "SkyShotLift1");
}

Clip CrackerSynth::lighter() const {
  engine::Random random(808);
  Signal s(rate_, 1.0);
  // The wheel scraping the flint: rough, bright and short.
  Signal scrape(rate_, 0.06);
  for (std::size_t i = 0; i < scrape.size(); ++i) {
    // The level swings between 0.5 and 1 once every 286 samples or so, giving the scrape its
    // ridges. The step is per sample, so another sample rate changes how fast they pass.
    scrape[i] = noise(random) * (0.5F + 0.5F * std::abs(std::sin(static_cast<float>(i) * 0.011F)));
  }
  Biquad grit = Biquad::bandPass(rate_, 3500, 1.5F);
  scrape.filter(grit);
  scrape.fadeIn(0.005);
  scrape.fadeOut(0.02);
  s.mix(scrape, 0.9F);
  // The click, with the metal ringing briefly.
  addCrack(random, s, 0.015, 0.0015F, 0.9F);
  const Tone ring({{1.0F, 1.0F, 0.012F}, {1.47F, 0.6F, 0.009F}, {1.93F, 0.4F, 0.007F}}, 0.0005F,
                  0.01F);
  // The ring starts at 0.015 s together with the crack above, so the two are heard as one click.
  ring.play(s, 0.015, 0.05, 4200, 0.35F);
  addCrackle(random, s, {.start = 0.02, .span = 0.07, .pops = 8, .gain = 0.4F, .highPassHz = 2500});
  // The gas catching with a soft puff, then burning steadily until the thumb lets go.
  addRumble(random, s, 0.07, 900, 250, 0.08F, 1.2F);
  // The hiss starts just before the puff and lets go from 0.71 s to 0.96 s, leaving the last 0.04
  // s of the clip to the closing fade.
  addHiss(random, s,
          {.start = 0.06,
           .seconds = 0.9,
           .centreHz = 1200,
           .q = 0.5F,
           .gain = 0.6F,
           .flicker = 0.15F,
           .attack = 0.05,
           .release = 0.25});
  finish(s, 0, 0.8F, 0.04);
  return s.toClip("Lighter");
}

Clip CrackerSynth::fuseHiss() const {
  constexpr double kSeconds = 2.0;
  engine::Random random(909);
  Signal s(rate_, kSeconds, true);
  // The hiss lasts exactly as long as the looping signal and has no ramps, so its whole cycles of
  // wavering meet at the seam. A different length would make the level jump there.
  addHiss(random, s,
          {.start = 0,
           .seconds = kSeconds,
           .centreHz = 5000,
           .q = 0.6F,
           .gain = 1.0F,
           .flicker = 0.35F});
  // This lower band draws its own cycles and phases, so the two waver independently.
  addHiss(random, s,
          {.start = 0,
           .seconds = kSeconds,
           .centreHz = 1800,
           .q = 0.8F,
           .gain = 0.4F,
           .flicker = 0.5F});
  // Sputtering sparks, evenly spread: a loop has no beginning to crowd them at.
  addCrackle(random, s,
             {.start = 0,
              .span = kSeconds,
              .pops = 70,
              .gain = 0.5F,
              .crowding = 1.0F,
              .fade = 0.0F,
              .highPassHz = 2000});
  finish(s, 0, 0.55F, 0);
  return s.toClip("FuseHiss");
}

Clip CrackerSynth::flowerPot() const {
  engine::Random random(1010);
  Signal s(rate_, 6.0);
  addCrack(random, s, 0, 0.002F, 0.4F);
  // Both hisses share their timing, so the fountain rises and dies as one: up over 0.35 s, sinking
  // from 4.65 s, gone at 5.95 s. The crackle stops at 5.2 s, within that sinking.
  addHiss(random, s,
          {.start = 0.05,
           .seconds = 5.9,
           .centreHz = 2800,
           .q = 0.6F,
           .gain = 1.0F,
           .flicker = 0.3F,
           .attack = 0.35,
           .release = 1.3});
  addHiss(random, s,
          {.start = 0.05,
           .seconds = 5.9,
           .centreHz = 700,
           .q = 0.7F,
           .gain = 0.7F,
           .flicker = 0.4F,
           .attack = 0.35,
           .release = 1.3});
  addCrackle(
      random, s,
      {.start = 0.3, .span = 4.9, .pops = 380, .gain = 0.4F, .crowding = 1.0F, .fade = 0.5F});
  addRoom(s, 1.2F, 0.8F, 0.2F);
  finish(s, 0, 0.85F, 0.2);
  return s.toClip("FlowerPot");
}

Clip CrackerSynth::skyShotEffect() const {
  engine::Random random(1111);
  Signal s(rate_, 2.6);
  addCrack(random, s, 0, 0.002F, 0.6F);
  addThump(s, 0, 300, 120, 0.02F, 0.05F, 0.3F);
  // The last pops start by 2.1 s and the hiss below ends at 2.2 s, which leaves the rest of the
  // 2.6 s for the reflections to die away.
  addCrackle(random, s,
             {.start = 0.15,
              .span = 1.95,
              .pops = 260,
              .gain = 0.45F,
              .crowding = 1.3F,
              .shortestPop = 0.0005F,
              .longestPop = 0.002F,
              .highPassHz = 3000});
  addHiss(random, s,
          {.start = 0.1,
           .seconds = 2.1,
           .centreHz = 6000,
           .q = 0.7F,
           .gain = 0.25F,
           .flicker = 0.5F,
           .attack = 0.2,
           .release = 1.2});
  addRoom(s, 1.5F, 0.85F, 0.45F);
  finish(s, 0, 0.85F, 0.3);
  return s.toClip("SkyShotEffect");
}

}  // namespace content
