#pragma once

namespace content {

// A second-order filter section (transposed direct form II). The coefficients can be changed
// while it runs, which is how the sweeping sounds move their band without resetting the state.
class Biquad {
 public:
  enum class Kind { LowPass, HighPass, BandPass };

  Biquad() = default;
  Biquad(Kind kind, int sampleRate, float frequency, float q = 0.7071F);

  static Biquad lowPass(int sampleRate, float frequency, float q = 0.7071F) {
    return {Kind::LowPass, sampleRate, frequency, q};
  }
  static Biquad highPass(int sampleRate, float frequency, float q = 0.7071F) {
    return {Kind::HighPass, sampleRate, frequency, q};
  }
  // Peak gain 1 at the centre frequency.
  static Biquad bandPass(int sampleRate, float frequency, float q) {
    return {Kind::BandPass, sampleRate, frequency, q};
  }

  void tune(float frequency, float q);
  void tune(float frequency) { tune(frequency, q_); }

  float process(float in) {
    const double x = in;
    const double y = b0_ * x + z1_;
    z1_ = b1_ * x - a1_ * y + z2_;
    z2_ = b2_ * x - a2_ * y;
    return static_cast<float>(y);
  }

 private:
  Kind kind_ = Kind::LowPass;
  int rate_ = 44100;
  float q_ = 0.7071F;
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double z1_ = 0, z2_ = 0;
};

}  // namespace content
