/*
 * Renders two 24-second background loops, day and night, by playing tables of chords and melody
 * notes through plucked strings, additive tones and a small drum kit. The work is split into
 * layers that share no state: those that need randomness seed a generator of their own, so they
 * come out alike in whatever order or thread they are made. The mixing methods then find each
 * layer by its position in the vector, sum them, add reverb and set the final peak. Chords advance
 * by the bar and tunes by the beat, so the tables for one loop must cover the same length.
 */
#include "content/audio/MusicSynth.h"

#include <array>
#include <cmath>
#include <numbers>

#include "content/audio/Biquad.h"
#include "content/audio/PluckString.h"
#include "content/audio/Reverb.h"
#include "content/audio/Tone.h"
#include "engine/core/Random.h"

namespace content {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// The order of the tones matters, because the arpeggios pick them by index. The first tone is the
// root in kC, kG, kAm and kF, but not in kCHigh, kDm or kE, which are inversions.
struct Chord {
  int bass;                  // MIDI note of the bass root
  std::array<int, 3> tones;  // the voicing the accompaniment picks from
};

// Times are in beats, so the tempo is set only where a note is played: beat 46 of the day tune
// falls at 46 * 0.5 = 23 s.
struct Note {
  float beat;   // from the start of the loop
  float beats;  // held for
  int midi;
};

constexpr Chord kC{36, {60, 64, 67}};
constexpr Chord kG{43, {55, 59, 62}};
constexpr Chord kAm{45, {57, 60, 64}};
constexpr Chord kF{41, {53, 57, 60}};
constexpr Chord kCHigh{48, {55, 60, 64}};
constexpr Chord kDm{38, {53, 57, 62}};
constexpr Chord kE{40, {56, 59, 64}};

// I V vi IV, I V IV V, vi IV I V: the last bar leads straight back into the first.
constexpr std::array<Chord, 12> kDayChords = {kC, kG, kAm, kF, kC, kG, kF, kG, kAm, kF, kC, kG};
// Spans the 48 beats of twelve bars; the last note ends at 47.5, leaving half a beat of rest
// before the loop comes round.
constexpr Note kDayTune[] = {
    {0, 1, 76},        {1, 1, 79},        {2, 1.5F, 84}, {3.5F, 0.5F, 83}, {4, 1, 83},
    {5, 1, 79},        {6, 2, 74},        {8, 1, 84},    {9, 0.5F, 81},    {9.5F, 0.5F, 79},
    {10, 2, 76},       {12, 1, 77},       {13, 1, 81},   {14, 1, 84},      {15, 1, 81},
    {16, 1.5F, 79},    {17.5F, 0.5F, 76}, {18, 1, 79},   {19, 1, 84},      {20, 1, 86},
    {21, 1, 83},       {22, 2, 79},       {24, 1, 81},   {25, 1, 84},      {26, 0.5F, 81},
    {26.5F, 0.5F, 79}, {27, 1, 77},       {28, 2, 79},   {30, 1, 83},      {31, 1, 86},
    {32, 1.5F, 88},    {33.5F, 0.5F, 84}, {34, 2, 81},   {36, 1, 77},      {37, 1, 81},
    {38, 1.5F, 84},    {39.5F, 0.5F, 81}, {40, 1, 79},   {41, 1, 76},      {42, 0.5F, 79},
    {42.5F, 0.5F, 81}, {43, 1, 79},       {44, 1, 74},   {45, 1, 79},      {46, 1.5F, 83},
};

// i VI III VII, i VI iv V: the major E pulls the last bar home to A minor.
constexpr std::array<Chord, 8> kNightChords = {kAm, kF, kCHigh, kG, kAm, kF, kDm, kE};
// Fills all 32 beats of eight bars without a rest, the quick notes at the end running up to the
// first note of the repeat.
constexpr Note kNightTune[] = {
    {0, 2, 76},  {2, 1, 69},     {3, 1, 72},        {4, 2, 72},         {6, 1, 77},
    {7, 1, 76},  {8, 3, 76},     {11, 1, 79},       {12, 2, 74},        {14, 2, 71},
    {16, 1, 72}, {17, 1, 76},    {18, 2, 81},       {20, 1, 79},        {21, 1, 77},
    {22, 2, 72}, {24, 1.5F, 74}, {25.5F, 0.5F, 77}, {26, 1, 77},        {27, 1, 74},
    {28, 2, 71}, {30, 1, 68},    {31, 0.5F, 71},    {31.5F, 0.25F, 72}, {31.75F, 0.25F, 74},
};

float hz(int midi) {
  return Tone::midiToHz(static_cast<float>(midi));
}

// A soft kick: a short falling sine.
void addKick(Signal& s, double start) {
  const double rate = s.sampleRate();
  const std::size_t first = s.at(start);
  const auto count = static_cast<std::size_t>(0.35 * rate);
  double phase = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / rate;
    // The pitch drops from 130 Hz towards 50 Hz; after 30 ms it is about 79 Hz.
    const double f = 50.0 + 80.0 * std::exp(-t / 0.03);
    const double envelope = std::min(1.0, t / 0.002) * std::exp(-t / 0.09);
    s.add(first + i, static_cast<float>(envelope * std::sin(phase)));
    // The phase is summed step by step because the frequency changes: computing sin(2 pi f t) from
    // the current f would bend the pitch wrongly.
    phase += kTwoPi * f / rate;
  }
}

// A burst of noise falling away: the raw stuff of snares and shakers.
void addHit(engine::Random& random, Signal& layer, double decaySeconds) {
  const double rate = layer.sampleRate();
  // Six decay times bring the noise down to about 0.25% of its start, so stopping there is
  // inaudible. The snare's 0.05 s gives 0.3 s, just the length of its signal; the layer's size
  // caps anything longer.
  const std::size_t count =
      std::min(layer.size(), static_cast<std::size_t>(6.0 * decaySeconds * rate));
  for (std::size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / rate;
    layer.add(i, static_cast<float>(std::min(1.0, t / 0.001) * std::exp(-t / decaySeconds)) *
                     random.range(-1.0F, 1.0F));
  }
}

// The drums, each made once and then played wherever the pattern calls for it, as a drum
// machine plays its samples.
struct Kit {
  Signal kick;
  Signal snare;
  Signal shaker;
  Signal shakerAccent;
};

// The snare and both shakers draw from one generator in turn, so reordering these calls changes
// how they sound.
Kit makeKit(int rate, engine::Random& random) {
  Kit kit{Signal(rate, 0.35), Signal(rate, 0.3), Signal(rate, 0.08), Signal(rate, 0.1)};
  addKick(kit.kick, 0);
  addHit(random, kit.snare, 0.05);
  Biquad snareBand = Biquad::bandPass(rate, 1800, 0.9F);
  kit.snare.filter(snareBand);
  addHit(random, kit.shaker, 0.012);
  addHit(random, kit.shakerAccent, 0.015);
  Biquad top = Biquad::highPass(rate, 7000);
  kit.shaker.filter(top);
  // A filter of its own, so that the accent cannot start from what the plain shaker left in a
  // biquad's memory.
  Biquad accentTop = Biquad::highPass(rate, 7000);
  kit.shakerAccent.filter(accentTop);
  for (Signal* drum : {&kit.kick, &kit.snare, &kit.shaker, &kit.shakerAccent})
    drum->fadeOut(0.01);
  return kit;
}

namespace day {
constexpr double kBeat = 0.5;
constexpr int kBeatsPerBar = 4;
// The length follows the chord table: 12 bars of 4 beats at 0.5 s make 24 s. Adding a chord
// lengthens the loop but not the tune.
constexpr double kSeconds = kBeat * kBeatsPerBar * static_cast<double>(kDayChords.size());
double barStart(std::size_t bar) {
  return static_cast<double>(bar) * kBeatsPerBar * kBeat;
}
// These values are also positions in the vector that dayMixed() takes, and their number must match
// kDayLayers.
enum Layer : int { kBassAndSparkle, kGuitar, kTune, kDrums };
}  // namespace day

namespace night {
constexpr double kBeat = 0.75;
constexpr int kBeatsPerBar = 4;
constexpr double kBarSeconds = kBeat * kBeatsPerBar;
constexpr double kSeconds = kBarSeconds * static_cast<double>(kNightChords.size());
// The pad in two halves of the loop, it being most of the work; the rest in one.
enum Layer : int { kFirstPadHalf, kSecondPadHalf, kTunes };
}  // namespace night

}  // namespace

Signal MusicSynth::dayLayer(int layer) const {
  using namespace day;
  Signal s(rate_, kSeconds, true);
  switch (layer) {
    case kBassAndSparkle: {
      const Tone bass({{1.0F, 1.0F, 0.9F}, {2.0F, 0.35F, 0.4F}, {3.0F, 0.1F, 0.2F}}, 0.008F, 0.08F);
      const Tone sparkle({{1.0F, 1.0F, 0.5F}, {2.0F, 0.2F, 0.2F}}, 0.003F, 0.1F);
      for (std::size_t bar = 0; bar < kDayChords.size(); ++bar) {
        const Chord& chord = kDayChords[bar];
        const double start = barStart(bar);
        // Root, root, fifth, octave on beats 0, 1.5, 2 and 3.5: over kC that is 36, 36, 43, 48.
        bass.play(s, start, 1.4 * kBeat, hz(chord.bass), 0.5F);
        bass.play(s, start + 1.5 * kBeat, 0.4 * kBeat, hz(chord.bass), 0.35F);
        bass.play(s, start + 2 * kBeat, 1.4 * kBeat, hz(chord.bass + 7), 0.45F);
        bass.play(s, start + 3.5 * kBeat, 0.4 * kBeat, hz(chord.bass + 12), 0.3F);
      }
      for (const Note& note : kDayTune)
        sparkle.play(s, note.beat * kBeat, note.beats * kBeat, hz(note.midi + 12), 0.06F);
      break;
    }
    case kGuitar: {
      engine::Random random(1403);
      constexpr std::array<int, 8> kArpeggio = {0, 2, 1, 2,
                                                3, 2, 1, 2};  // 3: the root an octave up
      for (std::size_t bar = 0; bar < kDayChords.size(); ++bar) {
        const Chord& chord = kDayChords[bar];
        for (std::size_t step = 0; step < kArpeggio.size(); ++step) {
          const int pick = kArpeggio[step];
          // Over kC the eight picks are 60, 67, 64, 67, 72, 67, 64, 67. Pick 3 is the root only
          // because the day chords have it as their first tone.
          const int midi =
              pick == 3 ? chord.tones[0] + 12 : chord.tones[static_cast<std::size_t>(pick)];
          // Picks come every 0.25 s but are held for 0.45 s, so neighbouring strings ring over one
          // another.
          PluckString::play(s, barStart(bar) + 0.5 * kBeat * static_cast<double>(step), 0.9 * kBeat,
                            hz(midi), step % 2 == 0 ? 0.22F : 0.16F, 1.0F, 0.5F, random);
        }
      }
      break;
    }
    case kTune: {
      engine::Random random(1404);
      for (const Note& note : kDayTune) {
        PluckString::play(s, note.beat * kBeat, note.beats * kBeat, hz(note.midi), 0.5F, 1.5F,
                          0.85F, random);
      }
      break;
    }
    // Takes kDrums and also any number that is not one of the layers above.
    default: {
      engine::Random random(1401);
      const Kit kit = makeKit(rate_, random);
      for (std::size_t bar = 0; bar < kDayChords.size(); ++bar) {
        for (int beat = 0; beat < kBeatsPerBar; ++beat) {
          const double at = barStart(bar) + beat * kBeat;
          // Kick on one and three, snare on two and four, shaker on every half beat, leaning on
          // the off-beats.
          if (beat % 2 == 0) {
            s.mix(kit.kick, 0.6F, s.at(at));
          } else {
            s.mix(kit.snare, 0.35F, s.at(at));
          }
          s.mix(kit.shaker, 0.06F, s.at(at));
          s.mix(kit.shakerAccent, 0.12F, s.at(at + 0.5 * kBeat));
        }
      }
      break;
    }
  }
  return s;
}

Clip MusicSynth::dayMixed(std::vector<Signal> layers) const {
  using namespace day;
  // A reference into the vector, so the other layers are summed into the first one's buffer.
  Signal& s = layers.at(kBassAndSparkle);
  s.mix(layers.at(kGuitar), 1.0F);
  s.mix(layers.at(kTune), 1.0F);
  // Only the pitched layers are turned down; the drums join afterwards at full level.
  s.scale(0.6F);
  s.mix(layers.at(kDrums), 1.0F);

  Reverb room(rate_, 1.3F, 0.78F, 0.4F);
  s.send(room, 0.25F);
  // Bringing the peak to 1 first makes the saturation bite equally however loud the sum came out;
  // the second pass sets the final level.
  s.normalize(1.0F);
  s.saturate(1.1F);
  s.normalize(0.8F);
  return s.toClip("MusicDay");
}

Signal MusicSynth::nightLayer(int layer) const {
  using namespace night;
  Signal s(rate_, kSeconds, true);
  if (layer == kFirstPadHalf || layer == kSecondPadHalf) {
    // Two partials a few cents apart beat slowly against each other, so the pad breathes.
    const Tone padVoice({{1.0F, 1.0F, 0}, {1.0034F, 1.0F, 0}, {2.0F, 0.3F, 0}}, 0.7F, 1.2F);
    const std::size_t half = kNightChords.size() / 2;
    const std::size_t first = layer == kFirstPadHalf ? 0 : half;
    // Bars 0 to 3 or 4 to 7. The number of chords must stay even, or the last bar would get no
    // pad.
    for (std::size_t bar = first; bar < first + half; ++bar) {
      for (const int tone : kNightChords[bar].tones)
        padVoice.play(s, static_cast<double>(bar) * kBarSeconds, kBarSeconds - 0.3, hz(tone),
                      0.09F);
    }
    return s;
  }
  engine::Random random(1402);
  const Tone bass({{1.0F, 1.0F, 2.0F}, {2.0F, 0.15F, 1.0F}}, 0.02F, 0.3F);
  const Tone musicBox({{1.0F, 1.0F, 1.2F}, {2.0F, 0.3F, 0.5F}, {4.07F, 0.12F, 0.2F}}, 0.003F,
                      0.25F);
  constexpr std::array<std::size_t, 4> kArpeggio = {0, 1, 2, 1};
  for (std::size_t bar = 0; bar < kNightChords.size(); ++bar) {
    const Chord& chord = kNightChords[bar];
    const double barStart = static_cast<double>(bar) * kBarSeconds;
    bass.play(s, barStart, 3.5 * kBeat, hz(chord.bass), 0.5F);
    for (std::size_t step = 0; step < kArpeggio.size(); ++step) {
      // One pick a beat, an octave above the voicing: over kAm 69, 72, 76, 72.
      PluckString::play(s, barStart + static_cast<double>(step) * kBeat, 0.95 * kBeat,
                        hz(chord.tones[kArpeggio[step]] + 12), 0.13F, 1.8F, 0.3F, random);
    }
  }
  for (const Note& note : kNightTune)
    musicBox.play(s, note.beat * kBeat, note.beats * kBeat, hz(note.midi), 0.3F);
  return s;
}

Clip MusicSynth::nightMixed(std::vector<Signal> layers) const {
  using namespace night;
  Signal& pad = layers.at(kFirstPadHalf);
  pad.mix(layers.at(kSecondPadHalf), 1.0F);
  // The halves are joined before filtering, so one filter runs across the seam between them, and
  // the tunes are added later to keep their brightness.
  Biquad warm = Biquad::lowPass(rate_, 1500);
  pad.filter(warm);
  Signal& s = layers.at(kTunes);
  s.mix(pad, 1.0F);
  Reverb hall(rate_, 1.6F, 0.85F, 0.5F);
  s.send(hall, 0.4F);
  s.normalize(0.75F);
  return s.toClip("MusicNight");
}

Clip MusicSynth::day() const {
  std::vector<Signal> layers;
  // The layers must be pushed in index order, since dayMixed() tells them apart by position alone.
  for (int layer = 0; layer < kDayLayers; ++layer)
    layers.push_back(dayLayer(layer));
  return dayMixed(std::move(layers));
}

Clip MusicSynth::night() const {
  std::vector<Signal> layers;
  for (int layer = 0; layer < kNightLayers; ++layer)
    layers.push_back(nightLayer(layer));
  return nightMixed(std::move(layers));
}

}  // namespace content
