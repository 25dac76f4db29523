// Building blocks of the sound generator: a seeded noise source, oscillators,
// envelopes and filters. Everything works on float samples at 44,100 Hz and
// is deterministic, so every run writes the same files.
#pragma once
#include <cmath>
#include <cstdint>
#include <vector>

namespace synth {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

using Mono = std::vector<float>;

inline int Samples(double seconds) { return static_cast<int>(seconds * kRate + 0.5); }

// Small xorshift generator: fixed seeds give the same noise everywhere.
class Noise {
 public:
  explicit Noise(uint32_t seed = 0x9E3779B9u) : state_(seed ? seed : 1u) {}
  uint32_t Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  // White noise in -1 .. 1.
  float White() { return static_cast<float>(Next() / 2147483648.0 - 1.0); }
  float Unit() { return static_cast<float>(Next() / 4294967296.0); }  // 0 .. 1

 private:
  uint32_t state_;
};

// Oscillator shapes over a phase in cycles (0 .. 1).
enum class Wave { kSine, kSaw, kSquare, kTriangle };

inline float Shape(Wave wave, double phase, double pulseWidth = 0.5) {
  phase -= std::floor(phase);
  switch (wave) {
    case Wave::kSine:
      return static_cast<float>(std::sin(kTwoPi * phase));
    case Wave::kSaw:
      return static_cast<float>(2.0 * phase - 1.0);
    case Wave::kSquare:
      return phase < pulseWidth ? 1.0f : -1.0f;
    case Wave::kTriangle:
      return static_cast<float>(phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase);
  }
  return 0.0f;
}

// Band-limited-ish saw and square: the naive shapes with a polyBLEP
// correction at each jump, so high notes do not alias into a hiss.
inline double PolyBlep(double t, double dt) {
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

class Oscillator {
 public:
  Oscillator(Wave wave = Wave::kSine, double pulseWidth = 0.5) : wave_(wave), pw_(pulseWidth) {}
  void SetPhase(double phase) { phase_ = phase - std::floor(phase); }
  float Next(double frequency) {
    double dt = frequency / kRate;
    if (dt < 0) dt = 0;
    if (dt > 0.49) dt = 0.49;
    double t = phase_;
    double value;
    switch (wave_) {
      case Wave::kSaw:
        value = 2.0 * t - 1.0 - PolyBlep(t, dt);
        break;
      case Wave::kSquare: {
        value = t < pw_ ? 1.0 : -1.0;
        value += PolyBlep(t, dt);
        double t2 = t - pw_;
        if (t2 < 0) t2 += 1.0;
        value -= PolyBlep(t2, dt);
        break;
      }
      default:
        value = Shape(wave_, t);
        break;
    }
    phase_ += dt;
    if (phase_ >= 1.0) phase_ -= 1.0;
    return static_cast<float>(value);
  }

 private:
  Wave wave_;
  double pw_;
  double phase_ = 0.0;
};

// Attack-decay-sustain-release envelope, evaluated from the time since the
// note started and the time it was let go (negative while held).
struct Adsr {
  double attack = 0.005;
  double decay = 0.1;
  double sustain = 0.7;
  double release = 0.1;

  double LevelHeld(double t) const {
    if (t < attack) return attack > 0 ? t / attack : 1.0;
    t -= attack;
    if (decay <= 0) return sustain;
    return sustain + (1.0 - sustain) * std::exp(-t * 4.6 / decay);
  }
  // t: seconds since the start; heldFor: how long the note was held.
  double Level(double t, double heldFor) const {
    if (t < heldFor) return LevelHeld(t);
    double from = LevelHeld(heldFor);
    double r = t - heldFor;
    if (release <= 0 || r >= release) return 0.0;
    // Linear fade to exact silence so a voice can end without a click.
    return from * (1.0 - r / release);
  }
  double Length(double heldFor) const { return heldFor + release; }
};

// Exponential decay to -40 dB over `seconds`.
inline double Decay(double t, double seconds) { return std::exp(-t * 4.6 / seconds); }

// Chamberlin state-variable filter; gives low, band and high pass at once.
class StateVariable {
 public:
  // resonance 0 (none) .. about 0.95 (ringing)
  void Set(double cutoff, double resonance) {
    if (cutoff < 20) cutoff = 20;
    if (cutoff > kRate / 4.0) cutoff = kRate / 4.0;
    q_ = 1.414 * (1.0 - resonance);
    if (q_ < 0.08) q_ = 0.08;
    f_ = 2.0 * std::sin(kPi * cutoff / kRate);
    // The filter turns unstable once f^2 + 2fq reaches 4; stay well clear.
    double limit = 0.9 * (std::sqrt(q_ * q_ + 4.0) - q_);
    if (f_ > limit) f_ = limit;
  }
  void Run(double in) {
    low_ += f_ * band_;
    high_ = in - low_ - q_ * band_;
    band_ += f_ * high_;
  }
  float Low(double in) { Run(in); return static_cast<float>(low_); }
  float Band(double in) { Run(in); return static_cast<float>(band_); }
  float High(double in) { Run(in); return static_cast<float>(high_); }

 private:
  double f_ = 0.1, q_ = 1.0;
  double low_ = 0.0, band_ = 0.0, high_ = 0.0;
};

// One-pole smoothing low pass.
class OnePole {
 public:
  void Set(double cutoff) { a_ = 1.0 - std::exp(-kTwoPi * cutoff / kRate); }
  float Low(double in) {
    y_ += a_ * (in - y_);
    return static_cast<float>(y_);
  }
  float High(double in) { return static_cast<float>(in - Low(in)); }

 private:
  double a_ = 0.1, y_ = 0.0;
};

inline double NoteFrequency(double midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69.0) / 12.0); }

inline float Peak(const Mono& s) {
  float p = 0;
  for (float v : s) p = std::fmax(p, std::fabs(v));
  return p;
}

// Scales so that the loudest sample is `peak`.
inline void Normalise(Mono& s, float peak) {
  float p = Peak(s);
  if (p <= 0) return;
  float g = peak / p;
  for (float& v : s) v *= g;
}

// Short fades at both ends so a sound never starts or stops on a jump.
inline void EdgeFades(Mono& s, double inSeconds = 0.0005, double outSeconds = 0.01) {
  int in = Samples(inSeconds), out = Samples(outSeconds);
  int n = static_cast<int>(s.size());
  for (int i = 0; i < in && i < n; ++i) s[i] *= static_cast<float>(i) / in;
  for (int i = 0; i < out && i < n; ++i) s[n - 1 - i] *= static_cast<float>(i) / out;
}

}  // namespace synth
