#include "content/audio/InterfaceSynth.h"

#include "content/audio/Biquad.h"
#include "content/audio/Tone.h"
#include "engine/core/Random.h"

namespace content {

namespace {

// A struck glass-like chime: a strong fundamental with quicker upper partials.
Tone chime() {
  return Tone({{1.0F, 1.0F, 0.25F}, {2.0F, 0.3F, 0.12F}, {3.0F, 0.12F, 0.06F}}, 0.002F, 0.05F);
}

}  // namespace

Clip InterfaceSynth::buttonTap() const {
  Signal s(rate_, 0.12);
  // A soft wooden tick: a quick pitch drop and a very short breath of noise.
  Tone tick({{1.0F, 1.0F, 0.025F}, {2.0F, 0.2F, 0.012F}}, 0.001F, 0.03F);
  tick.glide(1.6F, 0.012F);
  tick.play(s, 0, 0.07, 950, 1.0F);
  engine::Random random(1301);
  Signal breath(rate_, 0.004);
  for (std::size_t i = 0; i < breath.size(); ++i)
    breath[i] = random.range(-1.0F, 1.0F);
  Biquad soft = Biquad::bandPass(rate_, 3000, 1.0F);
  breath.filter(soft);
  breath.fadeOut(0.004);
  s.mix(breath, 0.5F);
  s.normalize(0.6F);
  s.fadeOut(0.02);
  return s.toClip("ButtonTap");
}

Clip InterfaceSynth::purchase() const {
  Signal s(rate_, 0.8);
  // C6 E6 G6 C7: up a major arpeggio.
  const float notes[] = {84, 88, 91, 96};
  const Tone bell = chime();
  for (int i = 0; i < 4; ++i) {
    bell.play(s, 0.07 * i, 0.45 - 0.07 * i, Tone::midiToHz(notes[i]), i == 3 ? 1.0F : 0.7F);
  }
  // The till's bright ring over the top.
  const Tone shimmer({{1.0F, 1.0F, 0.15F}, {1.5F, 0.5F, 0.1F}}, 0.004F, 0.08F);
  shimmer.play(s, 0.21, 0.3, 4186, 0.15F);
  s.normalize(0.7F);
  s.fadeOut(0.08);
  return s.toClip("Buy");
}

Clip InterfaceSynth::notAvailable() const {
  Signal s(rate_, 0.42);
  // A soft buzz: odd partials only, falling Eb4 to Bb3.
  const Tone buzz({{1.0F, 1.0F, 0}, {3.0F, 0.3F, 0}, {5.0F, 0.12F, 0}, {7.0F, 0.05F, 0}}, 0.006F,
                  0.03F);
  buzz.play(s, 0, 0.13, Tone::midiToHz(63), 1.0F);
  buzz.play(s, 0.17, 0.19, Tone::midiToHz(58), 1.0F);
  Biquad mellow = Biquad::lowPass(rate_, 2200);
  s.filter(mellow);
  s.normalize(0.4F);  // a held buzz sounds louder than a chime of the same peak
  s.fadeOut(0.03);
  return s.toClip("NotAvailable");
}

Clip InterfaceSynth::coin() const {
  Signal s(rate_, 0.5);
  // B5 then E6: the familiar two-step ding.
  const Tone ding({{1.0F, 1.0F, 0.3F}, {2.0F, 0.25F, 0.1F}, {3.0F, 0.1F, 0.05F}}, 0.001F, 0.04F);
  ding.play(s, 0, 0.075, Tone::midiToHz(83), 0.8F);
  ding.play(s, 0.075, 0.36, Tone::midiToHz(88), 1.0F);
  s.normalize(0.6F);
  s.fadeOut(0.06);
  return s.toClip("Coin");
}

}  // namespace content
